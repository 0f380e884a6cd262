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
    InputFeed::OverUIResolver overUI = nullptr;
};
PointerState& State() {
    static PointerState state;
    return state;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && State().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().up;
}
Vector2 Input::mousePosition() {
    return State().position;
}
int Input::touchCount() {
    return State().held || State().up ? 1 : 0;
}

Touch Input::GetTouch(int) {
    const PointerState& s = State();
    TouchPhase phase = s.down    ? TouchPhase::Began
                       : s.up    ? TouchPhase::Ended
                       : s.moved ? TouchPhase::Moved
                                 : TouchPhase::Stationary;
    return Touch{s.fingerId, s.position, phase};
}

bool Input::IsPointerOverUI() {
    return State().overUI && State().overUI(State().position);
}
bool Input::GetBackKeyDown() {
    return State().back;
}
const std::string& Input::inputString() {
    return State().text;
}

void InputFeed::PointerDown(Vector2 screen, int fingerId) {
    PointerState& s = State();
    s.position = screen;
    s.fingerId = fingerId;
    if (!s.held) s.down = true;
    s.held = true;
}

void InputFeed::PointerMove(Vector2 screen) {
    PointerState& s = State();
    if (!(screen == s.position)) s.moved = true;
    s.position = screen;
}

void InputFeed::PointerUp(Vector2 screen) {
    State().position = screen;
    PointerUp();
}

void InputFeed::PointerUp() {
    PointerState& s = State();
    if (s.held) s.up = true;
    s.held = false;
}

void InputFeed::BackKey() {
    State().back = true;
}
void InputFeed::Text(const std::string& text) {
    State().text += text;
}
void InputFeed::SetOverUIResolver(OverUIResolver resolver) {
    State().overUI = resolver;
}

void InputFeed::EndFrame() {
    PointerState& s = State();
    s.down = s.up = s.moved = s.back = false;
    s.text.clear();
}

void InputFeed::Reset() {
    OverUIResolver keep = State().overUI;
    State() = PointerState{};
    State().overUI = keep;
}
