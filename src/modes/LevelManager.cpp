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
    t.Field("mode", &LevelManager::mode)
        .Field("typeEmoji", &LevelManager::typeEmoji)
        .Field("iconSuccess", &LevelManager::iconSuccess)
        .Field("posEmoji", &LevelManager::posEmoji)
        .Field("anim", &LevelManager::anim)
        .Field("textQuest", &LevelManager::textQuest)
        .Field("first", &LevelManager::first)
        .Field("success", &LevelManager::success)
        .Field("hint", &LevelManager::hint)
        .Field("hintInstan", &LevelManager::hintInstan)
        .Field("listHint", &LevelManager::listHint)
        .Field("listWall", &LevelManager::listWall)
        .Field("totalpoint", &LevelManager::totalpoint)
        .Field("presentcount", &LevelManager::presentcount)
        .Field("collisionWall", &LevelManager::collisionWall)
        .Field("isWin", &LevelManager::isWin)
        .Field("distance", &LevelManager::distance)
        .Field("posX_left", &LevelManager::posX_left)
        .Field("posX_right", &LevelManager::posX_right)
        .Field("posY_bottom", &LevelManager::posY_bottom)
        .Field("posY_top", &LevelManager::posY_top)
        .Field("listObjectItem", &LevelManager::listObjectItem)
        .Field("listObjectRemove", &LevelManager::listObjectRemove)
        .Field("Destination", &LevelManager::Destination)
        .Field("listDestination", &LevelManager::listDestination)
        .Field("totalItem", &LevelManager::totalItem)
        .Field("countItem", &LevelManager::countItem)
        .Field("itemXray", &LevelManager::itemXray)
        .Field("listObjectRemove_Xray", &LevelManager::listObjectRemove_Xray)
        .Field("posSuccessXray", &LevelManager::posSuccessXray)
        .Field("posSuccessDrag", &LevelManager::posSuccessDrag)
        .Field("itemDrag", &LevelManager::itemDrag)
        .Field("hideItem", &LevelManager::hideItem);
    t.Operation("ShowSuccess", &LevelManager::ShowSuccess)
        .Operation("SuccessPoint", &LevelManager::SuccessPoint)
        .Operation("CollisionWall", &LevelManager::CollisionWall)
        .Operation("ShowHintDraw", &LevelManager::ShowHintDraw)
        .Operation("ShowHintSearch", &LevelManager::ShowHintSearch)
        .Operation("ShowHintXray", &LevelManager::ShowHintXray);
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
        for (std::size_t i = 0; i < hint->childCount(); ++i) children.push_back(hint->GetChild(i));
        for (std::size_t i = 0; i < children.size(); ++i) {
            Vector3 at = children[i]->transform.position();
            GameObject* marker = Instantiate(*markerTemplate, hintInstan.Get());
            if (!marker) break;
            marker->transform.SetPosition(at);
            marker->transform.SetRotation(0);
            if (auto* sprite = marker->GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
            listHint.emplace_back(marker);
            children[i]->SetActive(false);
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
        Vector3 wallAt[4] = {{posX_left - distance, 0, 0},
                             {posX_right + distance, 0, 0},
                             {0, posY_bottom - distance, 0},
                             {0, posY_top + distance, 0}};
        for (std::size_t i = 0; i < listWall.size() && i < 4; ++i)
            if (GameObject* wall = listWall[i].Get()) wall->transform.SetPosition(wallAt[i]);
    }
    presentcount = 0;
    totalpoint = static_cast<int>(listHint.size());
    if (anim) SetActive(first, false);
}

void LevelManager::Update() {
    if (!Input::GetMouseButtonUp(0)) return;
    if (GamePlayManager::Instance()->gameState != GameState::Playing) return;
    if (mode == GameMode::Draw) {
        if (presentcount >= totalpoint && !collisionWall && !isWin) {
            isWin = true;
            ShowSuccess();
        } else {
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

void LevelManager::FadeOut(const std::vector<Ref<GameObject>>& layers) {
    for (auto& layer : layers)
        if (layer)
            if (auto* sprite = layer->GetComponent<SpriteRenderer>())
                DOColor(*sprite, Color{1, 1, 1, 0}, 0.3f);
}

void LevelManager::ShowSuccess() {
    GamePlayManager* gameplay = GamePlayManager::Instance();
    gameplay->gameState = GameState::Success;
    // A hint bought between the success display and the win would show nothing.
    SetActive(gameplay->btnHint, false);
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

void LevelManager::CollisionWall() {
    collisionWall = true;
}

void LevelManager::ShowHintDraw() {
    const float n = static_cast<float>(listHint.size());
    for (std::size_t i = 0; i < listHint.size(); ++i) {
        GameObject* marker = listHint[i].Get();
        if (!marker) continue;
        if (auto* sprite = marker->GetComponent<SpriteRenderer>()) sprite->SetEnabled(true);
        if (auto* point = marker->GetComponent<Point>())
            point->CallAnim(static_cast<float>(i) * 0.25f, n * 0.25f);
    }
}
