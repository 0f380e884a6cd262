/*
 * Narrows trigger contacts down to objects tagged ObjectSearch whose ItemSearch is not yet done,
 * and reports those to the level manager.
 */
#include "modes/CheckMask.h"

#include "modes/ItemSearch.h"
#include "modes/LevelManager.h"
#include "platform/physics/Collider2D.h"

RIDDLEBOX_COMPONENT(CheckMask);

void CheckMask::OnTriggerEnter2D(Collider2D& other) {
    GameObject* object = other.gameObject();
    if (object->tag != "ObjectSearch") return;
    auto* item = object->GetComponent<ItemSearch>();
    if (!item || item->done) return;
    // Marked before the report, so another contact with this item returns early.
    item->done = true;
    LevelManager::Instance()->SuccessItem(object);
}
