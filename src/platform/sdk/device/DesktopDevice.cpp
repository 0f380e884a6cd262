/*
 * Turns device requests into SDL calls, console lines or values from the options. Vibration has
 * two paths: a single duration goes straight to the controller, while a pattern is only stored and
 * then stepped by BeginFrame, so it needs the engine to keep calling this registered system. Both
 * end in Rumble, which opens the controller on first use, and share one step time whose negative
 * value means idle. Network detection results are cached between queries.
 */
#include "platform/sdk/device/DesktopDevice.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/sdk/net/RedactUrl.h"

namespace {
constexpr double kDetectionLifetime = 5;  // seconds a network detection is trusted
// Step times are sums of doubles and can land a hair above the frame's time; without this slack
// such a step would slip to the next frame.
constexpr double kClockEpsilon = 1e-7;
}  // namespace

DesktopDevice::DesktopDevice(Options options) : _options(std::move(options)) {
    Engine::AddSystem(this);
}

DesktopDevice::~DesktopDevice() {
    Engine::RemoveSystem(this);
    // The controller has to be closed while its subsystem is still up.
    if (m_Controller) SDL_GameControllerClose(m_Controller);
    if (_controllerSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool DesktopDevice::Rumble(std::int64_t milliseconds) {
    if (_options.headless || milliseconds <= 0) return false;
    if (!_controllerSubsystem) {
        // Set only on success, so the destructor quits just what was started here, and a failed
        // start is tried again on the next rumble.
        _controllerSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!_controllerSubsystem) return false;
    }
    // An unplugged controller keeps its handle; dropping it lets the search below find another or
    // the same one plugged in again.
    if (m_Controller && !SDL_GameControllerGetAttached(m_Controller)) {
        SDL_GameControllerClose(m_Controller);
        m_Controller = nullptr;
    }
    if (!m_Controller) {
        SDL_GameControllerUpdate();
        for (int i = 0; i < SDL_NumJoysticks() && !m_Controller; ++i)
            if (SDL_IsGameController(i)) m_Controller = SDL_GameControllerOpen(i);
    }
    if (!m_Controller) return false;
    // SDL takes 32 bits: uncapped, 4294967296 ms would wrap to 0.
    Uint32 duration = static_cast<Uint32>(std::min<std::int64_t>(milliseconds, 0xffffffff));
    return SDL_GameControllerRumble(m_Controller, 0xffff, 0xffff, duration) == 0;
}

void DesktopDevice::Vibrate(std::int64_t milliseconds) {
    // A single vibration replaces a pattern still playing.
    _patternStepAt = -1;
    if (!Rumble(milliseconds)) Debug::Log("vibrate " + std::to_string(milliseconds) + " ms");
}

void DesktopDevice::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(pattern[i]);
    }
    Debug::Log("vibrate pattern " + text + " repeat " + std::to_string(repeat));
    _pattern = pattern;
    // Like the phone's vibrator: a repeat index outside the pattern means no repeat.
    _patternRepeat = repeat >= 0 && repeat < static_cast<int>(pattern.size()) ? repeat : -1;
    _patternIndex = 0;
    _patternStepAt = pattern.empty() ? -1 : Time::realtimeSinceStartup;
}

void DesktopDevice::BeginFrame() {
    // Pattern entries alternate off and on durations, starting with off. The step cap ends a
    // repeating pattern of zeros, which would otherwise never let the frame go on.
    for (int steps = 0;
         _patternStepAt >= 0 && Time::realtimeSinceStartup + kClockEpsilon >= _patternStepAt;
         ++steps) {
        if (steps > 1000) {
            _patternStepAt = -1;
            break;
        }
        if (_patternIndex >= _pattern.size()) {
            if (_patternRepeat < 0) {
                _patternStepAt = -1;
                break;
            }
            _patternIndex = static_cast<std::size_t>(_patternRepeat);
        }
        std::int64_t length = std::max<std::int64_t>(0, _pattern[_patternIndex]);
        if (_patternIndex % 2 == 1) Rumble(length);
        ++_patternIndex;
        // Counts from the planned time, not from now, so late frames add no drift. {0,100,50}
        // started at 2.0 s rumbles at once, pauses from 2.1 and ends at 2.15.
        _patternStepAt += static_cast<double>(length) / 1000.0;
    }
}

void DesktopDevice::CancelVibration() {
    _patternStepAt = -1;
    if (m_Controller)
        SDL_GameControllerRumble(m_Controller, 0, 0, 0);
    else
        Debug::Log("vibrate cancel");
}

void DesktopDevice::ShowToast(const std::string& message) {
    Debug::Log("toast: " + message);
    if (_toastPresenter) _toastPresenter(message);
}

bool DesktopDevice::IsInternetReachable() {
    if (_options.offline || _options.internet == "offline") return false;
    if (_options.internet == "online" || _options.headless) return true;
    double now = Time::realtimeSinceStartup;
    // Detected at 10 s, the answer serves until just before 15 s; a clock that reads earlier than
    // the detection also forces a new one.
    if (!_detected || now - _detectedAt >= kDetectionLifetime || now < _detectedAt) {
        _detected = DetectNetwork();
        _detectedAt = now;
    }
    return *_detected;
}

bool DesktopDevice::OpenURL(const std::string& url) {
    if (_options.headless) {
        // A store URL from the settings may carry credentials or tokens, like any other.
        Debug::Log("open url " + RedactUrl(url));
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogWarning("cannot open " + RedactUrl(url) + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::string DesktopDevice::StorePageURL() {
    if (!_options.storePageUrl.empty()) return _options.storePageUrl;
    return "https://play.google.com/store/apps/details?id=" + _options.appId;
}

void DesktopDevice::Quit() {
    Application::Quit();
}

std::chrono::system_clock::time_point DesktopDevice::Now() {
    if (!_options.clockStart) return std::chrono::system_clock::now();
    // With a start of 12:00:00, 90 seconds into the run gives 12:01:30.
    return *_options.clockStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                      std::chrono::duration<double>(Time::realtimeSinceStartup));
}
