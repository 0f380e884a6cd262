// The menu: progress with its celebration, the level select's tiles, locked levels refused.
#include "effects/EffectCoin.h"
#include "erase_mode/GameManagerModeDelete.h"
#include "game/MenuManager.h"
#include "names/Constant.h"
#include "platform/render/Screen.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/UILayout.h"
#include "unit/game/GameFlowTest.h"

namespace {

// Progress is put into the preference store first, then the Menu scene is loaded and read back
// through its MenuManager, labels and tiles. The stored "MaxLevel" is the next level to play, so a
// key of 13 means 12 solved levels. The scene is opened with 32 levels, which gives the totals and
// the page count their expected values. Tests that open the menu twice rely on the store keeping
// what the first visit wrote.
class MenuTest : public GameFlowTest {
protected:
    // A negative seen leaves the stored count alone, so a second Open sees what the earlier menu
    // recorded. The keys are written before the scene loads because the menu shows them as soon as
    // it is up.
    MenuManager* Open(int maxLevelKey, int seen = -1) {
        PreferenceStore::SetInt("MaxLevel", maxLevelKey);
        if (seen >= 0) PreferenceStore::SetInt(MenuManager::kSeenSolved, seen);
        OpenScene("Menu", [](GameManager& g) { g.maxLevel = 32; });
        return GameObject::Find("MenuManager")->GetComponent<MenuManager>();
    }
    static Text* Label(const char* path) { return GameObject::Find(path)->GetComponent<Text>(); }
};

TEST_F(MenuTest, NewlySolvedLevelsFlyInAndCountUpOnce) {
    MenuManager* menu = Open(13, 9);
    // The counter starts from the 9 levels seen before, not from the 12 now solved.
    EXPECT_EQ(menu->textProgress->text, "9");
    EXPECT_EQ(menu->textTotal->text, "/ 32");
    EXPECT_TRUE(menu->coin->gameObject()->activeSelf());
    // The new count is stored while the coin is still flying, so the celebration does not depend
    // on the player staying to the end of it.
    EXPECT_EQ(PreferenceStore::GetInt(MenuManager::kSeenSolved, 0), 12);
    Frames(30);  // the coin has landed on the counter
    EXPECT_FALSE(menu->coin->gameObject()->activeSelf());
    Frames(15);
    EXPECT_EQ(menu->textProgress->text, "12");

    // Coming back with nothing new: no coin, the number at once.
    MenuManager* again = Open(13);
    EXPECT_EQ(again->textProgress->text, "12");
    EXPECT_FALSE(again->coin->gameObject()->activeSelf());
}

TEST_F(MenuTest, TilesShowSolvedNextAndLockedLevels) {
    MenuManager* menu = Open(13);
    menu->OpenLevelSelect();
    Frames(1);
    // A page holds 30 tiles, so 32 levels need two: 1 to 30, then 31 and 32.
    EXPECT_EQ(menu->textPage->text, "1 / 2");
    struct Case {
        int level;
        bool tick;
        const char* colour;
    };
    for (Case c : {Case{1, true, "solved"}, Case{12, true, "solved"}, Case{13, false, "next"},
                   Case{14, false, "locked"}, Case{30, false, "locked"}}) {
        SCOPED_TRACE(c.level);
        GameObject* tile = GameObject::Find("Tile" + std::to_string(c.level));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->FindChild("Tick")->activeSelf(), c.tick);
        EXPECT_EQ(tile->GetComponentInChildren<Text>()->text, std::to_string(c.level));
        Color colour = tile->GetComponent<Image>()->color;
        // The order of the tests matters: a strong red means "next" whatever the green is, and
        // green is looked at only after that.
        const std::string kind = colour.r > 0.9f ? "next" : colour.g > 0.8f ? "solved" : "locked";
        EXPECT_EQ(kind, c.colour);
    }
    // Tiles exist just for the page on show, which is why level 31 cannot be found yet.
    EXPECT_EQ(GameObject::Find("Tile31"), nullptr);
    menu->NextPage();
    Frames(1);
    EXPECT_NE(GameObject::Find("Tile32"), nullptr);
    EXPECT_EQ(GameObject::Find("Tile1"), nullptr);
    menu->NextPage();  // there is no third page
    // The page index counts from 0, so 1 is the second and last page.
    EXPECT_EQ(menu->page, 1);
}

