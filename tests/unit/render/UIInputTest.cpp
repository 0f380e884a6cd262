/*
 * Drives the UI as a player would and checks who receives each press, release and typed character.
 * Pointer and key events are queued in InputFeed, and Step runs one engine frame in which
 * components see them. The UI picks the topmost raycast target under the pointer, and a click runs
 * the button's bindings, which find an operation on a component by name. UIProbe is the usual
 * target: it logs the calls in order, so tests can compare what ran and in which sequence. On the
 * 1080 x 1920 screen canvas points and window pixels have the same scale, with y turned over.
 */
#include <filesystem>
#include <vector>

#include "../store/TempFolder.h"
#include "RenderTestScene.h"
#include "app/ScriptHooksSetup.h"
#include "platform/assets/ObjectBuilder.h"
#include "platform/assets/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneGraph.h"
#include "platform/input/Input.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/InputField.h"
#include "platform/render/ui/ModalPanel.h"
#include "platform/render/ui/PointerDownArea.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/script/ScriptHooks.h"

// Records the operations bindings call on it.
class UIProbe final : public Component {
public:
    std::vector<int> calls;  // -1 for a call without argument
    void Hit() { calls.push_back(-1); }
    void HitWith(int value) { calls.push_back(value); }
    // Bindings refer to operations by these strings, so the names here must match those given to
    // Bind and in the scene document.
    static void Reflect(TypeBuilder<UIProbe>& t) {
        t.Operation("Hit", &UIProbe::Hit).Operation("HitWith", &UIProbe::HitWith);
    }
};
RIDDLEBOX_COMPONENT(UIProbe);

namespace {
class UIInputTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        // A root object outside the canvas without a RectTransform, which makes it a plain game
        // object for the UI lookups.
        probe = GameObject::Create("Probe")->AddComponent<UIProbe>();
    }
    // A 200 x 100 rectangle centred at canvas point `at` (window point 540 + x, 960 - y).
    GameObject* AddBox(const std::string& name, Vector2 at, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent ? parent : canvas->gameObject());
        auto* rt = object->AddComponent<RectTransform>();
        rt->sizeDelta = {200, 100};
        rt->SetAnchoredPosition(at);
        return object;
    }
    Button* AddButton(const std::string& name, Vector2 at, std::vector<UIBinding> onClick = {}) {
        GameObject* object = AddBox(name, at);
        // The Image is what the pointer hits and what the button tints; tests that need neither
        // use AddBox alone.
        object->AddComponent<Image>();
        auto* button = object->AddComponent<Button>();
        button->onClick = std::move(onClick);
        return button;
    }
    // Without an argument the binding calls an operation that takes none, logged as -1; with one,
    // the value itself is logged. Needs the probe from SetUp.
    UIBinding Bind(const std::string& operation, std::optional<int> arg = std::nullopt) {
        UIBinding b;
        b.target = probe->gameObject();
        b.component = "UIProbe";
        b.operation = operation;
        b.arg = arg;
        return b;
    }
    // EndFrame comes after the frame, so a press or release fed before Step is still fresh when
    // the components update.
    static void Step() {
        Engine::Frame(0.02);
        InputFeed::EndFrame();
    }
    static void Down(Vector2 p) {
        InputFeed::PointerDown(p);
        Step();
    }
    static void Up(Vector2 p) {
        InputFeed::PointerUp(p);
        Step();
    }
    // Press and release fall in two separate frames.
    static void Tap(Vector2 p) {
        Down(p);
        Up(p);
    }
    Canvas* canvas = nullptr;
    UIProbe* probe = nullptr;
};

