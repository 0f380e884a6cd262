// The gameplay scene's settings panel, rating and quit popups, back key and developer jump, on
// the shipped scene.
#include "game/EscapeManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/InputField.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UILayout.h"
#include "unit/game/GameFlowTest.h"

namespace {

// The shipped gameplay scene is driven by calling the manager's button handlers directly and
// letting frames pass, then judged by the scene's objects, the preference store, the scripted
// device and the recorded sounds. Button sounds serve as a trace of what was handled: an action
// that closes twice, or a back key that should do nothing, shows up as a wrong number of clicks. A
// frame is 0.02 s, so the frame counts are the animation and routine times. Open has to run before
// the device or the popups are used.
class SettingsPanelTest : public GameFlowTest {
protected:
    // Starts level 4 with the given number of levels. The sound journal is emptied after the scene
    // is up, so click counts begin at zero for what the test itself does.
    GamePlayManager* Open(int maxLevel = 400) {
        PreferenceStore::SetInt("CurrentLevel", 4);
        OpenGameplay([&](GameManager& g) { g.maxLevel = maxLevel; });
        device = static_cast<ScriptedDevice*>(&Services::Device());
        if (RecordingAudioDevice* audio = AudioDevice::Recording()) audio->ClearJournal();
        return GamePlayManager::Instance();
    }
    // Lists the volume of every recorded button sound in order. Plays at volume 0 are in the list
    // too, so Clicks also counts the muted ones.
    static std::vector<float> ClickVolumes() {
        std::vector<float> volumes;
        for (const AudioEvent& play : AudioDevice::Recording()->PlaysOf("Sounds/Button"))
            volumes.push_back(play.volume);
        return volumes;
    }
    static int Clicks() { return static_cast<int>(ClickVolumes().size()); }
    static CurrentPopup Popup() { return EscapeManager::Instance()->currentPopup; }
    // The key is only fed to the input here; the frame that follows is what lets the game react to
    // it.
    static void BackKey() {
        InputFeed::BackKey();
        Frames(1);
    }
    // Counts the stars by comparing sprites, since a lit star differs from an unlit one only in
    // its picture.
    static int StarsOn(GamePlayManager& g) {
        int on = 0;
        for (auto& star : g.m_Star) on += star->sprite == g.starOn;
        return on;
    }

    // Borrowed from Services and filled in by Open; null until then.
    ScriptedDevice* device = nullptr;
};

TEST_F(SettingsPanelTest, BackKeyClosesTheOpenPanelAndThenDoesNothing) {
    GamePlayManager* g = Open();
    Animator* panel = g->settingAnimator.Get();
    ASSERT_NE(panel, nullptr);
    BackKey();  // over plain play: nothing
    EXPECT_FALSE(g->activeSetting);
    EXPECT_EQ(Clicks(), 0);

    g->ClickButtonSetting();
    EXPECT_TRUE(g->activeSetting);
    EXPECT_EQ(Popup(), CurrentPopup::Setting);
    EXPECT_EQ(panel->currentState(), "SettingsOn");
    Frames(20);

    BackKey();
    EXPECT_FALSE(g->activeSetting);
    EXPECT_EQ(Popup(), CurrentPopup::GamePlay);
    EXPECT_EQ(panel->currentState(), "SettingsOff");
    // One click for opening with the button and one for closing with the back key.
    EXPECT_EQ(Clicks(), 2);
    Frames(20);
    BackKey();
    EXPECT_FALSE(g->activeSetting);
    EXPECT_EQ(panel->currentState(), "SettingsOff");
    // The panel was already closed, so the last back key adds no click and does not replay the
    // closing state.
    EXPECT_EQ(Clicks(), 2);
    // The card slid away and switched itself off, so its switches cannot be hit by accident.
    EXPECT_FALSE(GameObject::FindIncludingInactive("SettingsCard")->activeSelf());
}

TEST_F(SettingsPanelTest, DamagedPanelClipsStillOpenAndCloseThePanel) {
    // Both texts are cut off in the middle, so neither parses as JSON.
    AddAsset("Animations/SettingsOn.json", "{\"length\": ");
    AddAsset("Animations/SettingsOff.json", "[1, 2");
    // The shipped clips, loaded by earlier tests, and the damaged ones for later tests.
    struct FreshClips {
        // Clips are cached across tests, so the cache is emptied before the scene loads to make
        // the damaged files be read. The destructor empties it again even when an ASSERT leaves
        // the test early.
        FreshClips() { AnimationClip::ClearCache(); }
        ~FreshClips() { AnimationClip::ClearCache(); }
    } freshClips;
    GamePlayManager* gameplay = Open();
    Frames(1);
    GameObject* card = gameplay->settingAnimator->gameObject()->FindChild("SettingsCard");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->activeInHierarchy());
    gameplay->ClickButtonSetting();
    Frames(1);
    EXPECT_TRUE(card->activeInHierarchy());
    auto node = UILayout::Resolve(*card);
    ASSERT_TRUE(node);
    // Being active is not enough: without a working clip to slide it in, the card could still lie
    // beyond the left edge.
    for (Vector2 corner : node->ScreenCorners()) EXPECT_GE(corner.x, 0) << "the card is on screen";
    EXPECT_TRUE(GameObject::Find("OpenPopupQuit")->activeInHierarchy());
    // The same button closes the panel again, and the card must end up hidden even with no closing
    // clip to do it.
    gameplay->ClickButtonSetting();
    Frames(1);
    EXPECT_FALSE(card->activeInHierarchy());
}

