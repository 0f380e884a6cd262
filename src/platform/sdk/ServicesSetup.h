#pragma once
#include <string>

// What the services need to know about how the game was started.
struct ServicesLaunch {
    bool headless = false;
    bool offline = false;      // --offline: nothing reaches the network
    std::string settingsFile;  // --settings FILE; empty: built-in settings
};

// Installs the desktop services into Services: the house-ad provider, remote configuration on
// libcurl (the shipped file:// defaults unless the settings name a URL), the queued analytics in
// the data folder, and the desktop device with this installation's id, plus the overlay that
// draws house ads and toasts (the persistent object "ServiceOverlay"). Call once, after
// DataFolder::Set and before the first scene loads. Returns false after one error line when the
// settings file is unreadable or malformed; the services are installed all the same, with the
// defaults for whatever could not be read.
bool InstallServices(const ServicesLaunch& launch);

// Takes the command line's options as they are (anything with headless, offline and
// settingsFile), so the engine needs no header of the application above it.
template <typename Options>
requires requires(const Options& o) {
    bool(o.headless);
    bool(o.offline);
    std::string(o.settingsFile);
}
bool InstallServices(const Options& options) {
    return InstallServices(ServicesLaunch{options.headless, options.offline, options.settingsFile});
}

// Stops the services (joins their worker threads) and puts the inert stand-ins back.
void ShutdownServices();

// "file://" URL of a local file, with the characters a URL cannot hold percent-encoded.
std::string FileUrl(const std::string& absolutePath);