TEST_F(UIInputTest, ButtonClickRunsItsBindingsThenItsListeners) {
    // The release is 5 pixels off the press but still on the button, so it counts as a click.
    // Expected order: the bindings as listed, 3 and then -1, and the listener's 100 last.
    Button* button = AddButton("Hint", {0, 0}, {Bind("HitWith", 3), Bind("Hit")});
    button->AddListener([&] { probe->calls.push_back(100); });
    Down({540, 960});
    EXPECT_TRUE(probe->calls.empty()) << "a press alone does not click";
    EXPECT_TRUE(button->isPressed());
    Up({545, 955});
    EXPECT_EQ(probe->calls, (std::vector<int>{3, -1, 100}));
    EXPECT_FALSE(button->isPressed());
}

TEST_F(UIInputTest, ClickNeedsThePressAndTheReleaseOnTheButton) {
    AddButton("Next", {0, 0}, {Bind("Hit")});
    struct Case {
        const char* what;
        Vector2 down, up;
        int clicks;
    };
    // The button covers x 440 to 640 and y 910 to 1010. The edge case stays one pixel inside at
    // two opposite corners; x = 700 is clearly outside.
    const std::vector<Case> cases{
        {"inside, inside", {540, 960}, {620, 1000}, 1},
        {"inside, then off it", {540, 960}, {700, 960}, 0},
        {"off it, then inside", {700, 960}, {540, 960}, 0},
        {"on the edge", {441, 911}, {639, 1009}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one button and one probe, so earlier clicks must not be counted again.
        probe->calls.clear();
        Down(c.down);
        Up(c.up);
        EXPECT_EQ(static_cast<int>(probe->calls.size()), c.clicks);
    }
}

// What the game's modes see of the pointer while a full-screen panel (an ad card) shows.
class GamePointer final : public Component {
public:
    std::vector<std::string> seen;
    // The checks are independent, so one frame can add several entries: a press gives "down" and
    // "held" together, while a release gives "up" without "held".
    void Update() override {
        if (Input::GetMouseButtonDown()) seen.push_back("down");
        if (Input::GetMouseButton()) seen.push_back("held");
        if (Input::GetMouseButtonUp()) seen.push_back("up");
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Canceled)
            seen.push_back("canceled");
    }
};

TEST_F(UIInputTest, AModalPanelTakesEveryPressFromTheGameAndTheUIBelow) {
    auto* game = GameObject::Create("Level")->AddComponent<GamePointer>();
    AddButton("Hint", {0, 0}, {Bind("Hit")});
    GameObject* card = AddBox("Card", {0, 0});
    // Enlarges the box from AddBox to the full screen, so no point is left where the game or the
    // lower button could be hit.
    card->GetComponent<RectTransform>()->sizeDelta = {1080, 1920};
    card->AddComponent<Image>();
    Button* cardButton = card->AddComponent<Button>();
    int cardClicks = 0;
    cardButton->AddListener([&] { ++cardClicks; });
    card->AddComponent<ModalPanel>();

    // A stroke already under way when the card comes up ends there for the game.
    card->SetActive(false);
    // The card is inactive, so this press belongs to the game, which now has a stroke in progress.
    Down({100, 100});
    EXPECT_EQ(game->seen, (std::vector<std::string>{"down", "held"}));
    game->seen.clear();
    card->SetActive(true);
    InputFeed::PointerMove({120, 120});
    Step();
    // In the first frame with the card the game gets an end it never saw from the finger: the
    // button goes up and the touch is cancelled, so a mode can drop its stroke.
    EXPECT_EQ(game->seen, (std::vector<std::string>{"up", "canceled"}));
    game->seen.clear();
    // The real release stays hidden from the game. It isn't a click on the card either, because
    // the press began before the card was there; cardClicks later counts the two taps alone.
    Up({120, 120});

    Tap({540, 960});
    Tap({100, 1800});
    EXPECT_TRUE(game->seen.empty()) << ::testing::PrintToString(game->seen);
    EXPECT_TRUE(Input::IsPointerOverUI());
    EXPECT_TRUE(probe->calls.empty()) << "the button under the card never clicks";
    EXPECT_EQ(cardClicks, 2);

    card->SetActive(false);
    // One frame passes without the card before the next press, which then reaches the game as
    // usual.
    Step();
    Tap({100, 100});
    EXPECT_EQ(game->seen, (std::vector<std::string>{"down", "held", "up"}));
}

