#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"

// One primary pointer for mouse and touch. Positions are window pixels, origin top-left, y down.
// "Down"/"Up" are true for the one frame in which the change arrived.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

class Input final {
public:
    Input() = delete;

    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector2 mousePosition();
    // 1 while the pointer is held and on its release frame; the touch carries the finger id of
    // the press that owns the primary pointer.
    static int touchCount();
    static Touch GetTouch(int index);
    // Whether the pointer is over an active UI element that takes pointer input.
    static bool IsPointerOverUI();
    // The same question for a pointer id (a touch's fingerId, or -1 for the mouse). There is one
    // primary pointer, so any id asks about it.
    static bool IsPointerOverUI(int pointerId);
    static bool GetBackKeyDown();
    // Text typed this frame (for the focused input field): characters as typed, '\b' for each
    // backspace and '\n' for return, in the order they arrived.
    static const std::string& inputString();
};

// The pointer as it really is, whatever holds it.
struct RawPointer {
    bool down = false, held = false, up = false;
    Vector2 position;
};

// The backend's side: events arrive before the frame, EndFrame clears the one-frame flags.
// The primary pointer belongs to the finger that pressed first; other fingers are ignored until
// it lifts (their events may still be fed, with their own finger id).
class InputFeed final {
public:
    InputFeed() = delete;
    static void PointerDown(Vector2 screen, int fingerId = 0);
    // Without a finger id: the primary pointer (mouse, or the finger that owns it).
    static void PointerMove(Vector2 screen);
    static void PointerMove(Vector2 screen, int fingerId);
    static void PointerUp(Vector2 screen);
    static void PointerUp(Vector2 screen, int fingerId);
    static void PointerUp();
    static void BackKey();
    static void Text(const std::string& text);
    static void Backspace();
    static void Return();
    // The UI layer answers whether a screen point is over one of its pointer targets.
    using OverUIResolver = std::function<bool(Vector2 screen)>;
    static void SetOverUIResolver(OverUIResolver resolver);
    // While a full-screen UI panel shows (an ad card), the game sees no pointer at all: no
    // press, no hold, the pointer over UI, and a stroke in progress ends (phase Canceled) in the
    // frame the capture begins. The UI layer decides at each frame's start and reads Pointer().
    static void SetCapturedByUI(bool captured);
    static bool CapturedByUI();
    static RawPointer Pointer();
    static void EndFrame();
    // Forgets pointer, key and text state; the resolver stays installed.
    static void Reset();
};
