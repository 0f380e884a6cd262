#include "services/AppServiceLink.h"

#include "platform/sdk/Services.h"

namespace {
class StandIn final : public AppServiceLink {
public:
    bool firebaseIsReady = false;
    bool loadRemoveConfigSuccess = false;

    void PauseGameShowAds(bool) override {}
    void LogEventFirebase(const std::string& name) override {
        if (firebaseIsReady) Services::Analytics().LogEvent(name);
    }
    void SetFirebaseIsReady(bool ready) override { firebaseIsReady = ready; }
    void SetLoadRemoveConfigSuccess(bool success) override { loadRemoveConfigSuccess = success; }
};

StandIn& TheStandIn() {
    static StandIn standIn;
    return standIn;
}

AppServiceLink*& Installed() {
    static AppServiceLink* installed = nullptr;
    return installed;
}
}  // namespace

AppServiceLink& AppServiceLink::Current() {
    AppServiceLink* installed = Installed();
    return installed ? *installed : TheStandIn();
}

void AppServiceLink::Install(AppServiceLink& link) {
    Installed() = &link;
}

void AppServiceLink::Uninstall(const AppServiceLink& link) {
    // A replaced link cannot remove its successor: after installing a, then b, uninstalling a
    // leaves b in place.
    if (Installed() == &link) Installed() = nullptr;
}

void AppServiceLink::ResetForTests() {
    Installed() = nullptr;
    TheStandIn() = StandIn{};
}