TEST_F(UIInputTest, TheTopmostRaycastTargetTakesThePointer) {
    // Under spans x 440 to 640 and Over x 490 to 690. So x = 600 lies in both and x = 460 in Under
    // alone.
    AddButton("Under", {0, 0}, {Bind("HitWith", 1)});
    Button* over = AddButton("Over", {50, 0}, {Bind("HitWith", 2)});
    Tap({600, 960});
    EXPECT_EQ(probe->calls, std::vector<int>{2}) << "the later sibling is drawn on top";
    Tap({460, 960});
    EXPECT_EQ(probe->calls, (std::vector<int>{2, 1}));

    probe->calls.clear();
    // The tap must not fall through to Under; otherwise disabling a button would trigger whatever
    // lies behind it.
    over->interactable = false;
    Tap({600, 960});
    EXPECT_TRUE(probe->calls.empty()) << "a button that is not interactable still takes the tap";

    probe->calls.clear();
    // With Over gone, Under is the only button at x = 600, and whatever is added next covers it.
    over->gameObject()->SetActive(false);
    GameObject* label = AddBox("Label", {0, 0});
    label->AddComponent<Text>()->text = "tap me";
    Tap({600, 960});
    EXPECT_EQ(probe->calls, std::vector<int>{1}) << "texts let the pointer through";
    // Blocking depends on the raycast target and not on the alpha. The blocker has no button on
    // itself or a parent, so the tap is swallowed.
    AddBox("Blocker", {0, 0})->AddComponent<Image>()->color = {0, 0, 0, 0};
    Tap({600, 960});
    EXPECT_EQ(probe->calls, std::vector<int>{1}) << "an invisible image still blocks";
}

// The star lies on top and is what the pointer hits; the click then goes up to the nearest parent
// that has a button. Without this, decorating a button with images would make it dead.
TEST_F(UIInputTest, ChildGraphicsClickTheirButton) {
    Button* button = AddButton("Rate", {0, 0}, {Bind("HitWith", 5)});
    GameObject* star = AddBox("Star", {0, 0}, button->gameObject());
    star->AddComponent<Image>();
    Tap({540, 960});
    EXPECT_EQ(probe->calls, std::vector<int>{5});
}

TEST_F(UIInputTest, PointerOverUIFollowsRaycastTargets) {
    Image* image = AddBox("Panel", {0, 0})->AddComponent<Image>();
    // No Step here: the answer is worked out from the current pointer position and scene when
    // asked, so each change below shows at once.
    InputFeed::PointerMove({540, 960});
    EXPECT_TRUE(Input::IsPointerOverUI());
    InputFeed::PointerMove({100, 100});
    EXPECT_FALSE(Input::IsPointerOverUI());
    InputFeed::PointerMove({540, 960});
    image->raycastTarget = false;
    EXPECT_FALSE(Input::IsPointerOverUI());
    image->raycastTarget = true;
    canvas->SetEnabled(false);
    EXPECT_FALSE(Input::IsPointerOverUI()) << "a disabled canvas is not there";
}

// The area has no Image. Press, hold and release take three frames, and both the binding and the
// listener run in the first one only.
TEST_F(UIInputTest, PointerDownAreaFiresOnThePressOnly) {
    GameObject* surface = AddBox("Touch", {0, 0});
    auto* area = surface->AddComponent<PointerDownArea>();
    area->onPointerDown = {Bind("HitWith", 9)};
    int listened = 0;
    area->AddListener([&] { ++listened; });
    Down({540, 960});
    EXPECT_EQ(probe->calls, std::vector<int>{9});
    EXPECT_EQ(listened, 1);
    Step();
    Up({540, 960});
    EXPECT_EQ(probe->calls.size(), 1u);
    EXPECT_TRUE(UIEventSystem::IsOverUI({540, 960})) << "it catches the pointer by itself";
}

