/*
 * Checks the on-screen side of house ads: the card, its close button, the banner and the toast.
 * Each test calls the provider, runs frames so that the view can follow its state, and then looks
 * up children of the overlay by path. Presses go back the other way, from a button through the
 * view to the provider. The load latency is 0, so a frame or two is enough for an answer.
 */
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Text.h"
#include "platform/sdk/Services.h"
#include "platform/sdk/ads/HouseAdProvider.h"
#include "platform/sdk/ads/HouseAdView.h"
#include "platform/sdk/device/ToastView.h"

namespace {

class HouseAdViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Debug::SetEcho(false);
        ServiceSettings::Ads settings;
        settings.loadLatency = 0;
        // Services takes ownership of the provider; `ads` is only a pointer to it and is valid
        // until Services::Reset.
        ads = &Services::SetAds(std::make_unique<HouseAdProvider>(settings, [] { return true; }));
        ads->Init("5d2e9c1a", {"rewardedvideo", "interstitial", "banner"});
        overlay = GameObject::Create("ServiceOverlay");
        overlay->AddComponent<Canvas>();
        view = HouseAdView::Create(*overlay, true);
        // These frames also let the rewarded load begun by Init finish, which the skip test relies
        // on.
        Frames(2);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the scene with the view goes first, then the provider behind
        // it.
        Engine::ResetForTests();
        Services::Reset();
        Debug::SetEcho(true);
    }
    static void Frames(int n) {
        while (n-- > 0) Engine::Frame(0.02);
    }
    bool Active(const char* path) const {
        GameObject* found = overlay->FindChild(path);
        // A child that does not exist counts as inactive, and so does one whose parent is hidden.
        return found && found->activeInHierarchy();
    }
    // The path must lead to an existing child with a Button, as neither lookup is checked.
    void Press(const char* path) { overlay->FindChild(path)->GetComponent<Button>()->Click(); }

    HouseAdProvider* ads = nullptr;
    GameObject* overlay = nullptr;
    HouseAdView* view = nullptr;
};

TEST_F(HouseAdViewTest, InterstitialCardOffersItsCloseButtonAfterTheCountdown) {
    ads->LoadInterstitial();
    Frames(1);
    ads->ShowInterstitial();
    Frames(1);
    EXPECT_TRUE(Active("HouseAdCard"));
    EXPECT_FALSE(Active("HouseAdCard/HouseAdClose"));
    // About 2.98 s remain after one frame, and the label must still read 3, not 2.
    EXPECT_EQ(overlay->FindChild("HouseAdCard/HouseAdCountdown")->GetComponent<Text>()->text, "3");
    Press("HouseAdCard");  // a tap on the card is a click
    // 200 frames are 4 s, past the countdown of 3.
    Frames(200);           // a player is at the screen: the card waits for them
    ASSERT_TRUE(Active("HouseAdCard/HouseAdClose"));
    Press("HouseAdCard/HouseAdClose");
    Frames(2);
    EXPECT_FALSE(Active("HouseAdCard"));
    EXPECT_EQ(ads->card(), HouseAdProvider::Card::None);
}

TEST_F(HouseAdViewTest, SkippingTheVideoClosesItWithoutReward) {
    bool rewarded = false, closed = false;
    // A subscription has to belong to a component, and the view is the one at hand.
    ads->events().rewardedVideoAdRewarded.Subscribe(*view,
                                                    [&](const AdPlacement&) { rewarded = true; });
    ads->events().rewardedVideoAdClosed.Subscribe(*view, [&] { closed = true; });
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    ads->ShowRewardedVideo();
    Frames(1);
    // Unlike the interstitial, a video offers its button from the first frame.
    ASSERT_TRUE(Active("HouseAdCard/HouseAdClose"));
    EXPECT_EQ(overlay->FindChild("HouseAdCard/HouseAdClose/HouseAdCloseLabel")
                  ->GetComponent<Text>()
                  ->text,
              "Skip");
    Press("HouseAdCard/HouseAdClose");
    Frames(2);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rewarded);
}

TEST_F(HouseAdViewTest, BannerFollowsTheService) {
    EXPECT_FALSE(Active("HouseAdBanner"));
    ads->LoadBanner();
    ads->DisplayBanner();
    // Time for the load to answer and for the view to pick up the change.
    Frames(2);
    EXPECT_TRUE(Active("HouseAdBanner"));
    ads->HideBanner();
    Frames(1);
    EXPECT_FALSE(Active("HouseAdBanner"));
}

TEST_F(HouseAdViewTest, ToastGoesAwayAfterTwoSeconds) {
    ToastView* toast = ToastView::Create(*overlay);
    toast->Show("No internet connection!");
    Frames(1);
    EXPECT_TRUE(Active("Toast"));
    EXPECT_EQ(overlay->FindChild("Toast/ToastText")->GetComponent<Text>()->text,
              "No internet connection!");
    // With the frame above this makes 100 frames, exactly 2 s.
    Frames(99);
    EXPECT_FALSE(Active("Toast"));
}

}  // namespace
