/*
 * Gives the service tests a common starting point: process-wide engine, log, preference and
 * service state is reset before and after a test, and scripted services are put in place whose
 * recordings the test reads back. Named events sent through the link and events sent by the code
 * under test end up in the same analytics records, so their relative order can be checked. A
 * derived fixture must call ServiceTest::SetUp before it spawns components, because the service
 * pointers are null until then.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/ads/ScriptedAdService.h"
#include "platform/sdk/analytics/ScriptedAnalytics.h"
#include "platform/sdk/device/ScriptedDevice.h"
#include "platform/sdk/remote/ScriptedRemoteConfig.h"
#include "platform/store/PreferenceStore.h"
#include "services/AdsManager.h"
#include "services/AppServiceLink.h"
#include "services/RemoteConfigControl.h"
#include "services/TrackerController.h"

// Stands in for the application service: records the pauses and the flags, and sends named
// events through the analytics service like the real one does, so one ordered list holds both
// kinds of event.
class RecordingLink final : public AppServiceLink {
public:
    std::vector<std::string> calls;  // "Pause(true)", "Pause(false)"
    // Gates LogEventFirebase: while this is false a named event leaves no trace, neither in calls
    // nor in the analytics records.
    bool firebaseIsReady = false;
    bool loadRemoveConfigSuccess = false;

    void PauseGameShowAds(bool pause) override {
        calls.push_back(pause ? "Pause(true)" : "Pause(false)");
    }
    void LogEventFirebase(const std::string& name) override {
        if (firebaseIsReady) Services::Analytics().LogEvent(name);
    }
    void SetFirebaseIsReady(bool ready) override { firebaseIsReady = ready; }
    void SetLoadRemoveConfigSuccess(bool success) override { loadRemoveConfigSuccess = success; }
};

// A fresh engine, an empty in-memory preference store and scriptable services for every test.
class ServiceTest : public ::testing::Test {
protected:
    // Resets come first and installs second, so that no reset acts on what this test has just
    // installed.
    void SetUp() override {
        Engine::ResetForTests();
        Debug::SetEcho(false);
        Debug::ClearLines();
        PreferenceStore::Close();
        Services::Reset();
        AppServiceLink::ResetForTests();
        AppServiceLink::Install(link);
        // Ownership moves to Services; the fixture keeps only a raw pointer of the scripted type,
        // which must not be used after TearDown resets the services.
        ads = &Services::SetAds(std::make_unique<ScriptedAdService>());
        remote = &Services::SetRemoteConfig(std::make_unique<ScriptedRemoteConfig>());
        analytics = &Services::SetAnalytics(std::make_unique<ScriptedAnalytics>());
        device = &Services::SetDevice(std::make_unique<ScriptedDevice>());
        // These statics outlive a test, so an instance or callback from the previous test would
        // still be seen here.
        AdsManager::instance = nullptr;
        AdsManager::actionFullAds = nullptr;
        AdsManager::actionRewarded = nullptr;
        AdsManager::forceAdsPosition.clear();
        AdsManager::rewardAdsPosition.clear();
        RemoteConfigControl::instance = nullptr;
    }
    void TearDown() override {
        Engine::ResetForTests();
        Services::Reset();
        // The link is a member of this fixture, so its registration is dropped while the object
        // still exists.
        AppServiceLink::ResetForTests();
        PreferenceStore::Close();
        Debug::SetEcho(true);
    }

    // Frames of 0.02 s until `seconds` of real time have passed.
    static void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient just under
        // 50 for 1.0 s still gives 50 frames; 0.005 s gives none.
        for (int frames = static_cast<int>(seconds / 0.02 + 0.5); frames > 0; --frames)
            Engine::Frame(0.02);
    }

    template <typename T>
    static T* Spawn(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }

    // Events as "name" or "name(value,value,...)", in the order they were sent.
    std::vector<std::string> Events(std::size_t from = 0) const {
        // The start index counts records of every kind, not just events, so it should come from
        // RecordCount() taken before the action under test.
        std::vector<std::string> out;
        for (std::size_t i = from; i < analytics->records.size(); ++i) {
            const AnalyticsRecord& r = analytics->records[i];
            if (r.kind != "event") continue;
            std::string text = r.name;
            if (!r.params.empty()) {
                text += "(";
                for (std::size_t p = 0; p < r.params.size(); ++p) {
                    // Only values are printed: level_status with action_name _start and level 1
                    // reads "level_status(_start,1)".
                    if (p) text += ',';
                    text += r.params[p].second;
                }
                text += ")";
            }
            out.push_back(text);
        }
        return out;
    }
    std::size_t RecordCount() const { return analytics->records.size(); }

    RecordingLink link;
    ScriptedAdService* ads = nullptr;
    ScriptedRemoteConfig* remote = nullptr;
    ScriptedAnalytics* analytics = nullptr;
    ScriptedDevice* device = nullptr;
};
