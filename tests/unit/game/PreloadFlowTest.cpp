// When the game gets a level's pictures ready ahead of it: on a win for the next level, and
// while the splash shows for the level the player goes on to.
#include "platform/render/Preloader.h"
#include "platform/render/Sprite.h"
#include "unit/game/GameFlowTest.h"

namespace {

class PreloadFlowTest : public GameFlowTest {
protected:
    static bool Decoded(const char* path) { return Sprite::Load(path).texture()->decoded(); }
};

TEST_F(PreloadFlowTest, AWinGetsTheNextLevelsPicturesReadyButTheLastLevelsHasNone) {
    PreferenceStore::SetInt("CurrentLevel", 3);
    OpenGameplay();
    Preloader::SetDecodeAhead(true);  // as a window does
    Sprite next = Sprite::Load("Sprites/Levels/Level4/Before");
    ASSERT_TRUE(next);
    EXPECT_FALSE(next.texture()->decoded());
    GamePlayManager::Instance()->WinLevel(1);
    Preloader::WaitForAll();
    EXPECT_TRUE(next.texture()->decoded());
    EXPECT_TRUE(Decoded("Sprites/Levels/Level4/After"));
    EXPECT_FALSE(Decoded("Sprites/Levels/Level5/Before"));

    FreshEngine();
    PreferenceStore::SetInt("CurrentLevel", 12);
    OpenGameplay([](GameManager& g) { g.maxLevel = 12; });
    Preloader::SetDecodeAhead(true);
    const std::uint64_t decodes = Texture2D::decodesSoFar();
    GamePlayManager::Instance()->WinLevel(1);
    Preloader::WaitForAll();
    EXPECT_EQ(Texture2D::decodesSoFar(), decodes);
}

TEST_F(PreloadFlowTest, TheSplashGetsTheStoredLevelsPicturesReadyAfterItsFirstFrame) {
    PreferenceStore::SetInt("CurrentLevel", 5);
    InstallSceneFiles();
    SceneManager::LoadSceneNow("Splash");
    Preloader::SetDecodeAhead(true);
    Sprite picture = Sprite::Load("Sprites/Levels/Level5/Before");
    Frames(1);
    EXPECT_EQ(Preloader::InFlight(), 0) << "nothing before the first frame is up";
    Frames(1);
    Preloader::WaitForAll();
    EXPECT_TRUE(picture.texture()->decoded());
    EXPECT_FALSE(Decoded("Sprites/Levels/Level1/Before"));
}
}  // namespace
