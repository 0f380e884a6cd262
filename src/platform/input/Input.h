#pragma once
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
    // 1 while the pointer is held; the touch carries the finger id of the press.
    static int touchCount();
    static Touch GetTouch(int index);
    // Whether the pointer is over an active UI element that takes pointer input.
    static bool IsPointerOverUI();
    static bool GetBackKeyDown();
    // Text typed this frame (for the focused input field).
    static const std::string& inputString();
};

// The backend's side: events arrive before the frame, EndFrame clears the one-frame flags.
class InputFeed final {
public:
    InputFeed() = delete;
    static void PointerDown(Vector2 screen, int fingerId = 0);
    static void PointerMove(Vector2 screen);
    static void PointerUp(Vector2 screen);
    static void PointerUp();
    static void BackKey();
    static void Text(const std::string& text);
    // The UI layer answers whether a screen point is over one of its pointer targets.
    using OverUIResolver = bool (*)(Vector2 screen);
    static void SetOverUIResolver(OverUIResolver resolver);
    static void EndFrame();
    static void Reset();
};