TEST_F(UIInputTest, InputFieldTakesTypedTextWhileFocused) {
    GameObject* object = AddBox("LevelInput", {0, 0});
    object->AddComponent<Image>();
    auto* shown = AddBox("Shown", {0, 0}, object)->AddComponent<Text>();
    auto* hint = AddBox("Hint", {0, 0}, object)->AddComponent<Text>();
    // The root Image takes the tap that gives focus; one child text shows the typed text and the
    // other is the hint seen while the field is empty.
    auto* field = object->AddComponent<InputField>();
    field->textComponent = shown;
    field->placeholder = hint;
    field->contentType = InputContentType::IntegerNumber;
    field->characterLimit = 4;
    field->onEndEdit = {Bind("Hit")};

    InputFeed::Text("12");
    Step();
    EXPECT_EQ(field->text, "") << "not focused: typing goes nowhere";
    EXPECT_TRUE(hint->enabled());
    Tap({540, 960});
    EXPECT_TRUE(field->isFocused());
    // The integer type drops the letter, leaving "-42", three of the four allowed characters.
    InputFeed::Text("-4a2");
    Step();
    EXPECT_EQ(field->text, "-42");
    EXPECT_FALSE(hint->enabled());
    // Only the 7 still fits; the rest of the input is dropped and not kept for later.
    InputFeed::Text("789");
    Step();
    EXPECT_EQ(field->text, "-427") << "characterLimit";
    // Three edits in one frame are applied in the order they were fed: "-427" becomes "-4", and
    // then "-45".
    InputFeed::Backspace();
    InputFeed::Backspace();
    InputFeed::Text("5");
    Step();
    EXPECT_EQ(field->text, "-45");
    // While the field is focused a caret may follow the text, so only the beginning is compared.
    EXPECT_TRUE(shown->text.starts_with("-45"));
    InputFeed::Return();
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(shown->text, "-45") << "no caret once the edit ended";
    EXPECT_EQ(probe->calls, std::vector<int>{-1}) << "onEndEdit ran";

    Tap({540, 960});
    // The press alone ends the edit, with no release needed, and onEndEdit runs a second time.
    Down({100, 100});
    EXPECT_FALSE(field->isFocused()) << "a press elsewhere ends the edit";
    EXPECT_EQ(probe->calls.size(), 2u);
}

// The five bindings cover a target inside the document, a target created later, one without a
// component name, one whose object doesn't exist and one whose operation doesn't exist. The last
// two must not stop the others.
TEST_F(UIInputTest, BindingsLoadFromDocumentsAndReachOtherScenes) {
    nlohmann::json scene = nlohmann::json::parse(R"([
      {"name": "Menu", "components": [{"type": "Canvas"}], "children": [
        {"name": "Play", "components": [
          {"type": "RectTransform", "sizeDelta": [300, 120]},
          {"type": "Image", "color": "#3366FFFF"},
          {"type": "Button", "onClick": [
            {"target": "Menu/Play", "component": "GameObject", "operation": "SetActive", "arg": 1},
            {"target": "Services/Probe", "component": "UIProbe", "operation": "HitWith", "arg": 7},
            {"target": "Services/Probe", "operation": "Hit"},
            {"target": "Nowhere", "operation": "Hit"},
            {"target": "Services/Probe", "component": "UIProbe", "operation": "Missing"}
          ]}]}]}
    ])");
    std::vector<std::unique_ptr<GameObject>> roots;
    ASSERT_TRUE(ObjectBuilder::BuildRoots(scene, "menu.json", roots));
    for (auto& root : roots) SceneGraph::AttachBuilt(std::move(root), nullptr);
    // Created after the document is loaded, so its paths can't resolve earlier. This Probe is a
    // child of Services and distinct from the fixture's root Probe.
    GameObject* services = GameObject::Create("Services");
    GameObject::DontDestroyOnLoad(services);
    UIProbe* remote = GameObject::Create("Probe", services)->AddComponent<UIProbe>();

    Button* play = GameObject::Find("Play")->GetComponent<Button>();
    ASSERT_EQ(play->onClick.size(), 5u);
    EXPECT_TRUE(play->onClick[0].target.IsValid()) << "a path in the document resolves at load";
    EXPECT_EQ(play->onClick[1].targetPath, "Services/Probe") << "others wait for the call";
    Tap({540, 960});
    // SetActive with 1 leaves the button active, so the bindings after it still run: first 7, then
    // Hit, found by the operation name alone.
    EXPECT_EQ(remote->calls, (std::vector<int>{7, -1})) << "bad bindings are skipped";

    LoadContext ctx;
    UIBinding bad;
    // A binding without an operation is an error, and so is an unknown key: "args" instead of
    // "arg" is reported and not ignored.
    EXPECT_NE(FieldTraits<UIBinding>::Load(nlohmann::json{{"target", "A"}}, bad, ctx), "");
    EXPECT_NE(
        FieldTraits<UIBinding>::Load(nlohmann::json{{"operation", "Hit"}, {"args", 1}}, bad, ctx),
        "");
}

