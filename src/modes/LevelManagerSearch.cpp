// The Search and X-ray side of the level controller: slot layout, found items, and the hints.
#include <algorithm>

#include "game/GameManager.h"
#include "game/GamePlayManager.h"
#include "modes/LevelManager.h"
#include "names/RefActivation.h"
#include "platform/anim/TweenShortcuts.h"
#include "platform/core/Debug.h"

// Shows the covers and items, then matches the children of Destination to the items in order.
// Spare slots are hidden, so 5 slots with 3 items leave the first 3 in listDestination. The list
// is rebuilt from empty, so stored entries cannot shift the numbering FlyToSlot relies on.
void LevelManager::SetupSearch() {
    totalItem = static_cast<int>(listObjectItem.size());
    listDestination.clear();
    for (auto& layer : listObjectRemove) SetActive(layer, true);
    for (auto& item : listObjectItem) SetActive(item, true);
    // The slot row is part of the gameplay layout, not of the picture.
    if (Destination)
        Destination->transform.SetPosition(Vector3(GamePlayManager::Instance()->slotRow));
    std::size_t slots = Destination ? Destination->childCount() : 0;
    for (std::size_t i = 0; i < slots; ++i) {
        GameObject* slot = Destination->GetChild(i);
        bool used = static_cast<int>(i) < totalItem;
        slot->SetActive(used);
        if (used) listDestination.emplace_back(slot);
    }
    if (static_cast<int>(listDestination.size()) < totalItem)
        Debug::LogError(gameObject()->name + ": " + std::to_string(totalItem) + " items but " +
                        std::to_string(listDestination.size()) +
                        " slots under Destination; the items without a slot stay where found");
    // Local x positions that centre the row: 2 items sit at -1 and 1, 3 items at -2, 0 and 2. The
    // range check must come before the lookup by totalItem - 1; with more than 3 items the slots
    // keep their authored places.
    static const std::vector<float> rows[] = {{0}, {-1, 1}, {-2, 0, 2}};
    if (totalItem < 1 || totalItem > 3) return;
    std::size_t laidOut = std::min<std::size_t>(totalItem, listDestination.size());
    for (std::size_t i = 0; i < laidOut; ++i)
        if (GameObject* slot = listDestination[i].Get())
            slot->transform.localPosition = {rows[totalItem - 1][i], 0, 0};
}

void LevelManager::SuccessItem(GameObject* item) {
    GamePlayManager* gameplay = GamePlayManager::Instance();
    if (gameplay->gameMode == GameMode::Xray) {
        // Without a glass or a place to send it there is nothing to animate, so success is shown
        // straight away.
        GameObject* glass = gameplay->modeXray_Glass.Get();
        if (!glass || !posSuccessXray) {
            ShowSuccess();
            return;
        }
        // The level may be gone when the tween ends, so the callback holds a Ref and checks it
        // instead of using `this`.
        Ref<LevelManager> self(this);
        DOMove(glass->transform, posSuccessXray->transform.position(), 0.3f).OnComplete([self] {
            if (LevelManager* level = self.Get()) level->ShowSuccess();
        });
        return;
    }
    if (gameplay->gameMode != GameMode::Search || !item) return;
    GameManager::Instance()->PlaySoundItems();
    countItem += 1;
    // The number is captured now because another find may raise countItem during the 0.3 s
    // scale-up. It counts from 1, so the first item flies to listDestination[0].
    int index = countItem;
    Ref<GameObject> found(item);
    Ref<LevelManager> self(this);
    DOScale(item->transform, Vector3{1.3f, 1.3f, 0}, 0.3f).OnComplete([self, found, index] {
        if (LevelManager* level = self.Get()) level->FlyToSlot(found, index);
    });
}

void LevelManager::FlyToSlot(Ref<GameObject> item, int index) {
    if (!item) return;
    // An item without a slot (a level short of slots) shrinks back where it was found, and its
    // arrival still counts: the level stays winnable.
    if (index - 1 < static_cast<int>(listDestination.size()))
        if (GameObject* slot = listDestination[index - 1].Get())
            DOMove(item->transform, slot->transform.position(), 1.f);
    Ref<LevelManager> self(this);
    // Several items can be in flight once the count is full, and each arrival passes the count
    // test; isWin lets only the first of them show success.
    DOScale(item->transform, Vector3{1, 1, 0}, 1.f).OnComplete([self] {
        LevelManager* level = self.Get();
        if (level && level->countItem >= level->totalItem && !level->isWin) {
            level->isWin = true;
            level->ShowSuccess();
        }
    });
}

// Ends the blinking routines below: MoveGlass clears isShowHint on a press off the interface.
bool LevelManager::HintStillShowing() const {
    GamePlayManager* gameplay = GamePlayManager::Instance();
    return gameplay->gameState == GameState::Playing && gameplay->isShowHint;
}

void LevelManager::ShowHintSearch() {
    for (auto& item : listObjectItem)
        if (item)
            if (auto* sprite = item->GetComponent<SpriteRenderer>())
                StartCoroutine(ShowItemSearch(Ref<SpriteRenderer>(sprite)));
}

void LevelManager::ShowHintXray() {
    for (auto& layer : listObjectRemove_Xray)
        if (layer)
            if (auto* sprite = layer->GetComponent<SpriteRenderer>())
                StartCoroutine(ShowItemXray(Ref<SpriteRenderer>(sprite)));
}

Routine LevelManager::ShowItemSearch(Ref<SpriteRenderer> sprite) {
    // An item hides at sorting order 3 and shows above the covering layers at 7.
    while (HintStillShowing()) {
        // The hint may end, or the sprite may vanish, during this wait. The sprite is therefore
        // checked again before use, and the order is put back to 3 after the loop because the last
        // toggle may have left it at 7.
        co_await WaitForSeconds(0.5f);
        if (!sprite) co_return;
        sprite->sortingOrder = sprite->sortingOrder == 3 ? 7 : 3;
    }
    if (sprite) sprite->sortingOrder = 3;
}

// Blinks a covering layer by switching its sprite off and on each half second, and leaves it on at
// the end so the target is covered again.
Routine LevelManager::ShowItemXray(Ref<SpriteRenderer> sprite) {
    while (HintStillShowing()) {
        co_await WaitForSeconds(0.5f);
        if (!sprite) co_return;
        sprite->SetEnabled(!sprite->enabled());
    }
    if (sprite) sprite->SetEnabled(true);
}
