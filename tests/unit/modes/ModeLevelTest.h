/*
 * SearchLevel, XrayLevel and DragLevel return a JSON object tree whose root carries a LevelManager
 * component. That component refers to its children by name or path, so a reference and the child
 * it names must change together. Open registers such a tree as a level template, makes it the
 * current level in the preferences, and only then opens the scene, which has to find both in
 * place. Gameplay can be used once the scene is open; tests then advance time with RunUntil and
 * compare points with EXPECT_NEAR2.
 */
#pragma once
// Levels of the glass and drag modes built by the tests themselves, played in the real gameplay
// scene through the real pointer.
#include "modes/LevelManager.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "unit/game/GameFlowTest.h"

class ModeLevelTest : public GameFlowTest {
protected:
    static constexpr int kLevel = 20;

    static nlohmann::json Sprite(int order, const char* mask = nullptr) {
        nlohmann::json s = {{"type", "SpriteRenderer"}, {"sortingOrder", order}};
        if (mask) s["maskInteraction"] = mask;
        return s;
    }
    // Search and x-ray levels share this item. Order 3 draws it below their covers at order 5, and
    // being a trigger its circle reports an overlap without pushing anything away.
    static nlohmann::json Hidden(const std::string& name, Vector2 at) {
        return {{"name", name},
                {"tag", "ObjectSearch"},
                {"position", {at.x, at.y}},
                {"components",
                 {Sprite(3),
                  {{"type", "CircleCollider2D"}, {"radius", 0.35}, {"isTrigger", true}},
                  {{"type", "ItemSearch"}}}}};
    }
    // Both arguments are copies, so the caller's JSON stays unchanged. The keys set here replace
    // any the caller gave, and the added child is the one iconSuccess names.
    static nlohmann::json Root(nlohmann::json manager, nlohmann::json children) {
        manager["type"] = "LevelManager";
        manager["typeEmoji"] = "Like";
        manager["textQuest"] = "Test quest";
        manager["iconSuccess"] = "IconSuccess";
        children.push_back({{"name", "IconSuccess"}});
        return {{"name", "TestLevel"}, {"components", {manager}}, {"children", children}};
    }
    static nlohmann::json SearchLevel(const std::vector<Vector2>& items, int slots) {
        // Explicit arrays keep an empty item list or zero slots as an empty array; a default value
        // would stay null until the first push_back.
        nlohmann::json list = nlohmann::json::array(), children = nlohmann::json::array();
        nlohmann::json itemObjects = nlohmann::json::array(), slotObjects = nlohmann::json::array();
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string name = "Item" + std::to_string(i + 1);
            itemObjects.push_back(Hidden(name, items[i]));
            list.push_back("Items/" + name);
        }
        // All slots start on the same spot; spreading them out is the level's work, which the
        // tests check.
        for (int i = 0; i < slots; ++i)
            slotObjects.push_back({{"name", "Slot" + std::to_string(i + 1)}, {"position", {0, 0}}});
        children.push_back({{"name", "Items"}, {"children", itemObjects}});
        children.push_back({{"name", "Cover"}, {"components", {Sprite(5)}}});
        children.push_back(
            {{"name", "Destination"}, {"position", {0, -4.75}}, {"children", slotObjects}});
        return Root({{"mode", "Search"},
                     {"listObjectItem", list},
                     {"listObjectRemove", {"Cover"}},
                     {"Destination", "Destination"}},
                    children);
    }
    // The covers are drawn only outside a sprite mask, which is how the glass can uncover the
    // target. Give successAt a value other than target to make the final travel of the glass
    // measurable.
    static nlohmann::json XrayLevel(Vector2 target, Vector2 successAt) {
        return Root({{"mode", "Xray"},
                     {"first", "First"},
                     {"success", "Success"},
                     {"itemXray", "Target"},
                     {"listObjectRemove_Xray", {"Cover1", "Cover2"}},
                     {"posSuccessXray", "PosSuccessXray"}},
                    {{{"name", "First"}, {"components", {Sprite(1)}}},
                     {{"name", "Success"}, {"active", false}, {"components", {Sprite(1)}}},
                     Hidden("Target", target),
                     {{"name", "Cover1"}, {"components", {Sprite(5, "VisibleOutsideMask")}}},
                     {{"name", "Cover2"}, {"components", {Sprite(5, "VisibleOutsideMask")}}},
                     {{"name", "PosSuccessXray"}, {"position", {successAt.x, successAt.y}}}});
    }
    static nlohmann::json DragLevel(Vector2 item, Vector2 target) {
        return Root({{"mode", "Drag"},
                     {"first", "First"},
                     {"success", "Success"},
                     {"itemDrag", "Item"},
                     {"posSuccessDrag", "Target"}},
                    {{{"name", "First"}, {"components", {Sprite(1)}}},
                     {{"name", "Success"}, {"active", false}, {"components", {Sprite(1)}}},
                     {{"name", "Item"},
                      {"position", {item.x, item.y}},
                      {"components", {Sprite(4), {{"type", "ItemDrag"}, {"smoothFollow", 0.25}}}}},
                     {{"name", "Target"}, {"position", {target.x, target.y}}}});
    }

    // Opens the gameplay scene on the test's own level, past every first-time tutorial.
    LevelManager* Open(const nlohmann::json& level, bool tutorials = false) {
        RenderSystem::Install();  // answers whether the pointer is over the user interface
        AddLevelTemplate(kLevel, level);
        PreferenceStore::SetInt("CurrentLevel", kLevel);
        // A stored 1 marks a tutorial as seen. With tutorials set to true the flags are left as
        // they are, not cleared.
        if (!tutorials)
            for (const char* flag : {"FirstTutLv7", "FirstTutLv8", "FirstTutLv13", "FIRSTTUT_Drag"})
                PreferenceStore::SetInt(flag, 1);
        OpenGameplay([](GameManager& g) { g.maxLevel = 400; });
        return GamePlayManager::Instance()->levelManager.Get();
    }

    // Frames until `seconds` of game time have passed since `from`.
    static void RunUntil(double from, double seconds) {
        while (Time::time < from + seconds - 1e-6) Frames(1);
    }
    // World position, since slots hang under Destination: a slot at local (-2, 0) is at (-2,
    // -4.75), which is where its item must land.
    static Vector2 At(const Ref<GameObject>& object) { return object->transform.position(); }
    static GamePlayManager& Gameplay() { return *GamePlayManager::Instance(); }
};

// The copies make each argument run once even though both coordinates are read, and the do-while
// lets the macro stand as one statement after an if or a for.
#define EXPECT_NEAR2(a, b)              \
    do {                                \
        Vector2 a_ = (a), b_ = (b);     \
        EXPECT_NEAR(a_.x, b_.x, 1e-3f); \
        EXPECT_NEAR(a_.y, b_.y, 1e-3f); \
    } while (0)
