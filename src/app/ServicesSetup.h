#pragma once
#include <string>

#include "app/RunSettings.h"

// What the services need to know about how the game was started.
struct ServicesLaunch {
    bool headless = false;
    bool offline = false;        // --offline: nothing reaches the network
    std::string settingsFile;    // --settings FILE; empty: built-in settings
    RunSettings* run = nullptr;  // given: receives the file's run settings
};

// Installs the desktop services into Services: the house-ad provider, remote configuration on
// libcurl (the shipped file:// defaults unless the settings name a URL), the queued analytics in
// the data folder, and the desktop device with this installation's id, plus the overlay that
// draws house ads and toasts (the persistent object "ServiceOverlay"). Call once, after
// DataFolder::Set and before the first scene loads. Returns false after one error line when the
// settings file is unreadable or malformed; the services are installed all the same, with the
// defaults for whatever could not be read.
bool InstallServices(const ServicesLaunch& launch);
