/*
 * Logs the name of the collider under a press, with an extra line for the tag "Imposter"; it
 * changes no game state.
 */
#include "modes/RaycastClick.h"

#include "modes/PointerFollow.h"
#include "platform/core/Debug.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

RIDDLEBOX_COMPONENT(RaycastClick);

void RaycastClick::FixedUpdate() {
    if (!Input::GetMouseButtonDown(0)) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    // The ray is only 0.1 units long, so it acts almost as a point test at the pointer.
    RaycastHit2D hit = Physics2D::Raycast(PointerFollow::PointerWorld(camera), {0, -1}, 0.1f);
    if (!hit) return;
    GameObject* object = hit.collider->gameObject();
    Debug::Log("Hit " + object->name);
    if (object->tag == "Imposter") Debug::Log("Click Imposter");
}
