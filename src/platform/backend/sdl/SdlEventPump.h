#pragma once
#include <optional>

#include "platform/core/Math.h"

struct SDL_Window;
union SDL_Event;

// What the window asked of the main loop while its events were read.
struct WindowSignals {
    bool quit = false;
    bool toggleFullscreen = false;
    bool resized = false;
    bool exposed = false;       // the window's pixels were lost and want drawing again
    std::optional<bool> pause;  // the app's new pause state, when it changed
};

// Turns SDL events into the engine's input: the left mouse button and touch are the one primary
// pointer (touches that SDL also reports as mouse events count once), Escape and the phone's back
// button are the back key, typed text goes to the focused field. Focus loss, minimising and a
// phone's background switch pause the app; their end resumes it.
class SdlEventPump final {
public:
    explicit SdlEventPump(SDL_Window* window);

    // Reads every pending event.
    WindowSignals Poll();
    void Handle(const SDL_Event& event, WindowSignals& signals);
    // Window points to drawable pixels; call after the window changed size.
    void UpdateScale();
    bool paused() const { return _focusLost || _minimised || _background; }

private:
    Vector2 FromWindow(int x, int y) const;
    Vector2 FromTouch(float x, float y) const;
    void HandleWindowEvent(const SDL_Event& event, WindowSignals& signals);
    void HandleKey(const SDL_Event& event, WindowSignals& signals);

    SDL_Window* _window;
    float _scaleX = 1, _scaleY = 1;
    int _pixelWidth = 1, _pixelHeight = 1;
    bool _focusLost = false;
    bool _minimised = false;
    bool _background = false;
};
