#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/Host.h"
#include "platform/script/ScriptPlayer.h"

struct SDL_Window;
class SdlEventPump;

// How the desktop window opens.
struct WindowOptions {
    int width = 540;  // window points; portrait by default
    int height = 960;
    // Without it the window is fitted to the display (portrait, at most 90 % of its height).
    bool sizeGiven = false;
    bool fullscreen = false;  // desktop fullscreen; F11 toggles it at run time
    // Ends the run (with the app's orderly quit) after this many real seconds.
    std::optional<double> maxSeconds;
    std::string title = "Riddlebox";
    // The settings file's renderer choice (see ServiceSettings::renderer); RIDDLEBOX_RENDERER
    // overrides it.
    std::string renderer = "auto";
    // The frames are called from outside, one per display refresh (a browser's animation
    // frames): the loop never sleeps, and a paused app skips its turn instead of waiting.
    bool pacedOutside = false;
};

// The desktop main loop on SDL2: one window, its events fed to the engine, frames paced to
// Application::targetFrameRate on the real clock, drawn by RenderSystem in each frame's Render
// pass. Screen::width/height follow the window's size in pixels. While the app is paused (focus
// lost, minimised, sent to the background) no frame runs, and the first frame after it does not
// count the paused time. Opens the speakers after the first frame if no run did yet, and closes
// them and SDL when Run returns.
class SdlApp final : public Host {
public:
    explicit SdlApp(WindowOptions options);
    ~SdlApp() override;
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Host::Run's exit status: 0, or 2 after a one-line error when no window can be opened.

private:
    bool Open() override;
    std::optional<double> BeginFrame() override;
    bool EndFrame() override;
    void Close() override;
    void UpdateScreenSize();
    void ToggleFullscreen();

    WindowOptions _options;
    SDL_Window* _window = nullptr;
    bool _sdlStarted = false;
    std::unique_ptr<SdlEventPump> _events;
    double _start = 0;      // clock seconds
    double _lastFrame = 0;  // start of the last frame run
    double _deadline = 0;   // when the next frame is due
    bool _paused = false;
    std::optional<ScriptPlayer> _demo;  // --autoplay
    bool _speakersAsked = false;
    bool _fitPending = false;  // a window opened full screen is sized once it is on screen
};

// Runs the game in a window until it quits, then `afterRun`; see SdlApp. Returns the exit
// status, or 0 at once where the frames are called from outside (a browser page: the loop goes
// on after main returns, and its end runs `afterRun` and exits with the status).
int RunWindowed(const WindowOptions& options, void (*afterRun)());
