// A Delete level in the real gameplay scene: the release check against the brush's release, the
// set-up of the brush, hints, the first Delete level's tutorial, and a level left unwon.
#include "erase/Eraser.h"
#include "erase/HintObject.h"
#include "erase/ObjectEraser.h"
#include "modes/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/render/RenderSystem.h"
#include "unit/game/GameFlowTest.h"

namespace {

// A picture of the template: the shipped 120 px star, its collider, a hint marker and a
// disabled animator.
nlohmann::json Picture(const std::string& name, Vector2 at, bool accept, float ratio) {
    return {{"name", name},
            {"position", {at.x, at.y}},
            {"components",
             {{{"type", "SpriteRenderer"}, {"sprite", "Sprites/Game/Star"}, {"sortingOrder", 2}},
              {{"type", "BoxCollider2D"}, {"size", {1.2, 1.2}}},
              {{"type", "ObjectEraser"},
               {"_isAccept", accept},
               {"_ratio", ratio},
               {"_transform", "First/" + name}},
              {{"type", "HintObject"}},
              {{"type", "Animator"},
               {"enabled", false},
               {"states", {{"Hint", "Animations/PointAnimation"}}}}}}};
}

nlohmann::json DeleteLevel(const nlohmann::json& pictures) {
    return {{"name", "TestDelete"},
            {"components",
             {{{"type", "LevelManager"},
               {"mode", "Delete"},
               {"textQuest", "Rub the right star"},
               {"iconSuccess", "IconSuccess"},
               {"first", "First"},
               {"success", "Success"}}}},
            {"children",
             {{{"name", "First"}, {"children", pictures}},
              {{"name", "Success"}, {"active", false}},
              {{"name", "IconSuccess"}}}}};
}

class DeleteLevelTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // A star to erase at the centre and one to spare above it.
        AddLevelTemplate(
            20, DeleteLevel(nlohmann::json::array({Picture("Target", {0, 0}, true, 0.4f),
                                                   Picture("Spare", {0, 3}, false, 0.2f)})));
        AddLevelTemplate(
            21, DeleteLevel(nlohmann::json::array({Picture("Other", {1, -1}, true, 0.3f)})));
        AddLevelTemplate(22, DrawLevel({{-2, 0}, {2, 0}}));
    }
    GamePlayManager* Open(int level, bool tutorials = false) {
        RenderSystem::Install();  // the touch area takes the pointer through the UI routing
        PreferenceStore::SetInt("CurrentLevel", level);
        if (!tutorials) PreferenceStore::SetInt("FirstTutLv13", 1);
        OpenGameplay([](GameManager& g) { g.maxLevel = 400; });
        return GamePlayManager::Instance();
    }
    static ObjectEraser* Find(const char* name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<ObjectEraser>() : nullptr;
    }
    // Pixels that differ from the pristine picture.
    static int ClearedCount(const ObjectEraser& picture) {
        int n = 0;
        for (int y = 0; y < picture.h; ++y)
            for (int x = 0; x < picture.w; ++x)
                n += picture.Pixel(x, y) != picture.PristinePixel(x, y);
        return n;
    }
    static void MoveThrough(const std::vector<Vector2>& points) {
        for (Vector2 p : points) Move(p);
    }
    // Rubs up and down over a star at `at`, as a player would, without lifting the finger.
    static void Scribble(Vector2 at) {
        Press(at);
        std::vector<Vector2> zigzag;
        for (int pass = 0; pass < 3; ++pass)
            for (float x = -0.5f; x <= 0.5f; x += 0.1f)
                zigzag.push_back({at.x + (pass % 2 ? -x : x), at.y + 0.35f * (pass - 1)});
        MoveThrough(zigzag);
    }
};

