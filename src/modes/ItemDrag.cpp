#include "modes/ItemDrag.h"

#include <cstdio>

#include "game/GameManager.h"
#include "game/GamePlayManager.h"
#include "modes/LevelManager.h"
#include "modes/PointerFollow.h"
#include "platform/anim/TweenShortcuts.h"
#include "platform/core/Debug.h"

RIDDLEBOX_COMPONENT(ItemDrag);

namespace {
constexpr float kSnapDistance = 1.5f;
// Screen-to-world conversion is not exact (19.2 units have no exact float): a press that is
// 1.5 units away by the numbers must still count as 1.5.
constexpr float kSlack = 1e-4f;
// A drop at most this far from the pick-up was a tap on the item, not a try.
constexpr float kTryDistance = 0.2f;
}  // namespace

void ItemDrag::Reflect(TypeBuilder<ItemDrag>& t) {
    t.Field("smoothFollow", &ItemDrag::smoothFollow)
        .Field("Offset", &ItemDrag::Offset)
        .Field("_cameraPos", &ItemDrag::_cameraPos)
        .Field("_objLastPost", &ItemDrag::_objLastPost)
        .Field("vector", &ItemDrag::vector)
        .Field("_camera", &ItemDrag::_camera)
        .Field("move", &ItemDrag::move)
        .Field("m_Tranform", &ItemDrag::m_Tranform)
        .Field("distance", &ItemDrag::distance)
        .Field("vectorDistance", &ItemDrag::vectorDistance);
    // InvokeRepeating in Start uses this name as a string, so the two must stay equal.
    t.Operation("CallAnimShake", &ItemDrag::CallAnimShake);
}

void ItemDrag::Awake() {
    m_Tranform = gameObject();
    Offset = {0, 0};
}

void ItemDrag::Start() {
    _camera = Camera::main();
    // Replaces whatever value the field held before, so the grab reach is 1.5 units.
    distance = 1.5f;
    // First shake after 3 seconds, then one every 6; CallAnimShake itself skips those that fall in
    // a drag or outside play.
    InvokeRepeating("CallAnimShake", 3, 6);
}

Vector2 ItemDrag::Position() const {
    return transform().position();
}

void ItemDrag::CallAnimShake() {
    if (move || GamePlayManager::Instance()->gameState != GameState::Playing) return;
    // A shake still running ends at its rest angle first, so shakes never stack into a tilt.
    _shake.Kill(true);
    _shake = DOShakeRotation(transform(), 2, 10, 5, 50, true);
}

void ItemDrag::Update() {
    GamePlayManager* gameplay = GamePlayManager::Instance();
    if (gameplay->gameMode != GameMode::Drag || gameplay->gameState != GameState::Playing) return;
    if (Input::GetMouseButtonDown(0))
        Press();
    else if (Input::GetMouseButton(0) && move)
        Hold();
    if (Input::GetMouseButtonUp(0) && move) {
        move = false;
        CallAnimShake();
        // Let go away from the target: the try is over and did not win.
        if (Vector2::Distance(Position(), _pickedUpAt) > kTryDistance)
            GameManager::Instance()->PlaySoundOutLevel();
    }
    if (move) SnapIfClose();
}

void ItemDrag::Press() {
    _cameraPos = PointerFollow::PointerWorld(PointerFollow::TakeCamera(_camera));
    vectorDistance = Position() - _cameraPos;
    char line[64];
    std::snprintf(line, sizeof line, "distance : %g", vectorDistance.Magnitude());
    Debug::Log(line);
    move = !_snapping && vectorDistance.Magnitude() <= distance + kSlack;
    if (!move) return;
    _objLastPost = Position();
    _pickedUpAt = _objLastPost;
    GamePlayManager::Instance()->CheckHintTut();
}

void ItemDrag::Hold() {
    Camera* camera = PointerFollow::TakeCamera(_camera);
    if (!camera) return;
    Vector2 target = PointerFollow::PointerWorld(camera) + Offset + vectorDistance;
    _cameraPos = PointerFollow::ClampToPlayArea(target);
    vector = PointerFollow::Step(_objLastPost, _cameraPos, smoothFollow);
    transform().SetPosition(Vector3(vector));
    _objLastPost = vector;
}

void ItemDrag::SnapIfClose() {
    LevelManager* level = LevelManager::Instance();
    GameObject* target = level->posSuccessDrag.Get();
    if (!target) return;
    Vector2 goal = target->transform.position();
    if (Vector2::Distance(Position(), goal) > kSnapDistance + kSlack) return;
    // Clearing move stops Hold from working against the tween, and _snapping makes Press refuse a
    // new grab.
    move = false;
    _snapping = true;
    _shake.Kill(true);
    DOMove(transform(), Vector3(goal), 0.25f).OnComplete([] {
        LevelManager::Instance()->ShowSuccess();
    });
}
