// The brush on its own: who may start a stroke, the frames a picture needs before it clears,
// smoothing, overlapping pictures, leaving and re-entering, release (a refused stroke flashes)
// and the win test.
#include "erase/HintObject.h"
#include "platform/anim/Animator.h"
#include "unit/erase/ErasePictureFixture.h"

namespace {

// Plays the scene controller the brush asks (the erase-mode scene installs one like it).
class StubHost final : public Component, public EraserHost {
public:
    bool deleteMode = true, playing = true;
    int presses = 0;
    bool EraserDeleteMode() const override { return deleteMode; }
    bool EraserPlaying() const override { return playing; }
    void EraserPressed() override { ++presses; }
};

// The touch area: forwards a press to the brush before the brush's own frame step.
class TouchArea final : public Component {
public:
    void Update() override {
        if (Input::GetMouseButtonDown(0)) Eraser::Instance()->EventOnMouseDown();
    }
};

class EraserTest : public ErasePictureTest {
protected:
    void SetUp() override {
        ErasePictureTest::SetUp();
        GameObject::Create("Touch")->AddComponent<TouchArea>();
        GameObject* brush = GameObject::Create("Brush");
        eraser = brush->AddComponent<Eraser>();
        eraser->eraserRender = brush->AddComponent<SpriteRenderer>();
        eraser->eraserRender->SetEnabled(false);
        eraser->smoothMouse = 1;
        eraser->erSize = 10;
        host = GameObject::Create("Host")->AddComponent<StubHost>();
        eraser->SetHost(host);
        Frames(1);
    }
    static Vector2 Screen(Vector2 world) {
        return Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    }
    static void Press(Vector2 world) {
        InputFeed::PointerDown(Screen(world));
        Frames(1);
    }
    static void Move(Vector2 world) {
        InputFeed::PointerMove(Screen(world));
        Frames(1);
    }
    static void Release() {
        InputFeed::PointerUp();
        Frames(1);
    }