TEST_F(DeleteLevelTest, SetUpSwitchesOnTheBrushAndItsTouchArea) {
    GamePlayManager* gameplay = Open(20);
    EXPECT_EQ(gameplay->gameMode, GameMode::Delete);
    EXPECT_TRUE(gameplay->modeDelete_onMouseEvent->activeSelf());
    EXPECT_TRUE(gameplay->modeDelete_Erase->activeSelf());
    Eraser* eraser = Eraser::Instance();
    EXPECT_EQ(eraser->gameObject(), gameplay->modeDelete_Erase.Get());
    ASSERT_EQ(eraser->objectErasers.size(), 2u);
    EXPECT_EQ(eraser->objectErasers[0].Get(), Find("Target"));
    EXPECT_FALSE(eraser->eraserRender->enabled());
    // Off again on a Draw level.
    SetupLevel(22);
    EXPECT_FALSE(gameplay->modeDelete_onMouseEvent->activeSelf());
    EXPECT_FALSE(gameplay->modeDelete_Erase->activeSelf());
}

TEST_F(DeleteLevelTest, TheWinningStrokeStaysOnScreenUntilTheSuccessDisplay) {
    struct DebugLines {
        DebugLines() { Debug::SetDebugLines(true); }
        ~DebugLines() { Debug::SetDebugLines(false); }
    } debugLines;
    GamePlayManager* gameplay = Open(20);
    LevelManager* level = gameplay->levelManager.Get();
    ObjectEraser* target = Find("Target");
    Scribble({0, 0});
    EXPECT_TRUE(Eraser::Instance()->eraserRender->enabled());
    const int rubbed = ClearedCount(*target);
    EXPECT_GT(rubbed, 0);
    Release();
    // Judged before the brush let go: the win emptied the registry, so nothing was restored.
    EXPECT_EQ(gameplay->gameState, GameState::Success);
    EXPECT_TRUE(Eraser::Instance()->objectErasers.empty());
    EXPECT_GE(ClearedCount(*target), rubbed);
    EXPECT_FALSE(level->first->activeSelf());
    EXPECT_TRUE(level->success->activeSelf());
    EXPECT_FALSE(Eraser::Instance()->isMouseDown);
    const auto& diagnostics = Debug::DiagnosticLines();
    EXPECT_NE(std::find_if(diagnostics.begin(), diagnostics.end(),
                           [](const std::string& l) {
                               return l.starts_with("erase check: Target") &&
                                      l.ends_with("solved") && !l.ends_with("not solved");
                           }),
              diagnostics.end());
    Frames(30);
    EXPECT_EQ(gameplay->gameState, GameState::Win);
    EXPECT_FALSE(gameplay->modeDelete_onMouseEvent->activeSelf());
    // A press after the win starts nothing.
    Press({0, 0});
    EXPECT_FALSE(Eraser::Instance()->isMouseDown);
    Release();
}

TEST_F(DeleteLevelTest, ALosingStrokeIsPutBack) {
    struct Case {
        std::vector<Vector2> stars;  // rubbed in one stroke, in order
    };
    for (Case c : {Case{{}}, Case{{{0, 3}}}, Case{{{0, 0}, {0, 3}}}}) {
        SCOPED_TRACE(c.stars.size());
        Engine::ResetForTests();
        GamePlayManager* gameplay = Open(20);
        Press({2, -2});  // beside both stars
        for (Vector2 star : c.stars) {
            MoveThrough({{star.x - 1, star.y}});
            Scribble(star);  // the press inside is a move: the finger is already down
        }
        Release();
        EXPECT_EQ(gameplay->gameState, GameState::Playing);
        EXPECT_EQ(ClearedCount(*Find("Target")), 0);
        EXPECT_EQ(ClearedCount(*Find("Spare")), 0);
        EXPECT_EQ(Eraser::Instance()->objectErasers.size(), 2u);
    }
}

