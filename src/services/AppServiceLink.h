#pragma once
#include <string>

// What the ad controller and the remote configuration need from the application service
// (GameManager): the pause around full-screen ads, named analytics events, and the two flags the
// remote configuration raises. The application service derives from this and installs itself
// when created (and uninstalls when destroyed); until one is installed a plain stand-in serves,
// which behaves like a build without iOS: no pause, events sent once analytics is ready.
class AppServiceLink {
public:
    virtual ~AppServiceLink() = default;

    virtual void PauseGameShowAds(bool pause) = 0;
    // A parameterless analytics event, sent only while analytics is ready.
    virtual void LogEventFirebase(const std::string& name) = 0;
    virtual void SetFirebaseIsReady(bool ready) = 0;
    virtual void SetLoadRemoveConfigSuccess(bool success) = 0;

    static AppServiceLink& Current();
    static void Install(AppServiceLink& link);
    // Only the installed link can take itself out; the stand-in comes back.
    static void Uninstall(const AppServiceLink& link);
    // Forgets whatever was installed and clears the stand-in's flags (tests).
    static void ResetForTests();
};