TEST_F(MenuTest, LockedLevelIsRefusedAndASolvedOneOpens) {
    PreferenceStore::SetInt("CurrentLevel", 13);
    MenuManager* menu = Open(13);
    // Level 13 is the furthest one open, so 14 is the first that must be refused, and the stored
    // level has to stay at 13.
    menu->ClickLevel(14);
    Frames(1);
    EXPECT_TRUE(menu->notice->activeSelf());
    EXPECT_EQ(menu->textNotice->text, "Level 14 is locked");
    EXPECT_EQ(PreferenceStore::GetInt("CurrentLevel", 0), 13);
    // With the frame above this makes 102 frames, a little over 2 s at 0.02 s a frame, after which
    // the notice has gone.
    Frames(101);
    EXPECT_FALSE(menu->notice->activeSelf());

    menu->ClickLevel(4);
    Frames(3);
    EXPECT_EQ(PreferenceStore::GetInt("CurrentLevel", 0), 4);
    EXPECT_EQ(GamePlayManager::Instance()->currentLevel, 4);
}

TEST_F(MenuTest, EraseModeProgressCountsEveryMadeLevel) {
    // The scene plays no level above maxLevel (32 here), so the count stops there too.
    int made = 0;
    while (made <= 32 && GameManagerModeDelete::HasLevel(made)) ++made;
    // Without enough levels the clamp below would prove little, and a lookup that found nothing
    // would go unnoticed.
    ASSERT_GE(made, 30);
    PreferenceStore::SetInt("MaxLevel_mode_delete", 3);
    PreferenceStore::SetInt("CurrentLevelDelete", 3);
    EXPECT_EQ(Open(1)->textDeleteProgress->text,
              "Level 3  -  3 / " + std::to_string(made) + " solved");
    // A stored count above what exists (a damaged store) never reads past the total.
    PreferenceStore::SetInt("MaxLevel_mode_delete", 99);
    // The 99 is cut to the total, so both numbers in the label are the same.
    EXPECT_EQ(Open(1)->textDeleteProgress->text,
              "Level 3  -  " + std::to_string(made) + " / " + std::to_string(made) + " solved");
}

// The label is authored text: it must follow the project version when that moves.
TEST_F(MenuTest, VersionLabelShowsTheGameVersion) {
    Open(1);
    GameObject* label = GameObject::Find("VersionLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text, std::string("VERSION - ") + Constant::VERSION);
}

TEST_F(MenuTest, TheFpsReadoutLiesOnScreenAndItsSwitchIsStored) {
    Open(1);
    GameObject* readout = GameObject::Find("FpsText");
    ASSERT_NE(readout, nullptr);
    // The object is active and can be found; it is the text component that is off until the switch
    // is used.
    EXPECT_FALSE(readout->GetComponent<Text>()->enabled());
    // The version label doubles as the button that turns the readout on.
    GameObject::Find("VersionLabel")->GetComponent<Button>()->Click();
    EXPECT_TRUE(readout->GetComponent<Text>()->enabled());
    EXPECT_EQ(PreferenceStore::GetInt("ShowFps", 0), 1);
    auto node = UILayout::Resolve(*readout);
    ASSERT_TRUE(node);
    // All corners are checked, with the window's edges themselves allowed.
    for (Vector2 corner : node->ScreenCorners()) {
        EXPECT_GE(corner.x, 0);
        EXPECT_LE(corner.x, static_cast<float>(Screen::width));
        EXPECT_GE(corner.y, 0);
        EXPECT_LE(corner.y, static_cast<float>(Screen::height));
    }
}

}  // namespace
