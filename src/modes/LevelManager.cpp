/*
 * Drives a level from set-up to win. Start puts the picture in its unsolved state for the mode
 * and, for Draw, turns the authored hint points into checkpoint markers with walls around them.
 * During a Draw stroke, reports only change presentcount and collisionWall; Update judges both
 * when the pointer is released. A win in any mode goes through ShowSuccess, which begins to swap
 * or fade the picture and starts Win, where the sound and the level result follow half a second
 * later.
 */
#include "modes/LevelManager.h"

#include "game/GameManager.h"
#include "game/GamePlayManager.h"
#include "modes/Point.h"
#include "names/Constant.h"
#include "names/RefActivation.h"
#include "platform/anim/TweenShortcuts.h"
#include "platform/assets/Instantiate.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "services/Vibration.h"

RIDDLEBOX_COMPONENT(LevelManager);

void LevelManager::Reflect(TypeBuilder<LevelManager>& t) {
    RIDDLEBOX_FIELDS(t, mode, typeEmoji, iconSuccess, posEmoji, anim, textQuest, first, success,
                     hint, hintInstan, listHint, listWall, totalpoint, presentcount, collisionWall,
                     isWin, distance, posX_left, posX_right, posY_bottom, posY_top, listObjectItem,
                     listObjectRemove, Destination, listDestination, totalItem, countItem, itemXray,
                     listObjectRemove_Xray, posSuccessXray, posSuccessDrag, itemDrag, hideItem);
    RIDDLEBOX_OPERATIONS(t, ShowSuccess, SuccessPoint, CollisionWall, ShowHintDraw, ShowHintSearch,
                         ShowHintXray);
}

void LevelManager::Start() {
    SetActive(iconSuccess, false);
    if (anim) anim->gameObject()->SetActive(true);
    switch (mode) {
        case GameMode::Draw:
            SetupDraw();
            break;
        case GameMode::Delete:
            SetActive(success, false);
            SetActive(first, true);
            break;
        case GameMode::Search:
            SetupSearch();
            break;
        case GameMode::Drag:
            SetActive(first, true);
            SetActive(success, false);
            break;
        case GameMode::Xray:
            for (auto& layer : listObjectRemove_Xray) SetActive(layer, true);
            SetActive(success, false);
            SetActive(first, true);
            break;
    }
}

void LevelManager::SetupDraw() {
    SetActive(success, false);
    SetActive(first, true);
    GamePlayManager* gameplay = GamePlayManager::Instance();
    const Template* markerTemplate = gameplay->hintObject.Get();
    if (hint && hint->childCount() > 0 && markerTemplate) {
        std::vector<GameObject*> children;
        // The children are gathered before the first marker is created, so adding nodes cannot
        // disturb the walk over them.
        for (std::size_t i = 0; i < hint->childCount(); ++i) children.push_back(hint->GetChild(i));
        for (std::size_t i = 0; i < children.size(); ++i) {
            Vector3 at = children[i]->transform.position();
            GameObject* marker = Instantiate(*markerTemplate, hintInstan.Get());
            if (!marker) break;
            marker->transform.SetPosition(at);
            marker->transform.SetRotation(0);
            // Only the sprite is switched off, not the marker object, so the marker can still take
            // contacts while unseen. ShowHintDraw switches the sprite back on.
            if (auto* sprite = marker->GetComponentInChildren<SpriteRenderer>(true))
                sprite->SetEnabled(false);
            listHint.emplace_back(marker);
            children[i]->SetActive(false);
            // The first marker sets all four bounds. Growing them from the default 0 would pull
            // the origin into the box: points at x 2 to 3 would get a left bound of 0.
            if (i == 0) {
                posX_left = posX_right = at.x;
                posY_bottom = posY_top = at.y;
            } else {
                if (at.x < posX_left) posX_left = at.x;
                if (at.x > posX_right) posX_right = at.x;
                if (at.y < posY_bottom) posY_bottom = at.y;
                if (at.y > posY_top) posY_top = at.y;
            }
        }
        // Each wall stands `distance` beyond the outermost checkpoint: with points from x -1 to 2
        // and the default 3.5, the side walls go to -4.5 and 5.5. The order here must match
        // listWall.
        Vector3 wallAt[4] = {{posX_left - distance, 0, 0},
                             {posX_right + distance, 0, 0},
                             {0, posY_bottom - distance, 0},
                             {0, posY_top + distance, 0}};
        for (std::size_t i = 0; i < listWall.size() && i < 4; ++i)
            if (GameObject* wall = listWall[i].Get()) wall->transform.SetPosition(wallAt[i]);
    }
    presentcount = 0;
    // The goal is the number of markers really made, so this has to come after the loop.
    totalpoint = static_cast<int>(listHint.size());
    if (anim) SetActive(first, false);
}

