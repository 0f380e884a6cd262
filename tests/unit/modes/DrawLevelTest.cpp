// A Draw level in the real gameplay scene: walls around the checkpoints, the release check, the
// marker hint timing and the smoothing of the stroke.
#include <cmath>

#include "modes/DrawLine.h"
#include "modes/LevelManager.h"
#include "platform/core/Time.h"
#include "unit/game/GameFlowTest.h"

namespace {

// Runs Draw levels inside the full gameplay scene, with a level built from a list of checkpoint
// positions. OpenDraw stores that level, opens the scene and hands back its LevelManager; the
// tests then steer the pointer with Press, Move and Release and read the outcome from that level,
// from GamePlayManager or from DrawLine. Tests that loop over cases reset the engine and close the
// preference store before each opening, so no case starts from the state of the one before.
class DrawLevelTest : public GameFlowTest {
protected:
    // Opens the gameplay scene on a level of the test's own with checkpoints at `points`.
    LevelManager* OpenDraw(const std::vector<Vector2>& points) {
        // The same number 20 ties the template to the saved level, and both must be in place
        // before the scene opens on it.
        AddLevelTemplate(20, DrawLevel(points));
        PreferenceStore::SetInt("CurrentLevel", 20);
        OpenGameplay([](GameManager& g) { g.maxLevel = 400; });
        return GamePlayManager::Instance()->levelManager.Get();
    }
};

TEST_F(DrawLevelTest, WallsSitOutsideTheCheckpoints) {
    LevelManager* level = OpenDraw({{0, 2}, {-1, 0}, {2, 4}, {1, 1}});
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->totalpoint, 4);
    EXPECT_EQ(level->listHint.size(), 4u);
    auto at = [&](int i) { return level->listWall[i]->transform.position(); };
    // The order is left, right, bottom, top, each 3.5 beyond the outermost checkpoint: -1 - 3.5 =
    // -4.5, 2 + 3.5 = 5.5, 0 - 3.5 = -3.5 and 4 + 3.5 = 7.5. The other coordinate is 0, not the
    // middle of the checkpoints.
    EXPECT_EQ(at(0), (Vector3{-4.5f, 0, 0}));
    EXPECT_EQ(at(1), (Vector3{5.5f, 0, 0}));
    EXPECT_EQ(at(2), (Vector3{0, -3.5f, 0}));
    EXPECT_EQ(at(3), (Vector3{0, 7.5f, 0}));
    for (auto& marker : level->listHint)
        EXPECT_FALSE(marker->GetComponentInChildren<SpriteRenderer>(true)->enabled());
    EXPECT_EQ(level->listHint[2]->transform.position(), (Vector3{2, 4, 0}));
}

TEST_F(DrawLevelTest, ReleaseCheck) {
    struct Case {
        int presentcount;
        bool wall;
        GameState state;
        bool wins, resets;
    };
    // With three checkpoints, a count of 3 or more wins as long as no wall was touched. Too low a
    // count or a wall resets the try, and a level already in Win or Success ignores the release.
    for (Case c : {Case{3, false, GameState::Playing, true, false},
                   Case{4, false, GameState::Playing, true, false},
                   Case{2, false, GameState::Playing, false, true},
                   Case{3, true, GameState::Playing, false, true},
                   Case{1, true, GameState::Win, false, false},
                   Case{1, true, GameState::Success, false, false}}) {
        SCOPED_TRACE("count " + std::to_string(c.presentcount) + " wall " + std::to_string(c.wall) +
                     " state " + std::to_string(int(c.state)));
        Engine::ResetForTests();
        PreferenceStore::Close();
        LevelManager* level = OpenDraw({{-2, 0}, {0, 0}, {2, 0}});
        GamePlayManager* gameplay = GamePlayManager::Instance();
        Press({0, -2.5f});  // away from markers and walls
        // Written after the press and before the release, so the check sees exactly these values
        // whatever the press itself did to them.
        level->presentcount = c.presentcount;
        level->collisionWall = c.wall;
        gameplay->gameState = c.state;
        Release();
        EXPECT_EQ(level->isWin, c.wins);
        EXPECT_EQ(gameplay->gameState, c.wins ? GameState::Success : c.state);
        // Only a failed try clears the count and the wall flag; a win or an ignored release leaves
        // both as they were.
        EXPECT_EQ(level->presentcount, c.resets ? 0 : c.presentcount);
        EXPECT_EQ(level->collisionWall, c.resets ? false : c.wall);
    }
}

TEST_F(DrawLevelTest, ReenteringOneCheckpointCountsTwice) {
    LevelManager* level = OpenDraw({{-2, 0}, {2, 0}});
    GamePlayManager* gameplay = GamePlayManager::Instance();
    // Through the left marker, out below it, and back through it; never near the right one.
    Press({-2, 1.5f});
    for (float y = 1.5f; y >= -1.5f; y -= 0.1f) Move({-2, y});
    // The detour along y = -1.5 takes the pen out of the marker before it comes back, and stays
    // well above the bottom wall at -3.5.
    for (float x = -2; x <= -0.8f; x += 0.1f) Move({x, -1.5f});
    for (float y = -1.5f; y <= 0; y += 0.1f) Move({-0.8f, y});
    for (float x = -0.8f; x >= -2.f; x -= 0.1f) Move({x, 0});
    EXPECT_GE(level->presentcount, 2);
    EXPECT_FALSE(level->collisionWall);
    Release();
    // The release compares a count with the number of checkpoints, not which ones were visited, so
    // two entries into the left marker are enough here.
    EXPECT_TRUE(level->isWin);
    EXPECT_EQ(gameplay->gameState, GameState::Success);
}