TEST_F(SettingsPanelTest, SwitchesFlipTheirEntryAndIcon) {
    struct Case {
        // Pointers to members let one loop body press, read and compare the three switches.
        void (GamePlayManager::*press)();
        const char* key;
        Ref<Image> GamePlayManager::*icon;
        Sprite GamePlayManager::*on;
        Sprite GamePlayManager::*off;
    };
    GamePlayManager* g = Open();
    for (Case c : {Case{&GamePlayManager::ButtonMusic, "MusicMute", &GamePlayManager::music,
                        &GamePlayManager::musicOn, &GamePlayManager::musicOff},
                   Case{&GamePlayManager::ButtonSound, "SoundMute", &GamePlayManager::sound,
                        &GamePlayManager::soundOn, &GamePlayManager::soundOff},
                   Case{&GamePlayManager::ButtonVibrate, "VibrateOff", &GamePlayManager::vibrate,
                        &GamePlayManager::vibrateOn, &GamePlayManager::vibrateOff}}) {
        SCOPED_TRACE(c.key);
        Image* icon = (g->*c.icon).Get();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->sprite, g->*c.on);
        (g->*c.press)();
        // A stored 1 means switched off for all three keys. The default of -1 tells a key that was
        // not written from a stored 0.
        EXPECT_EQ(PreferenceStore::GetInt(c.key, -1), 1);
        EXPECT_EQ(icon->sprite, g->*c.off);
        // The icon takes the size of the new sprite; otherwise an on and an off picture of
        // different sizes would be stretched.
        EXPECT_EQ(icon->GetComponent<RectTransform>()->sizeDelta, (g->*c.off).pixelSize());
        (g->*c.press)();
        EXPECT_EQ(PreferenceStore::GetInt(c.key, -1), 0);
        EXPECT_EQ(icon->sprite, g->*c.on);
    }
    // The vibration switch never vibrates; the vibration control always does.
    EXPECT_EQ(device->calls, std::vector<std::string>{});
    // Six presses of the switches have left the call list empty, so the single entry below comes
    // from this call.
    g->ClickVibration(40);
    EXPECT_EQ(device->calls, std::vector<std::string>{"Vibrate(40)"});
}

TEST_F(SettingsPanelTest, SoundSwitchClicksAfterItsNewSetting) {
    GamePlayManager* g = Open();
    GameManager* game = GameManager::Instance();
    g->ButtonSound();  // off: silent
    EXPECT_EQ(game->audioButton->volume, 0);
    g->ButtonSound();  // on: heard
    EXPECT_EQ(game->audioButton->volume, 1);
    // The click follows the volume change: switching off plays it at 0, switching on at 1.
    // Clicking first would give 1, 0.
    EXPECT_EQ(ClickVolumes(), (std::vector<float>{0, 1}));
    g->ButtonMusic();
    EXPECT_EQ(game->audioBG->volume, 0);
    g->ButtonMusic();
    EXPECT_EQ(game->audioBG->volume, 1);
}

TEST_F(SettingsPanelTest, IconsFollowTheStoredSwitchesFromTheStart) {
    // The keys are stored before the scene opens, and "SoundMute" is left out to show that a
    // missing key means on.
    PreferenceStore::SetInt("MusicMute", 1);
    PreferenceStore::SetInt("VibrateOff", 1);
    GamePlayManager* g = Open();
    EXPECT_EQ(g->music->sprite, g->musicOff);
    EXPECT_EQ(g->sound->sprite, g->soundOn);
    EXPECT_EQ(g->vibrate->sprite, g->vibrateOff);
}

