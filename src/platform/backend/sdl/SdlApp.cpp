#include "platform/backend/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/audio/AudioDevice.h"
#include "platform/backend/sdl/ComposeTableSkip.h"
#include "platform/backend/sdl/SdlEventPump.h"
#include "platform/backend/sdl/SdlWindowSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Preloader.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/detail/WindowRenderer.h"

namespace {
// A stall (window dragged, debugger, slow disk) counts as this much game time at most, so the
// game does not leap ahead through dozens of physics steps.
constexpr double kLongestFrame = 0.1;
// How long a paused app sleeps between looks at its events.
constexpr int kPausedWaitMs = 100;

double FramePeriod() {
    int rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
    return 1.0 / rate;
}

double Now() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}
}  // namespace

SdlApp::SdlApp(WindowOptions options) : _options(std::move(options)) {}

SdlApp::~SdlApp() {
    SdlApp::Close();
}

bool SdlApp::Open() {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // The first click on an unfocused window is a tap, as on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (std::optional<std::string> none = MissingDisplay(false)) {
        std::fprintf(stderr, "riddlebox: %s\n", none->c_str());
        return false;
    }
    bool started;
    {
        // No worker runs yet: the game's threads start after the window is up.
        ComposeTableSkip skipCompose;
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!started) {
        std::fprintf(stderr, "riddlebox: cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    if (std::optional<std::string> none = MissingDisplay(true)) {
        std::fprintf(stderr, "riddlebox: %s\n", none->c_str());
        return false;
    }
    int width = _options.width, height = _options.height;
    if (!_options.sizeGiven) FitToDisplay(width, height);

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window =
        SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, width), std::max(1, height), flags);
    if (!_window) {
        std::fprintf(stderr, "riddlebox: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SetWindowIcon(_window);
    SDL_DisableScreenSaver();
    UpdateScreenSize();
    // The renderer draws and presents in the frame's Render pass from now on.
    RenderSystem::Install();
    WindowRenderer::SetConfigured(_options.renderer);
    if (!RenderSystem::AttachWindowDrawingFirstFrameInSoftware(_window)) {
        std::fprintf(stderr, "riddlebox: cannot draw into the window: %s\n", SDL_GetError());
        return false;
    }
    // A window draws every level it sets up: the next level's pictures decode ahead of it.
    Preloader::SetDecodeAhead(true);
    _events = std::make_unique<SdlEventPump>(_window);
    _start = Now();
    _lastFrame = _start - FramePeriod();
    _deadline = _start;
    _paused = false;
    _fitPending = _options.fullscreen;
    return true;
}

void SdlApp::Close() {
    _events.reset();
    if (_window) {
        // Renderer, textures and fonts go before the window and SDL itself.
        RenderSystem::Shutdown();
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_sdlStarted) {
        AudioDevice::Close();
        SDL_Quit();
        _sdlStarted = false;
    }
}

void SdlApp::UpdateScreenSize() {
    int w = 0, h = 0;
    DrawableSize(_window, w, h);
    Screen::width = std::max(1, w);
    Screen::height = std::max(1, h);
}

void SdlApp::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    ApplyFullscreenWithoutWindowManager(_window);
}

std::optional<double> SdlApp::BeginFrame() {
    while (true) {
        WindowSignals signals = _events->Poll();
        if (_fitPending && signals.exposed) {
            ApplyFullscreenWithoutWindowManager(_window);
            _fitPending = false;
        }
        if (signals.toggleFullscreen) ToggleFullscreen();
        if (signals.resized) UpdateScreenSize();
        if (signals.resized || signals.exposed) RenderSystem::Invalidate();
        if (signals.pause && *signals.pause != _paused) {
            _paused = *signals.pause;
            // A press cut off by the pause never sees its release otherwise.
            if (_paused) InputFeed::PointerUp();
            Engine::ApplicationPause(_paused);
        }
        if (signals.quit) return std::nullopt;
        if (_options.maxSeconds && Now() - _start >= *_options.maxSeconds) return std::nullopt;
        if (!_paused) break;
        if (_options.pacedOutside) {
            _lastFrame = Now() - FramePeriod();
            return kNoFrame;
        }
        // No frames run, but a window uncovered meanwhile still shows the game.
        if (signals.exposed || signals.resized) RenderSystem::RenderFrame();
        SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
        _lastFrame = Now() - FramePeriod();
        _deadline = Now();
    }
    double now = Now();
    double dt = std::clamp(now - _lastFrame, 0.0, kLongestFrame);
    _lastFrame = now;
    if (_options.driver) _options.driver->BeforeFrame(Time::realtimeSinceStartup + dt);
    return dt;
}

bool SdlApp::EndFrame() {
    if (_options.driver) _options.driver->AfterFrame(Time::realtimeSinceStartup);
    // Fullscreen switches and window managers do not always announce the new size.
    UpdateScreenSize();
    if (Application::QuitRequested()) return false;
    if (!_speakersAsked) {
        // After the first frame is on screen: the renderer chosen for the window if that frame
        // was drawn in software, and the sound card, whose probe can sleep for a tenth of a
        // second without one. A music bed started meanwhile carries over.
        _speakersAsked = true;
        RenderSystem::FinishAttach();
        UpdateScreenSize();
        AudioDevice::OpenSpeakers();
        _lastFrame = Now();
        _deadline = _lastFrame;
    }
    // Sleep to the next frame's start; after falling behind, start afresh instead of hurrying
    // through the missed frames.
    if (_options.pacedOutside) return true;
    const double period = FramePeriod();
    _deadline += period;
    double now = Now();
    if (now > _deadline + period) _deadline = now;
    if (_deadline > now) SDL_Delay(static_cast<Uint32>((_deadline - now) * 1000.0));
    return true;
}