TEST_F(DeleteLevelTest, ARatioOutsideZeroToOneIsOneWarningAndClamped) {
    AddLevelTemplate(23, DeleteLevel(nlohmann::json::array({Picture("Low", {0, 0}, true, -1),
                                                            Picture("High", {0, 3}, false, 2)})));
    Debug::ClearLines();
    Open(23);
    EXPECT_EQ(Find("Low")->_ratio, 0);
    EXPECT_EQ(Find("High")->_ratio, 1);
    std::vector<std::string> warnings;
    for (const std::string& line : Debug::DiagnosticLines())
        if (line.find("_ratio") != std::string::npos) warnings.push_back(line);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Low': _ratio -1 is outside 0..1; using 0"), std::string::npos)
        << warnings[0];
}

TEST_F(DeleteLevelTest, EachStrokeIsJudgedAlone) {
    // The same short losing stroke twice: the release frame's step is judged with its stroke,
    // so both are judged alike and nothing is left counted for the next one.
    GamePlayManager* gameplay = Open(20);
    ObjectEraser* target = Find("Target");
    float ratios[2] = {};
    for (float& ratio : ratios) {
        Press({-0.7f, 0});
        MoveThrough({{-0.6f, 0}, {-0.5f, 0}});
        Release();
        ratio = target->lastRatio();
        EXPECT_EQ(gameplay->gameState, GameState::Playing);
        EXPECT_EQ(target->_countPixel, 0);
        EXPECT_EQ(Find("Spare")->_countPixelFail, 0);
    }
    EXPECT_GT(ratios[0], 0);
    EXPECT_FLOAT_EQ(ratios[0], ratios[1]);
    // The judge's detail is a debug line, off by default: no console line at a release.
    for (const std::string& line : Debug::Lines()) EXPECT_FALSE(line.starts_with("erase check"));
}

TEST_F(DeleteLevelTest, ALevelLeftWithoutAWinLeavesNothingRegistered) {
    GamePlayManager* gameplay = Open(20);
    Scribble({0, 3});
    Release();
    ASSERT_EQ(gameplay->gameState, GameState::Playing);
    SetupLevel(22);  // a Draw level in between, then another Delete level
    SetupLevel(21);
    Eraser* eraser = Eraser::Instance();
    ASSERT_EQ(eraser->objectErasers.size(), 1u);
    EXPECT_EQ(eraser->objectErasers[0].Get(), Find("Other"));
    Scribble({1, -1});
    Release();
    EXPECT_EQ(gameplay->gameState, GameState::Success);
}

TEST_F(DeleteLevelTest, AGrantedHintPlaysTheMarkersUntilTheNextPress) {
    GamePlayManager* gameplay = Open(20);
    auto animators = [] {
        std::vector<Animator*> all;
        for (const char* name : {"Target", "Spare"})
            all.push_back(GameObject::Find(name)->GetComponent<Animator>());
        return all;
    };
    for (Animator* a : animators()) EXPECT_FALSE(a->enabled());
    gameplay->ShowHintSuccess();
    EXPECT_TRUE(gameplay->useHint);
    EXPECT_FALSE(gameplay->btnHint->activeSelf());
    for (Animator* a : animators()) EXPECT_TRUE(a->enabled());
    Frames(5);
    Press({3, -3});
    for (Animator* a : animators()) EXPECT_FALSE(a->enabled());
    Release();
}

TEST_F(DeleteLevelTest, TheFirstDeleteLevelShowsItsTutorialWithAFreeHint) {
    AddLevelTemplate(13,
                     DeleteLevel(nlohmann::json::array({Picture("Target", {0, 0}, true, 0.4f)})));
    GamePlayManager* gameplay = Open(13, true);
    EXPECT_TRUE(gameplay->tutorial_lv13->activeSelf());
    Frames(10);
    Animator* marker = GameObject::Find("Target")->GetComponent<Animator>();
    EXPECT_TRUE(marker->enabled());
    EXPECT_EQ(PreferenceStore::GetInt("count_rewardads", 0), 1);
    Press({0, 0});
    EXPECT_FALSE(gameplay->tutorial_lv13->activeSelf());
    EXPECT_FALSE(marker->enabled());
    Release();
}

}  // namespace