    Eraser* eraser = nullptr;
    StubHost* host = nullptr;
};

TEST_F(EraserTest, AStrokeStartsOnlyInDeleteModeWhilePlaying) {
    Opaque(100, 100);
    for (auto [deleteMode, playing] : {std::pair{false, true}, {true, false}, {true, true}}) {
        host->deleteMode = deleteMode;
        host->playing = playing;
        int presses = host->presses;
        Press({0, 0});
        bool starts = deleteMode && playing;
        EXPECT_EQ(eraser->isMouseDown, starts);
        EXPECT_EQ(eraser->eraserRender->enabled(), starts);
        EXPECT_EQ(host->presses, presses + starts);
        Release();
        EXPECT_FALSE(eraser->isMouseDown);
        EXPECT_FALSE(eraser->eraserRender->enabled());
    }
}

TEST_F(EraserTest, APictureClearsFromItsThirdFrameUnderTheBrush) {
    ObjectEraser* picture = Opaque(100, 100);
    Press({0, 0});  // selects the picture
    EXPECT_TRUE(eraser->checkCollisionTexture);
    EXPECT_EQ(eraser->curObjectEraser.Get(), picture);
    EXPECT_FALSE(picture->isErased);
    Move({0.1f, 0});  // fixes the segment's start
    EXPECT_TRUE(picture->isFirstLastPos);
    EXPECT_EQ(ClearedCount(*picture), 0);
    Move({0.2f, 0});  // clears
    const int cleared = ClearedCount(*picture);
    EXPECT_GT(cleared, 0);
    EXPECT_FLOAT_EQ(picture->_countPixel, static_cast<float>(cleared));
    Release();
    EXPECT_EQ(ClearedCount(*picture), 0);  // restored at release
    EXPECT_FALSE(picture->isFirstLastPos);
    EXPECT_FALSE(eraser->checkCollisionTexture);
    // A tap clears nothing at all.
    Press({0, 0});
    Release();
    EXPECT_FLOAT_EQ(picture->_countPixel, static_cast<float>(cleared));  // until judged
}

TEST_F(EraserTest, APicturePutBackFlashesRedAndATapFlashesNothing) {
    ObjectEraser* picture = Opaque(100, 100);
    SpriteRenderer& look = *picture->spriteRend;
    Press({0, 0});
    Release();  // a tap: nothing cleared, nothing to show
    EXPECT_EQ(look.color, Color::white());
    Press({0, 0});
    Move({0.1f, 0});
    Move({0.2f, 0});
    Release();
    EXPECT_EQ(ClearedCount(*picture), 0);
    EXPECT_LT(look.color.g, 0.5f) << "the refused stroke is seen: the picture flashes red";
    EXPECT_FLOAT_EQ(look.color.a, 1.f);
    Frames(30);
    EXPECT_EQ(look.color, Color::white()) << "and fades back to its own colours";
}

TEST_F(EraserTest, SmoothingIsPerFrameAndTheOffsetOnlyFollowsADrag) {
    Opaque(100, 100, {3, 3});
    eraser->smoothMouse = 0.25f;
    eraser->offset = {0, 0.5f};
    Press({0, 0});
    EXPECT_EQ(eraser->transform().position(), (Vector3{0, 0.125f, 0}));  // a quarter to +offset
    Move({2, 0});
    EXPECT_NEAR(eraser->cachePos.x, 0.5f, 1e-5);
    EXPECT_NEAR(eraser->cachePos.y, 0.125f + 0.375f * 0.25f, 1e-5);
    Release();
    eraser->smoothMouse = 0;
    Press({-1, -1});
    Move({2, 2});
    EXPECT_NEAR(eraser->transform().position().x, -1, 1e-5);
    EXPECT_NEAR(eraser->transform().position().y, -1, 1e-5);
    Release();
}

TEST_F(EraserTest, OverlappingPicturesEraseOnlyTheFirstRegistered) {
    ObjectEraser* first = Opaque(100, 100, {0, 0}, true, 0.5f, "First");
    ObjectEraser* second = Opaque(200, 100, {0.5f, 0}, true, 0.5f, "Second");
    Press({0.2f, 0});
    Move({0.2f, 0.1f});
    Move({0.2f, -0.1f});
    Move({0.25f, 0});
    EXPECT_GT(ClearedCount(*first), 0);
    EXPECT_EQ(ClearedCount(*second), 0);
    // Beyond the first picture's selection area the brush moves on to the second.
    Move({0.8f, 0});   // leaves the first
    Move({0.85f, 0});  // selects the second
    Move({0.9f, 0});
    Move({0.95f, 0});
    EXPECT_EQ(eraser->curObjectEraser.Get(), second);
    EXPECT_GT(ClearedCount(*second), 0);
    Release();
}

TEST_F(EraserTest, LeavingAPictureAndComingBackStartsANewSegment) {
    ObjectEraser* picture = Opaque(200, 100);  // x -1..1, y -0.5..0.5
    Press({-0.7f, 0});
    Move({-0.6f, 0});
    Move({-0.5f, 0});
    Move({-0.5f, 1.0f});  // above the selection area: deselected
    EXPECT_FALSE(eraser->checkCollisionTexture);
    Move({0.6f, 1.0f});
    Move({0.6f, 0});  // selected again
    Move({0.7f, 0});  // new start
    Move({0.8f, 0});
    EXPECT_TRUE(Cleared(*picture, 175, 50));  // x 0.7..0.8 rubbed
    EXPECT_TRUE(Cleared(*picture, 40, 50));
    EXPECT_FALSE(Cleared(*picture, 100, 50));  // no band across the gap
    EXPECT_FALSE(Cleared(*picture, 100, 90));
    Release();
}

TEST_F(EraserTest, CheckWinJudgesEveryPictureWithoutStopping) {
    EXPECT_FALSE(eraser->CheckWin());  // nothing registered
    ObjectEraser* erase = Opaque(100, 100, {0, 0}, true, 0.05f, "Erase");
    ObjectEraser* spare = Opaque(100, 100, {3, 0}, false, 0.05f, "Spare");
    Stroke(*spare, {0, 50}, {99, 50}, 20);  // spoils the picture to spare
    Stroke(*erase, {0, 50}, {99, 50}, 20);
    EXPECT_FALSE(eraser->CheckWin());
    EXPECT_FLOAT_EQ(erase->_countPixel, 0);  // judged although the spoiled one came first
    EXPECT_FLOAT_EQ(spare->_countPixelFail, 0);
    erase->BackDefault();
    Stroke(*erase, {0, 50}, {99, 50}, 20);
    EXPECT_TRUE(eraser->CheckWin());
    EXPECT_FALSE(eraser->CheckWin());  // counters consumed: the picture to erase now fails
    eraser->ResetEraser();
    EXPECT_TRUE(eraser->objectErasers.empty());
}

TEST_F(EraserTest, DestroyedPicturesLeaveTheRegistry) {
    ObjectEraser* gone = Opaque(100, 100, {0, 0}, true, 0.1f, "Gone");
    ObjectEraser* kept = Opaque(100, 100, {0, 0}, true, 0.1f, "Kept");
    GameObject::Destroy(gone->gameObject());
    Frames(1);
    // The walk never selects it, and the win test neither counts nor touches it.
    Press({0, 0});
    EXPECT_EQ(eraser->curObjectEraser.Get(), kept);
    ASSERT_EQ(eraser->objectErasers.size(), 1u);
    Move({0.1f, 0});
    Move({0.3f, 0.2f});
    Move({-0.3f, -0.2f});
    Move({0.3f, -0.2f});
    Release();
    EXPECT_TRUE(eraser->CheckWin());
    GameObject::Destroy(kept->gameObject());
    EXPECT_FALSE(eraser->CheckWin());
    EXPECT_TRUE(eraser->objectErasers.empty());
}

TEST_F(EraserTest, APressCancelsEveryHintShowing) {
    ObjectEraser* picture = Opaque(100, 100);
    GameObject* object = picture->gameObject();
    auto* anim = object->AddComponent<Animator>();
    anim->SetEnabled(false);
    auto* marker = object->AddComponent<HintObject>();
    picture->hintObject = marker;
    Frames(1);
    marker->CallHint();
    EXPECT_TRUE(anim->enabled());
    picture->spriteRend->color = {1, 0.8f, 0.2f, 0.7f};
    Press({2, 2});  // anywhere on the play area
    EXPECT_FALSE(anim->enabled());
    EXPECT_EQ(picture->spriteRend->color, (Color{1, 1, 1, 1}));
    // An idle marker keeps whatever tint it has; one without a sprite only stops its animator.
    picture->spriteRend->color = {1, 0, 0, 1};
    marker->CancelHint();
    EXPECT_EQ(picture->spriteRend->color, (Color{1, 0, 0, 1}));
    marker->CallHint();
    marker->spriteHint = nullptr;
    marker->CancelHint();
    EXPECT_FALSE(anim->enabled());
    EXPECT_EQ(picture->spriteRend->color, (Color{1, 0, 0, 1}));
    Release();
}

}  // namespace
