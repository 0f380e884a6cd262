/*
 * Checks how sprites are found by path, cached, written to documents, copied and drawn. Each test
 * gets its own temporary folder as the whole resource search path, writes the PNGs it needs there
 * and loads them by a path without extension. Loaded sprites are remembered by path across calls,
 * so the cache is cleared on both sides of a test, or a sprite from one folder could answer for
 * another. Drawing tests use a 216 x 384 screen, where one world unit is 20 pixels.
 */
#include <filesystem>

#include "../store/TempFolder.h"
#include "RenderTestScene.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectBuilder.h"
#include "platform/assets/Reflection.h"
#include "platform/assets/Resources.h"
#include "platform/core/SceneGraph.h"

namespace {
class SpriteTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Saved before it is replaced, because TearDown restores from this copy.
        savedPath = Resources::SearchPath();
        std::filesystem::create_directories(folder.Path() / "Sprites");
        Resources::SetSearchPath({folder.Path()});
        Sprite::ClearCache();
    }
    void TearDown() override {
        Resources::SetSearchPath(savedPath);
        Sprite::ClearCache();
        RenderTest::TearDown();
    }
    // A failed ASSERT returns from this helper only; the calling test is marked failed but keeps
    // running.
    void WritePng(const std::string& relative, int w, int h, Color32 color) {
        ASSERT_TRUE(SolidTexture(w, h, color)->SavePng(folder.Path() / relative));
    }
    TempFolder folder;
    std::vector<std::filesystem::path> savedPath;
};

TEST_F(SpriteTest, LoadsAPngByResourcePath) {
    WritePng("Sprites/Hand.png", 30, 12, kGreen);
    Sprite hand = Sprite::Load("Sprites/Hand");
    ASSERT_TRUE(hand.IsValid());
    EXPECT_EQ(hand.path(), "Sprites/Hand");
    EXPECT_EQ(hand.pixelSize(), Vector2(30, 12));
    // 30 pixels at 100 pixels per unit.
    EXPECT_NEAR(hand.worldSize().x, 0.3f, 1e-6f);
    EXPECT_EQ(hand.pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(hand.texture()->GetPixel(4, 4), kGreen);
    EXPECT_TRUE(Sprite::Load("Sprites/Hand") == hand) << "one sprite per path";
}

// A sprite that failed to load is neither valid nor none: it keeps the path it was asked for, so a
// document naming a missing image doesn't lose the name.
TEST_F(SpriteTest, MissingImageKeepsItsPathAndDrawsNothing) {
    UseScreen(216, 384);
    Sprite missing = Sprite::Load("Sprites/Nowhere");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_FALSE(missing.IsNone());
    EXPECT_EQ(missing.path(), "Sprites/Nowhere");
    EXPECT_TRUE(Sprite::Load("Sprites/Nowhere") == missing) << "reported once, then remembered";
    AddSprite("Ghost", missing, {0, 0});
    // Tolerance 0 over all 82944 pixels: not even a faint placeholder may appear.
    EXPECT_EQ(CountAll(Frame(), kBlack, 0), 216 * 384);
    EXPECT_EQ(RenderSystem::lastFrame().sprites, 0);

    TempFolder::Write(folder.Path() / "Sprites/Broken.png", "not a png");
    EXPECT_FALSE(Sprite::Load("Sprites/Broken").IsValid()) << "a damaged file: no crash";
}

// Load returns an error text, empty on success. Each case goes from JSON to sprite and back and
// must give the same JSON, so loading and saving a document leaves its sprite fields unchanged.
TEST_F(SpriteTest, FieldTraitsWritePathsNullAndRunTimeSprites) {
    WritePng("Sprites/Star.png", 8, 8, kRed);
    LoadContext ctx;
    SaveContext save;
    struct Case {
        nlohmann::json json;
        bool valid;
        std::string path;
    };
    const std::vector<Case> cases{
        {"Sprites/Star", true, "Sprites/Star"},
        {nullptr, false, ""},
    };
    for (const Case& c : cases) {
        Sprite loaded;
        EXPECT_EQ(FieldTraits<Sprite>::Load(c.json, loaded, ctx), "");
        EXPECT_EQ(loaded.IsValid(), c.valid);
        EXPECT_EQ(loaded.path(), c.path);
        EXPECT_EQ(FieldTraits<Sprite>::Save(loaded, save), c.json);
    }
    // This sprite has no file to name, yet what Save writes must lead Load back to the very same
    // sprite.
    Sprite made = Sprite::Create(SolidTexture(4, 4, kBlue));
    nlohmann::json saved = FieldTraits<Sprite>::Save(made, save);
    Sprite back;
    EXPECT_EQ(FieldTraits<Sprite>::Load(saved, back, ctx), "");
    EXPECT_TRUE(back == made);
    Sprite wrong;
    EXPECT_NE(FieldTraits<Sprite>::Load(42, wrong, ctx), "");
}

TEST_F(SpriteTest, CopiesOfObjectsKeepSpritesMadeAtRunTime) {
    UseScreen(216, 384);
    SpriteRenderer* original =
        AddSprite("Picture", Sprite::Create(SolidTexture(100, 100, kBlue)), {-2, 0});
    original->sortingOrder = 4;
    GameObject* copy = Instantiate(*original->gameObject());
    // The copy starts where the original stands; moved apart, both can be checked. At 20 pixels
    // per unit, x = -2 and x = 2 fall on 108 - 40 = 68 and 108 + 40 = 148.
    copy->transform.localPosition = {2, 0};
    auto* copied = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->sprite == original->sprite);
    EXPECT_EQ(copied->sortingOrder, 4);
    RenderSystem::Capture f = Frame();
    EXPECT_TRUE(PixelIs(f, 68, 192, kBlue));
    EXPECT_TRUE(PixelIs(f, 148, 192, kBlue));
}

TEST_F(SpriteTest, SceneDocumentsNameSpritesByPath) {
    WritePng("Sprites/Dot.png", 20, 20, kGreen);
    UseScreen(216, 384);
    nlohmann::json doc = nlohmann::json::parse(R"({
        "name": "Dot", "position": [1, 0],
        "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Dot",
                        "color": "#FF0000FF", "sortingOrder": 2, "maskInteraction": "None"}]
    })");
    auto built = ObjectBuilder::Build(doc, "test.json");
    ASSERT_TRUE(built);
    GameObject* dot = SceneGraph::AttachBuilt(std::move(built), nullptr);
    auto* renderer = dot->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(renderer->sprite.IsValid());
    EXPECT_EQ(renderer->sortingOrder, 2);
    // Green tinted red: black.
    EXPECT_TRUE(PixelIs(Frame(), 128, 192, kBlack));
    // The tinted dot is as black as the background, so the pixel alone can't tell whether it was
    // drawn; the sprite count of that same frame can.
    EXPECT_EQ(RenderSystem::lastFrame().sprites, 1);
}
}  // namespace
