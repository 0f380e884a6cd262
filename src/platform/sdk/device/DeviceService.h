#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// The phone around the game: vibrator, toast, network, identity, store link, quitting, clock.
class DeviceService {
public:
    virtual ~DeviceService() = default;

    virtual void Vibrate(std::int64_t milliseconds) = 0;
    // Alternating off/on durations in milliseconds; `repeat` is the index to loop from, -1 none.
    virtual void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    virtual void CancelVibration() = 0;
    // A short message over the game that goes away by itself.
    virtual void ShowToast(const std::string& message) = 0;
    virtual bool IsInternetReachable() = 0;
    // Stable for the installation; used as the analytics user id.
    virtual std::string DeviceUniqueIdentifier() = 0;
    virtual std::string AppIdentifier() = 0;
    // Hands the URL to the system (browser, store); false when it could not.
    virtual bool OpenURL(const std::string& url) = 0;
    // The page to open for the app's store entry where "market://" links have no handler (a
    // desktop); empty where they work.
    virtual std::string StorePageURL() { return {}; }
    // Asks the main loop to end after this frame, with the orderly quit.
    virtual void Quit() = 0;
    virtual std::chrono::system_clock::time_point Now() = 0;
};
