// The gameplay scene's layout over the shipped levels: nothing the player needs is covered.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "modes/LevelManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/UILayout.h"
#include "unit/game/GameFlowTest.h"

namespace {

// Item slots live in world space and interface nodes in canvas space, so both are turned into
// window boxes before they are compared. Slots go through the main camera and named nodes through
// UILayout, and both end in BoxOf. A test round starts a fresh engine, stores the level or window
// size, opens the gameplay scene and measures last, because the boxes describe the scene as it
// stands at that moment.
struct Box {
    float xMin, yMin, xMax, yMax;
    // The comparisons are strict, so boxes that merely share an edge do not overlap: x 0..10 and x
    // 10..20 are apart.
    bool Overlaps(const Box& o) const {
        return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax;
    }
};

template <typename Points>
Box BoxOf(const Points& points) {
    // Starts inside out so that the first point replaces all four sides. With no points it stays
    // inverted and overlaps nothing.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vector2 p : points) {
        box.xMin = std::min(box.xMin, p.x);
        box.yMin = std::min(box.yMin, p.y);
        box.xMax = std::max(box.xMax, p.x);
        box.yMax = std::max(box.yMax, p.y);
    }
    return box;
}

class LayoutTest : public GameFlowTest {
protected:
    // Window boxes of the item slots of the level on screen.
    static std::vector<Box> Slots() {
        std::vector<Box> slots;
        GamePlayManager* gameplay = GamePlayManager::Instance();
        Camera* camera = Camera::main();
        LevelManager* level = gameplay->levelManager.Get();
        // The empty result is what the caller's ASSERT_FALSE catches; without that check the
        // overlap loop would pass with nothing compared.
        if (!level || !level->Destination || !camera) return slots;
        for (SpriteRenderer* slot : level->Destination->GetComponentsInChildren<SpriteRenderer>()) {
            Vector2 world[4];
            slot->GetWorldCorners(world);
            std::vector<Vector2> screen;
            for (Vector2 w : world) screen.push_back(camera->WorldToScreenPoint({w.x, w.y, 0}));
            slots.push_back(BoxOf(screen));
        }
        return slots;
    }
    static Box UIBox(const char* name) {
        GameObject* object = GameObject::Find(name);
        // A missing object or an unresolved node becomes a zero-size box at the window's origin.
        auto node = object ? UILayout::Resolve(*object) : std::nullopt;
        return node ? BoxOf(node->ScreenCorners()) : Box{0, 0, 0, 0};
    }
};

TEST_F(LayoutTest, NeitherNextNorTheGlassTutorialCoversTheItemSlots) {
    for (int number : {7, 11}) {
        SCOPED_TRACE(number);
        FreshEngine();
        PreferenceStore::SetInt("CurrentLevel", number);
        OpenGameplay();
        GamePlayManager* gameplay = GamePlayManager::Instance();
        // Both are switched on by hand, so they are measured together whatever the level itself
        // would show.
        gameplay->btnNext->SetActive(true);
        gameplay->tutorial_lv7->SetActive(true);
        const std::vector<Box> slots = Slots();
        ASSERT_FALSE(slots.empty());
        for (const char* name : {"NextButton", "TutorialLv7"}) {
            const Box ui = UIBox(name);
            for (const Box& slot : slots)
                EXPECT_FALSE(ui.Overlaps(slot))
                    << name << " y " << ui.yMin << ".." << ui.yMax << " over a slot at y "
                    << slot.yMin << ".." << slot.yMax;
        }
    }
}

TEST_F(LayoutTest, TheTopBarReachesTheTopEdgeAndTheQuestItsWidthAtEveryWindowSize) {
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{720, 1280}, std::pair{1440, 2560},
                                 std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        FreshEngine();
        // The size has to be in place before the scene opens and the boxes are taken.
        Screen::width = width;
        Screen::height = height;
        OpenGameplay();
        const Box bar = UIBox("TopBack");
        EXPECT_LE(bar.yMin, 0.5f);
        EXPECT_GT(bar.yMax, 100.f);
        // The quest line spans the bar, less a margin, however wide the window is.
        const Box quest = UIBox("TextQuest");
        const float scale = UILayout::Resolve(*GameObject::Find("TextQuest"))->canvasScale;
        // The margin is 80 canvas units, so it shrinks with the canvas: at a scale of 0.5 it is 40
        // pixels. Two pixels of difference are tolerated.
        EXPECT_NEAR(quest.xMax - quest.xMin, bar.xMax - bar.xMin - 80 * scale, 2);
    }
}

}  // namespace
