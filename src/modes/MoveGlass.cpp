/*
 * Moves the glass while the pointer is held, in Search and X-ray play only. A press decides
 * whether the gesture belongs to the interface and where smoothing starts; later frames step the
 * glass towards the offset pointer.
 */
#include "modes/MoveGlass.h"

#include "game/GamePlayManager.h"
#include "modes/PointerFollow.h"
#include "platform/input/Input.h"

RIDDLEBOX_COMPONENT(MoveGlass);

void MoveGlass::Reflect(TypeBuilder<MoveGlass>& t) {
    RIDDLEBOX_FIELDS(t, smoothFollow, Offset, _cameraPos, _objLastPost, vector, _camera, clickUI);
}

void MoveGlass::Awake() {
    // The glass always sits up and to the left of the finger, whatever a scene authored.
    Offset = {-1.1f, 1.1f};
}

void MoveGlass::Start() {
    _camera = Camera::main();
}

void MoveGlass::Update() {
    GamePlayManager* gameplay = GamePlayManager::Instance();
    if (gameplay->gameMode != GameMode::Search && gameplay->gameMode != GameMode::Xray) return;
    if (gameplay->gameState != GameState::Playing) return;
    if (Input::GetMouseButtonDown(0)) {
        // Without a touch, as with a mouse, -1 is passed as the finger.
        int finger = Input::touchCount() > 0 ? Input::GetTouch(0).fingerId : -1;
        if (Input::IsPointerOverUI(finger)) {
            // Remembered for the whole gesture, so sliding off a button does not start moving the
            // glass.
            clickUI = true;
            return;
        }
        clickUI = false;
        _objLastPost = transform().position();
        if (gameplay->isShowHint) gameplay->isShowHint = false;
        gameplay->CheckHintTut();
        return;
    }
    if (!Input::GetMouseButton(0) || clickUI) return;
    Camera* camera = PointerFollow::TakeCamera(_camera);
    if (!camera) return;
    // The offset is added before clamping, so the glass itself stays in bounds: a pointer at x
    // -5.5 gives -6.6, held at -6.
    _cameraPos = PointerFollow::ClampToPlayArea(PointerFollow::PointerWorld(camera) + Offset);
    vector = PointerFollow::Step(_objLastPost, _cameraPos, smoothFollow);
    transform().SetPosition(Vector3(vector));
    _objLastPost = vector;
}