TEST_F(UIInputTest, ScriptHooksFindUIObjectsAndTakeScreenshots) {
    AddButton("HintButton", {100, -200});
    GameObject* hidden = AddBox("Hidden", {0, 0});
    hidden->SetActive(false);
    InstallScriptHooks();
    ScriptHooks& hooks = ScriptHooks::Get();
    ASSERT_TRUE(hooks.uiCentre);
    auto centre = hooks.uiCentre("HintButton");
    ASSERT_TRUE(centre);
    // 540 + 100 = 640 and 960 + 200 = 1160, since canvas y runs up and window y down.
    EXPECT_NEAR(centre->x, 640, 0.01f);
    EXPECT_NEAR(centre->y, 1160, 0.01f);
    EXPECT_FALSE(hooks.uiCentre("Hidden"));
    EXPECT_FALSE(hooks.uiCentre("Probe")) << "not a UI object";

    TempFolder folder;
    // Only now, after the centre checks, because their expected pixels hold for the full-size
    // screen.
    UseScreen(216, 384);
    // The "shots" folder doesn't exist yet, so the hook has to create it.
    std::filesystem::path file = folder.Path() / "shots" / "frame.png";
    ASSERT_TRUE(hooks.screenshot);
    ASSERT_TRUE(hooks.screenshot(file.string()));
    std::string error;
    auto png = Texture2D::Load(file, error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(png->width(), 216);
    EXPECT_EQ(png->height(), 384);
    // A plain file stands where a folder is needed, so neither the folder nor the picture can be
    // made and the hook returns false.
    TempFolder::Write(folder.Path() / "blocker", "a file, not a folder");
    EXPECT_FALSE(hooks.screenshot((folder.Path() / "blocker" / "x.png").string()))
        << "an unwritable path fails with a message";
}

// The button changes the colour its image is drawn with, not the image's own colour field, so
// going back to normal needs no saved value and the tint never ends up in authored data.
TEST_F(UIInputTest, PressedButtonsTintTheirGraphic) {
    Button* button = AddButton("Sound", {0, 0});
    auto* image = button->GetComponent<Image>();
    Down({540, 960});
    EXPECT_EQ(image->DrawnColor(), button->pressedColor);
    EXPECT_EQ(image->color, Color::white()) << "the authored colour is left alone";
    Up({540, 960});
    EXPECT_EQ(image->DrawnColor(), button->normalColor);
    button->interactable = false;
    // A frame passes so that the button can carry its new state over to the image.
    Step();
    EXPECT_EQ(image->DrawnColor(), button->disabledColor);
}
}  // namespace
