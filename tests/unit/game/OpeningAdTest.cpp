// The start-up scene's opening ad: on a later start with "startapp_enable", the splash waits the
// remote "time_load_startapp" (a negative value is 6 s), shows an interstitial and loads the
// game once it closes.
#include "platform/sdk/ads/ScriptedAdService.h"
#include "platform/sdk/remote/ScriptedRemoteConfig.h"
#include "unit/game/GameFlowTest.h"

namespace {

class OpeningAdTest : public GameFlowTest {
protected:
    void StartWith(double startappEnable, double timeLoad) {
        auto& remote = static_cast<ScriptedRemoteConfig&>(Services::RemoteConfig());
        remote.remoteValues = {{"startapp_enable", startappEnable},
                               {"time_load_startapp", timeLoad}};
        ads = static_cast<ScriptedAdService*>(&Services::Ads());
        PreferenceStore::SetInt("FirstOpen", 1);  // a later start
        InstallSceneFiles();
        SceneManager::LoadSceneNow("Splash");
    }
    static bool GameLoaded() { return GameObject::Find("GamePlayManager") != nullptr; }
    ScriptedAdService* ads = nullptr;
};

TEST_F(OpeningAdTest, ANegativeWaitIsSixSecondsAndTheGameLoadsAfterTheAd) {
    StartWith(1, -1);
    Frames(110);  // the 2 s of the splash
    EXPECT_TRUE(Debug::HasLine("load remote config success"));
    EXPECT_TRUE(Debug::HasLine("startapp_enable true"));
    EXPECT_TRUE(Debug::HasLine("time_load_startapp_6"));
    ads->interstitialReady = true;
    Frames(280);  // 5.6 s of the wait
    EXPECT_FALSE(Debug::HasLine("show start ads6"));
    EXPECT_EQ(ads->Count("ShowInterstitial"), 0);
    Frames(30);
    EXPECT_TRUE(Debug::HasLine("show start ads6"));
    EXPECT_EQ(ads->Count("ShowInterstitial"), 1);
    Frames(10);
    EXPECT_FALSE(GameLoaded()) << "the game waits for the ad";
    ads->events().interstitialAdClosed.Emit();
    Frames(10);
    EXPECT_TRUE(GameLoaded());
}

TEST_F(OpeningAdTest, WithoutStartappTheGameLoadsAfterTheSplash) {
    StartWith(0, 6);
    Frames(110);
    EXPECT_TRUE(Debug::HasLine("load remote config success"));
    EXPECT_FALSE(Debug::HasLine("startapp_enable true"));
    EXPECT_TRUE(GameLoaded());
    EXPECT_EQ(ads->Count("ShowInterstitial"), 0);
}

}  // namespace
