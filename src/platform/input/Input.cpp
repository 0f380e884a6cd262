/*
 * Holds one pointer, key and text state that InputFeed writes and Input reads. Events raise flags
 * before the frame, the game queries them during it, and EndFrame clears the one-frame flags,
 * while held, position and fingerId carry over. Capture by the UI masks presses and touches only
 * in Input's answers: events go on updating the state underneath, and Pointer() reports it
 * unmasked.
 */
#include "platform/input/Input.h"

namespace {
struct PointerState {
    bool held = false;
    bool down = false;  // this frame
    bool up = false;    // this frame
    bool moved = false;
    Vector2 position;
    int fingerId = 0;
    bool back = false;
    std::string text;
    InputFeed::OverUIResolver overUI;
    bool captured = false;     // a full-screen UI panel holds the pointer: the game sees none
    bool gameRelease = false;  // the game's stroke ends in the frame the capture began
};
PointerState& State() {
    static PointerState state;
    return state;
}

// A finger other than the one holding the primary pointer does not drive it.
bool OwnsPointer(int fingerId) {
    const PointerState& s = State();
    // With nothing held, any finger may take the pointer.
    return !s.held || s.fingerId == fingerId;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && !State().captured && State().down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && !State().captured && State().held;
}
bool Input::GetMouseButtonUp(int button) {
    const PointerState& s = State();
    // During capture the real release stays hidden; only the one-frame end of the interrupted
    // stroke shows.
    return button == 0 && (s.captured ? s.gameRelease : s.up);
}
Vector2 Input::mousePosition() {
    return State().position;
}
int Input::touchCount() {
    const PointerState& s = State();
    // Keeps the touch visible for the capture's first frame, so that GetTouch can deliver its
    // Canceled phase.
    if (s.captured) return s.gameRelease ? 1 : 0;
    return s.held || s.up ? 1 : 0;
}

Touch Input::GetTouch(int) {
    const PointerState& s = State();
    // The first match wins: a tap pressed and released before one EndFrame has both down and up
    // set and reads as Began.
    TouchPhase phase = s.captured ? TouchPhase::Canceled
                       : s.down   ? TouchPhase::Began
                       : s.up     ? TouchPhase::Ended
                       : s.moved  ? TouchPhase::Moved
                                  : TouchPhase::Stationary;
    return Touch{s.fingerId, s.position, phase};
}

bool Input::IsPointerOverUI() {
    if (State().captured) return true;
    // Without a resolver the pointer counts as not over UI.
    return State().overUI && State().overUI(State().position);
}
bool Input::IsPointerOverUI(int) {
    return IsPointerOverUI();
}
bool Input::GetBackKeyDown() {
    return State().back;
}
const std::string& Input::inputString() {
    return State().text;
}

void InputFeed::PointerDown(Vector2 screen, int fingerId) {
    PointerState& s = State();
    if (!OwnsPointer(fingerId)) return;
    // A repeated press by the owning finger only updates the position; down is not raised a second
    // time.
    if (!s.held) {
        s.down = true;
        s.fingerId = fingerId;
    }
    s.position = screen;
    s.held = true;
}

void InputFeed::PointerMove(Vector2 screen) {
    PointerState& s = State();
    // Stays set until EndFrame, so moving away and back within one frame still reads as Moved.
    if (!(screen == s.position)) s.moved = true;
    s.position = screen;
}

void InputFeed::PointerMove(Vector2 screen, int fingerId) {
    if (OwnsPointer(fingerId)) PointerMove(screen);
}

void InputFeed::PointerUp(Vector2 screen) {
    PointerMove(screen);
    PointerUp();
}

void InputFeed::PointerUp(Vector2 screen, int fingerId) {
    // A finger that never held the pointer lifting must not release it.
    if (!State().held || State().fingerId != fingerId) return;
    PointerUp(screen);
}

void InputFeed::PointerUp() {
    PointerState& s = State();
    // A release with nothing held raises no up, so a stray one goes unnoticed by the game.
    if (s.held) s.up = true;
    s.held = false;
}

void InputFeed::BackKey() {
    State().back = true;
}
void InputFeed::Text(const std::string& text) {
    State().text += text;
}
void InputFeed::Backspace() {
    State().text += '\b';
}
void InputFeed::Return() {
    State().text += '\n';
}
void InputFeed::SetOverUIResolver(OverUIResolver resolver) {
    State().overUI = std::move(resolver);
}

RawPointer InputFeed::Pointer() {
    const PointerState& s = State();
    return RawPointer{s.down, s.held, s.up, s.position};
}

void InputFeed::SetCapturedByUI(bool captured) {
    PointerState& s = State();
    // Only the change into capture with the pointer held ends a stroke; passing true again on
    // later frames does not raise it anew.
    if (captured && !s.captured && s.held) s.gameRelease = true;
    s.captured = captured;
}

bool InputFeed::CapturedByUI() {
    return State().captured;
}

void InputFeed::EndFrame() {
    PointerState& s = State();
    s.gameRelease = false;
    s.down = s.up = s.moved = s.back = false;
    s.text.clear();
}

void InputFeed::Reset() {
    // Moved out first, because assigning a fresh state would drop the installed resolver.
    OverUIResolver keep = std::move(State().overUI);
    State() = PointerState{};
    State().overUI = std::move(keep);
}