void LevelManager::Update() {
    // Judging waits for the release, so a stroke that has reached its last checkpoint can still
    // lose by touching a wall before the finger lifts.
    if (!Input::GetMouseButtonUp(0)) return;
    if (GamePlayManager::Instance()->gameState != GameState::Playing) return;
    if (mode == GameMode::Draw) {
        if (presentcount >= totalpoint && !collisionWall && !isWin) {
            isWin = true;
            ShowSuccess();
        } else {
            // Contacts do not add up across strokes: with 4 checkpoints, 3 in this stroke and 1 in
            // the next is no win.
            presentcount = 0;
            collisionWall = false;
        }
    } else if (mode == GameMode::Delete) {
        ReleaseCheckDelete();
    }
}

void LevelManager::PlayAnimOrShow(const char* state) {
    if (anim)
        anim->Play(state);
    else
        SetActive(success, true);
}

// The layers stay active and only become transparent. The target colour is white, so a tinted
// sprite also drifts to white on the way.
void LevelManager::FadeOut(const std::vector<Ref<GameObject>>& layers) {
    for (auto& layer : layers)
        if (layer)
            if (auto* sprite = layer->GetComponent<SpriteRenderer>())
                DOColor(*sprite, Color{1, 1, 1, 0}, 0.3f);
}

void LevelManager::ShowSuccess() {
    GamePlayManager::Instance()->ReportSuccess();
    // The key is an off switch: a missing or zero value means the phone vibrates.
    if (PreferenceStore::GetInt(Constant::VibrateOff, 0) == 0) Vibration::Vibrate(25);
    switch (mode) {
        case GameMode::Draw:
            SetActive(hintInstan, false);
            if (anim) {
                anim->Play("Win");
            } else {
                SetActive(success, true);
                SetActive(first, false);
            }
            StartCoroutine(Win(0.5f));
            break;
        case GameMode::Delete:
            SetActive(first, false);
            PlayAnimOrShow("Win");
            StartCoroutine(Win(0.5f));
            break;
        case GameMode::Search:
            FadeOut(listObjectRemove);
            StartCoroutine(Win(0.5f));
            break;
        case GameMode::Drag:
            SetActive(first, false);
            SetActive(itemDrag, !hideItem);
            PlayAnimOrShow("Win");
            StartCoroutine(Win(0.5f));
            break;
        case GameMode::Xray:
            FadeOut(listObjectRemove_Xray);
            // The picture swap waits 0.5 s, longer than the 0.3 s fade, so the layers are gone
            // before the success picture appears.
            StartCoroutine(SuccessModeXray());
            StartCoroutine(Win(0.5f));
            break;
    }
}

Routine LevelManager::Win(float time) {
    co_await WaitForSeconds(time);
    GameManager::Instance()->PlaySoundWin();
    if (anim) {
        anim->Play("WinAnimation");
        // A level with an animator reports 2 and one without reports 1.
        GamePlayManager::Instance()->WinLevel(2);
    } else {
        GamePlayManager::Instance()->WinLevel(1);
    }
}

Routine LevelManager::SuccessModeXray() {
    co_await WaitForSeconds(0.5f);
    SetActive(success, true);
    SetActive(first, false);
}

void LevelManager::SuccessPoint() {
    presentcount += 1;
}

// The flag holds for the rest of the stroke, whatever is touched later; the release in Update
// clears it once it has blocked the win.
void LevelManager::CollisionWall() {
    collisionWall = true;
}

// Reveals the markers one after another: with 4 of them CallAnim gets start times 0, 0.25, 0.5 and
// 0.75, and the same loop time of 1 for all.
void LevelManager::ShowHintDraw() {
    const float n = static_cast<float>(listHint.size());
    for (std::size_t i = 0; i < listHint.size(); ++i) {
        GameObject* marker = listHint[i].Get();
        if (!marker) continue;
        if (auto* sprite = marker->GetComponentInChildren<SpriteRenderer>(true))
            sprite->SetEnabled(true);
        if (auto* point = marker->GetComponent<Point>())
            point->CallAnim(static_cast<float>(i) * 0.25f, n * 0.25f);
    }
}