TEST_F(SettingsPanelTest, RatingIsOfferedAtMilestonesWhileFourStarsOrFewer) {
    struct Case {
        int level, keyStar;  // keyStar -1: never rated
        bool offered;
    };
    for (Case c : {Case{10, -1, true}, Case{25, 4, true}, Case{50, 1, true}, Case{100, 3, true},
                   Case{400, 3, true}, Case{75, 3, false}, Case{9, -1, false}, Case{10, 5, false},
                   Case{50, 5, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " KeyStar " + std::to_string(c.keyStar));
        // Every case needs an empty store and engine, or the stars and popup of the case before
        // would decide this one.
        Engine::ResetForTests();
        PreferenceStore::Close();
        if (c.keyStar >= 0) PreferenceStore::SetInt("KeyStar", c.keyStar);
        GamePlayManager* g = Open();
        // The level number is set directly, so a win at level 400 can be tested without loading
        // that level.
        g->currentLevel = c.level;
        g->WinLevel(1);
        EXPECT_EQ(g->popupRate->activeSelf(), c.offered);
        // Level 75 is no milestone, and five stars rule out even level 50; in both cases play
        // simply stays the current popup.
        EXPECT_EQ(Popup(), c.offered ? CurrentPopup::PopupRate : CurrentPopup::GamePlay);
    }
}

TEST_F(SettingsPanelTest, ThreeStarsThankAndCloseWithoutTheStore) {
    GamePlayManager* g = Open();
    g->ShowPopRateUs();
    EXPECT_EQ(StarsOn(*g), 0);
    EXPECT_TRUE(g->Rate->activeSelf());
    EXPECT_FALSE(g->closeRate);
    Frames(25);  // 0.5 s
    // The rating is stored at the tap, not when the popup closes. Three stars light the entries 0
    // to 2, so entry 3 is the first to stay off.
    g->Rate_Star(3);
    EXPECT_EQ(PreferenceStore::GetInt("KeyStar", 0), 3);
    EXPECT_EQ(StarsOn(*g), 3);
    EXPECT_EQ(g->m_Star[2]->sprite, g->starOn);
    EXPECT_EQ(g->m_Star[3]->sprite, g->starOff);
    Frames(49);  // 0.98 s after the tap
    EXPECT_TRUE(g->Rate->activeSelf());
    // The fiftieth frame completes 1 s, when the thanks replace the stars. Another 25 frames bring
    // the automatic close at 1.5 s.
    Frames(1);
    EXPECT_FALSE(g->Rate->activeSelf());
    EXPECT_TRUE(g->Rate_success->activeSelf());
    Frames(24);
    EXPECT_FALSE(g->closeRate);
    Frames(1);  // 1.5 s
    EXPECT_TRUE(g->closeRate);
    EXPECT_EQ(Popup(), CurrentPopup::GamePlay);
    // closeRate and the current popup change at once, but the object stays active until the
    // closing animation has run.
    Frames(20);
    EXPECT_FALSE(g->popupRate->activeSelf());
    EXPECT_EQ(Clicks(), 2);  // the star and the close
    EXPECT_EQ(device->Count("OpenURL(market://details?id=com.riddlebox.puzzle)"), 0);
    // Offered again at the next milestone, all stars off.
    g->currentLevel = 25;
    g->WinLevel(1);
    EXPECT_TRUE(g->popupRate->activeSelf());
    EXPECT_EQ(StarsOn(*g), 0);
    EXPECT_TRUE(g->Rate->activeSelf());
    EXPECT_FALSE(g->Rate_success->activeSelf());
}

TEST_F(SettingsPanelTest, FiveStarsOpenTheStorePageAndEndThePrompts) {
    GamePlayManager* g = Open();
    g->ShowPopRateUs();
    g->Rate_Star(5);
    EXPECT_EQ(device->calls,
              std::vector<std::string>{"OpenURL(market://details?id=com.riddlebox.puzzle)"});
    // Two seconds outlast the 1.5 s thank-you routine, so the popup is closed before the
    // milestones are tried.
    Frames(100);
    for (int level : {25, 50, 100}) {
        g->currentLevel = level;
        g->WinLevel(1);
        EXPECT_FALSE(g->popupRate->activeSelf()) << level;
    }
    // A device without a handler for store-app links opens the page it names instead.
    device->storePageUrl = "https://example.com/riddlebox";
    g->Rate_Star(5);
    EXPECT_EQ(device->Count("OpenURL(https://example.com/riddlebox)"), 1);
}

TEST_F(SettingsPanelTest, ClosedByHandTheThankYouDoesNotCloseAgain) {
    GamePlayManager* g = Open();
    g->ShowPopRateUs();
    g->Rate_Star(2);
    // At 0.6 s the routine has not yet reached its 1 s step, so the hand closes the popup in the
    // middle of it.
    Frames(30);
    g->ClosePopRate();
    EXPECT_TRUE(g->closeRate);
    // Long enough for the routine to reach its own close; if it did not look at closeRate there
    // would be a third click.
    Frames(100);
    EXPECT_EQ(Clicks(), 2);  // the star and the hand
    EXPECT_FALSE(g->popupRate->activeSelf());
    // Several taps start several routines; the first to end closes, the others find it closed.
    g->ShowPopRateUs();
    g->Rate_Star(1);
    Frames(10);
    g->Rate_Star(4);
    Frames(100);
    // Two stars and one close. The first routine ends 75 frames after its tap and the second at
    // frame 85, both within the 110 frames run here. The later tap decides the stored rating.
    EXPECT_EQ(Clicks(), 2 + 3);
    EXPECT_EQ(PreferenceStore::GetInt("KeyStar", 0), 4);
    EXPECT_FALSE(g->popupRate->activeSelf());
}

TEST_F(SettingsPanelTest, BackKeyClosesTheRatingPopup) {
    GamePlayManager* g = Open();
    g->ShowPopRateUs();
    Frames(20);
    BackKey();
    EXPECT_EQ(Popup(), CurrentPopup::GamePlay);
    EXPECT_TRUE(g->closeRate);
    Frames(20);
    EXPECT_FALSE(g->popupRate->activeSelf());
    BackKey();
    // Opening the popup is silent and the second back key finds nothing to close, so the one click
    // is the close.
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(SettingsPanelTest, QuitPopupOpensOnceAndQuitAsksTheDevice) {
    GamePlayManager* g = Open();
    g->OpenPopupQuit();
    // Stops the opening animation partway, so a restart would show as a change of scale.
    Frames(5);
    Transform& content = g->contentPopQuit->transform();
    float grown = content.localScale.x;
    g->OpenPopupQuit();  // already showing: the animation is not restarted
    EXPECT_EQ(content.localScale.x, grown);
    EXPECT_EQ(Clicks(), 0);
    g->ClosePopupQuit();
    Frames(25);
    EXPECT_FALSE(g->popupQuit->activeSelf());
    EXPECT_EQ(Clicks(), 1);
    g->OpenPopupQuit();
    EXPECT_TRUE(g->popupQuit->activeSelf());
    g->QuitGame();
    EXPECT_EQ(device->Count("Quit"), 1);
    // The close and the quit click; opening the popup makes no sound either time.
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(SettingsPanelTest, TapsOnTheHiddenControlUnlockTheDeveloperPanelOnce) {
    GamePlayManager* g = Open(400);
    // This many taps are still one too few: the panel opens on the tap after them.
    for (int i = 0; i < GamePlayManager::kCheatTaps; ++i) g->Cheat();
    EXPECT_FALSE(g->DevMode->activeSelf());
    EXPECT_FALSE(PreferenceStore::HasKey("CheatLevel"));
    g->Cheat();
    EXPECT_TRUE(g->DevMode->activeSelf());
    EXPECT_EQ(PreferenceStore::GetInt("CheatLevel", 0), 1);
    EXPECT_EQ(PreferenceStore::GetInt("MaxLevel", 0), 400);
    // Lowered on purpose: if a further tap unlocked again, it would put 400 back.
    PreferenceStore::SetInt("MaxLevel", 7);
    g->Cheat();  // further taps change nothing
    EXPECT_EQ(PreferenceStore::GetInt("MaxLevel", 0), 7);
    // The next start shows the panel at once.
    Restart();
    g = Open();
    EXPECT_TRUE(g->DevMode->activeSelf());
    // No taps were counted in this run, so the panel is on because of the stored "CheatLevel".
    EXPECT_EQ(g->clickCheat, 0);
}

TEST_F(SettingsPanelTest, DeveloperJumpTakesWholeNumbersWithinTheLevels) {
    struct Case {
        const char* typed;
        int level;  // 0: nothing changes
    };
    GamePlayManager* g = Open(400);
    // Whole numbers are held within 1 to 400, even one too large for an int, while text that is
    // not entirely a number is refused. Since the lowest jump is 1, 0 is free to mark the refused
    // cases.
    for (Case c :
         {Case{"999", 400}, Case{"5", 5}, Case{"0", 1}, Case{"-3", 1}, Case{"99999999999", 400},
          Case{"", 0}, Case{"12a", 0}, Case{"-", 0}, Case{" 7", 0}, Case{"3.5", 0}}) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "'");
        // Each round returns to level 9, which no case jumps to, so an unchanged level can be told
        // from a jump.
        SetupLevel(9);
        Frames(30);
        g->input->text = c.typed;
        g->Hacklevel();
        int expected = c.level ? c.level : 9;
        EXPECT_EQ(PreferenceStore::GetInt("CurrentLevel", 0), expected);
        EXPECT_EQ(g->currentLevel, expected);
        EXPECT_EQ(g->transitionNext->activeSelf(), c.level != 0);
        // Lets the transition finish, so the next case does not find it still active.
        Frames(25);
        EXPECT_FALSE(g->transitionNext->activeSelf());
    }
}

}  // namespace
