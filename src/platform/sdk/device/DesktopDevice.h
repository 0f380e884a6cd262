#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdk/device/DeviceService.h"

struct _SDL_GameController;

// The desktop (and headless) device. Vibration rumbles the first game controller when one is
// attached and says "vibrate N ms" on the console otherwise; patterns are played on real time.
// Toasts go to the console ("toast: TEXT") and, once the UI layer installs one, to an overlay.
// Reachability: forced by --offline or the settings, assumed in headless runs (which must not
// depend on the machine's network), else detected from the network interfaces. URLs are handed
// to SDL_OpenURL, never to a shell; headless runs only log them.
class DesktopDevice final : public DeviceService, public EngineSystem {
public:
    struct Options {
        bool headless = false;
        bool offline = false;
        std::string internet = "auto";  // "auto", "online", "offline"
        std::string appId{};
        std::string installId{};
        std::string storePageUrl{};  // empty: the web store page of appId
        // Local time at start; the clock then moves on with real time. Empty: the real clock.
        std::optional<std::chrono::system_clock::time_point> clockStart{};
    };

    explicit DesktopDevice(Options options);
    ~DesktopDevice() override;
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    void Vibrate(std::int64_t milliseconds) override;
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
    void CancelVibration() override;
    void ShowToast(const std::string& message) override;
    bool IsInternetReachable() override;
    std::string DeviceUniqueIdentifier() override { return _options.installId; }
    std::string AppIdentifier() override { return _options.appId; }
    bool OpenURL(const std::string& url) override;
    std::string StorePageURL() override;
    void Quit() override;
    std::chrono::system_clock::time_point Now() override;

    void BeginFrame() override;

    // The UI layer's toast overlay; empty: console only.
    void SetToastPresenter(std::function<void(const std::string&)> presenter) {
        _toastPresenter = std::move(presenter);
    }
    // Detection of a usable network interface, uncached.
    static bool DetectNetwork();

private:
    // Rumbles for that long; false when no controller can.
    bool Rumble(std::int64_t milliseconds);

    Options _options;
    std::function<void(const std::string&)> _toastPresenter;
    _SDL_GameController* m_Controller = nullptr;
    bool _controllerSubsystem = false;
    std::vector<std::int64_t> _pattern;
    int _patternRepeat = -1;
    std::size_t _patternIndex = 0;
    double _patternStepAt = -1;  // < 0: no pattern playing
    std::optional<bool> _detected;
    double _detectedAt = 0;
};
