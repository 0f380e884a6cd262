/*
 * Translates SDL's event queue into InputFeed calls and a WindowSignals value for the caller to
 * act on. Poll drains the queue through Handle, which passes window and key events to their own
 * helpers and turns mouse and touch positions into drawable pixels. The pixel scale and the three
 * pause flags outlive a Poll, while the signals start afresh with each one.
 */
#include "platform/backend/sdl/SdlEventPump.h"

#include <SDL.h>

#include "platform/input/Input.h"

SdlEventPump::SdlEventPump(SDL_Window* window) : _window(window) {
    UpdateScale();
}

// Points and pixels differ on high-density displays: 540 points over 1080 pixels give a scale of
// 2, so a click at x = 100 lands at 200. A zero width or height falls back to a scale of 1 instead
// of dividing by zero.
void SdlEventPump::UpdateScale() {
    int w = 1, h = 1;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_GetWindowSizeInPixels(_window, &_pixelWidth, &_pixelHeight);
    _scaleX = w > 0 ? static_cast<float>(_pixelWidth) / static_cast<float>(w) : 1.f;
    _scaleY = h > 0 ? static_cast<float>(_pixelHeight) / static_cast<float>(h) : 1.f;
}

Vector2 SdlEventPump::FromWindow(int x, int y) const {
    return {static_cast<float>(x) * _scaleX, static_cast<float>(y) * _scaleY};
}

// Touch positions arrive normalised to the window, 0..1.
Vector2 SdlEventPump::FromTouch(float x, float y) const {
    return {x * static_cast<float>(_pixelWidth), y * static_cast<float>(_pixelHeight)};
}

// Signals of a whole batch merge into one value: two resizes read together are reported once.
WindowSignals SdlEventPump::Poll() {
    WindowSignals signals;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, signals);
    return signals;
}

void SdlEventPump::Handle(const SDL_Event& event, WindowSignals& signals) {
    // Compared again at the end, so pause is set only when the combined state flips: losing focus
    // and then minimising reports true once, and restoring while focus is still lost reports
    // nothing.
    bool wasPaused = paused();
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            signals.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            _background = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _background = false;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event, signals);
            break;
        case SDL_KEYDOWN:
            HandleKey(event, signals);
            break;
        case SDL_TEXTINPUT:
            InputFeed::Text(event.text.text);
            break;
        // A touch is also reported as a mouse event; the finger events below carry it.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                InputFeed::PointerDown(FromWindow(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                InputFeed::PointerUp(FromWindow(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                InputFeed::PointerMove(FromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
            // The finger id is narrowed the same way for down, move and up, so one finger keeps
            // one id throughout its touch.
            InputFeed::PointerDown(FromTouch(event.tfinger.x, event.tfinger.y),
                                   static_cast<int>(event.tfinger.fingerId));
            break;
        case SDL_FINGERMOTION:
            InputFeed::PointerMove(FromTouch(event.tfinger.x, event.tfinger.y),
                                   static_cast<int>(event.tfinger.fingerId));
            break;
        case SDL_FINGERUP:
            InputFeed::PointerUp(FromTouch(event.tfinger.x, event.tfinger.y),
                                 static_cast<int>(event.tfinger.fingerId));
            break;
        default:
            break;
    }
    if (paused() != wasPaused) signals.pause = paused();
}

void SdlEventPump::HandleWindowEvent(const SDL_Event& event, WindowSignals& signals) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Refreshed at once, because later events in the same batch are converted with this
            // scale.
            UpdateScale();
            signals.resized = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            signals.exposed = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _focusLost = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _focusLost = false;
            break;
        // Minimised and hidden share one flag, so restored, maximised or shown clears it whichever
        // of them set it.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            _minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            _minimised = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            signals.quit = true;
            break;
        default:
            break;
    }
}

void SdlEventPump::HandleKey(const SDL_Event& event, WindowSignals& signals) {
    switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            // A held key repeats: back and fullscreen act on the first press only, while Backspace
            // and Return below follow the repeats too.
            if (!event.key.repeat) InputFeed::BackKey();
            break;
        case SDLK_F11:
            if (!event.key.repeat) signals.toggleFullscreen = true;
            break;
        case SDLK_BACKSPACE:
            InputFeed::Backspace();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            InputFeed::Return();
            break;
        default:
            break;
    }
}