TEST_F(DrawLevelTest, HintPlaysTheMarkersInAWave) {
    LevelManager* level = OpenDraw({{-2, 0}, {0, 0}, {2, 0}});
    Frames(30);  // the markers' own first animation has run out
    level->ShowHintDraw();
    const double start = Time::time;
    std::vector<std::vector<double>> restarts(3);
    std::vector<float> last(3);
    for (int i = 0; i < 3; ++i) last[i] = level->listHint[i]->GetComponent<Animator>()->stateTime();
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        for (int i = 0; i < 3; ++i) {
            float t = level->listHint[i]->GetComponent<Animator>()->stateTime();
            // An animation's time only falls when it is played again, so a drop against the
            // previous frame marks a restart.
            if (t < last[i]) restarts[i].push_back(Time::time - start);
            last[i] = t;
        }
    }
    // Neighbours start 0.25 s apart and the wave repeats after 3 * 0.25 = 0.75 s. The 90 frames of
    // 0.02 s cover 1.8 s, so the third marker's next play at 2.0 s falls outside and it has only
    // two.
    const std::vector<std::vector<double>> expected{{0, 0.75, 1.5}, {0.25, 1.0, 1.75}, {0.5, 1.25}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(level->listHint[i]->GetComponentInChildren<SpriteRenderer>(true)->enabled());
        ASSERT_EQ(restarts[i].size(), expected[i].size()) << "marker " << i;
        // A restart is noticed at the end of a frame, hence a tolerance just over one frame of
        // 0.02 s.
        for (std::size_t k = 0; k < expected[i].size(); ++k)
            EXPECT_NEAR(restarts[i][k], expected[i][k], 0.021) << "marker " << i << " play " << k;
    }
}

TEST_F(DrawLevelTest, APulsingMarkerCountsAStrokeThroughItOnce) {
    LevelManager* level = OpenDraw({{-2, 0}, {2, 0}});
    Frames(30);
    level->ShowHintDraw();
    // The pen waits a second just outside the left marker, where its dot reaches at each pulse
    // (every 0.5 s, to 1.4 times its size), then crosses it: one entry, however it pulsed.
    Press({-3.5f, 0});
    for (float x = -3.5f; x <= -2.55f; x += 0.05f) Move({x, 0});
    Frames(50);
    for (float x = -2.55f; x <= -0.5f; x += 0.05f) Move({x, 0});
    EXPECT_EQ(level->presentcount, 1);
    Release();
    // One entry out of two checkpoints is too few, so the release must not win.
    EXPECT_FALSE(level->isWin);
}

TEST_F(DrawLevelTest, StrokeSmoothing) {
    struct Case {
        float smooth;
        Vector2 afterOneFrame;
    };
    for (Case c : {Case{1, {1, 0}}, Case{0.5f, {0.5f, 0}}, Case{0.25f, {0.25f, 0}}}) {
        SCOPED_TRACE("smoothMouse " + std::to_string(c.smooth));
        Engine::ResetForTests();
        PreferenceStore::Close();
        OpenDraw({{-3, -3}});
        DrawLine* line = DrawLine::Instance();
        // The factor is the share of the remaining distance covered in a frame: at 0.25 a jump of
        // the pointer from 0 to 1 takes the stroke to 0.25.
        line->smoothMouse = c.smooth;
        Press({0, 0});
        EXPECT_EQ(line->fingerPositions.size(), 2u);
        Move({1, 0});
        EXPECT_NEAR(line->mouse.x, c.afterOneFrame.x, 1e-3);
        EXPECT_NEAR(line->mouse.y, c.afterOneFrame.y, 1e-3);
        // The press laid two points and this frame adds a third, at the smoothed position and not
        // at the pointer.
        EXPECT_EQ(line->fingerPositions.size(), 3u);
        EXPECT_NEAR(line->fingerPositions.back().x, c.afterOneFrame.x, 1e-3);
        Release();
    }
}

TEST_F(DrawLevelTest, SmallMovesAddAPointOnlyPastATenth) {
    OpenDraw({{-3, -3}});
    DrawLine* line = DrawLine::Instance();
    // Without smoothing the stroke sits exactly at the pointer, so the distances below can be
    // worked out by hand.
    line->smoothMouse = 1;
    Press({0, 0});
    std::vector<std::size_t> sizes;
    for (int i = 1; i <= 9; ++i) {
        Move({0.04f * i, 0});
        sizes.push_back(line->fingerPositions.size());
    }
    // 0.04, 0.08 from the last point add nothing; 0.12 adds one; and so on.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 2, 3, 3, 3, 4, 4, 4, 5}));
    EXPECT_NEAR(line->Pen->transform.position().x, 0.36f + line->offset.x, 1e-3);
    Release();
    // The release hides the line and the pen but leaves two points in the list, so code reading it
    // must not take an empty list as the sign of no stroke.
    EXPECT_EQ(line->fingerPositions.size(), 2u);
    EXPECT_FALSE(line->currentLine->activeSelf());
    EXPECT_FALSE(line->Pen->activeSelf());
}

}  // namespace
