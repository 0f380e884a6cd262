// The window's events as the engine sees them, from synthetic SDL events on the dummy driver.
#include "platform/backend/sdl/SdlEventPump.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "unit/backend/SdlTestWindow.h"

namespace {

// Feeds hand-made events straight to the pump, without SDL's event queue. Results show up in two
// places: the returned WindowSignals and the global Input state, which is why InputFeed is reset
// before and after each test. The DummyVideo member is constructed before SetUp runs, so the
// driver is chosen by the time SDL's video starts.
class SdlEventPumpTest : public ::testing::Test {
protected:
    // Width and height differ, so scaling by the wrong side shows up.
    static constexpr int kWidth = 400, kHeight = 800;

    void SetUp() override {
        InputFeed::Reset();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("pump", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        pump.emplace(window);
    }
    // The pump was built on the window and goes first. The null check matters because gtest runs
    // TearDown even when an assertion in SetUp failed.
    void TearDown() override {
        pump.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        InputFeed::Reset();
    }

    // Starts from fresh signals each time, so what comes back stems from this event alone. The
    // pump itself keeps its state between calls, which the pause test relies on.
    WindowSignals Send(const SDL_Event& event) {
        WindowSignals signals;
        pump->Handle(event, signals);
        return signals;
    }
    // SDL_Event is a union: motion and button events keep their coordinates in different members,
    // so the type decides which one is filled.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                           Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    // SDL gives finger positions as a share of the window from 0 to 1, not in pixels.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event Plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }

    DummyVideo video;
    SDL_Window* window = nullptr;
    std::optional<SdlEventPump> pump;
};

TEST_F(SdlEventPumpTest, TheLeftButtonIsThePointerInWindowPixels) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 120, 340));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 120);
    EXPECT_EQ(Input::mousePosition().y, 340);
    // Ends the frame of the press, so the motion is checked as a button held from an earlier
    // frame.
    InputFeed::EndFrame();
    Send(Mouse(SDL_MOUSEMOTION, 150, 360));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().x, 150);
    Send(Mouse(SDL_MOUSEBUTTONUP, 160, 370));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition().y, 370);
}

TEST_F(SdlEventPumpTest, OtherButtonsAndTheTouchesMouseEchoPressNothing) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE));
    // SDL can synthesize mouse events from touches and marks them with SDL_TOUCH_MOUSEID. The
    // finger events already drive the pointer, so counting these too would handle one touch twice.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlEventPumpTest, AFingerIsThePointerAtItsShareOfTheWindow) {
    Send(Finger(SDL_FINGERDOWN, 0.5f, 0.25f));
    ASSERT_TRUE(Input::GetMouseButtonDown(0));
    // 0.5 of 400 is x = 200, and 0.25 of 800 is y = 200; the later motion to 0.75 gives x = 300.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, kWidth * 0.5f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, kHeight * 0.25f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    InputFeed::EndFrame();
    Send(Finger(SDL_FINGERMOTION, 0.75f, 0.5f));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, kWidth * 0.75f);
    Send(Finger(SDL_FINGERUP, 0.75f, 0.5f));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// Holding a key makes SDL repeat its key-down event. Back and fullscreen act on the first one
// only, so a held F11 does not flip the window to and fro.
TEST_F(SdlEventPumpTest, KeysBecomeTheBackKeyFullscreenAndEditing) {
    struct Case {
        SDL_Keycode key;
        bool repeat;
        bool back, fullscreen;
        std::string text;
    };
    constexpr bool Y = true, N = false;
    // clang-format off
    const std::vector<Case> cases{
        // key          repeat back fullscreen text
        {SDLK_ESCAPE,   N,     Y,   N,         ""},
        {SDLK_AC_BACK,  N,     Y,   N,         ""},
        {SDLK_ESCAPE,   Y,     N,   N,         ""},
        {SDLK_F11,      N,     N,   Y,         ""},
        {SDLK_F11,      Y,     N,   N,         ""},
        {SDLK_BACKSPACE, N,    N,   N,         "\b"},
        {SDLK_RETURN,   N,     N,   N,         "\n"},
        {SDLK_KP_ENTER, N,     N,   N,         "\n"},
        {SDLK_a,        N,     N,   N,         ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + (c.repeat ? " repeated" : ""));
        // Clears what the previous row left for the frame; otherwise the backspace row's text
        // would still be there when Return is checked.
        InputFeed::EndFrame();
        WindowSignals signals = Send(Key(c.key, c.repeat));
        EXPECT_EQ(Input::GetBackKeyDown(), c.back);
        EXPECT_EQ(signals.toggleFullscreen, c.fullscreen);
        EXPECT_EQ(Input::inputString(), c.text);
    }
}

TEST_F(SdlEventPumpTest, TypedTextGoesToTheFocusedField) {
    // Characters arrive as SDL_TEXTINPUT, while editing keys arrive as key presses. Both go into
    // one string in the order sent, and backspace is passed on as a character, not applied to the
    // text before it.
    SDL_Event e = Plain(SDL_TEXTINPUT);
    SDL_strlcpy(e.text.text, "ab", sizeof e.text.text);
    Send(e);
    Send(Key(SDLK_BACKSPACE));
    EXPECT_EQ(Input::inputString(), "ab\b");
}

TEST_F(SdlEventPumpTest, QuitCloseResizeAndExposeAreSignalled) {
    EXPECT_TRUE(Send(Plain(SDL_QUIT)).quit);
    EXPECT_TRUE(Send(Plain(SDL_APP_TERMINATING)).quit);
    EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_CLOSE)).quit);
    // Kept in a variable so that one event can be checked for both: a resize is signalled without
    // a quit.
    WindowSignals resized = Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_TRUE(resized.resized);
    EXPECT_FALSE(resized.quit);
    EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_EXPOSED)).exposed);
}

// The app stays paused while any cause lasts, and each change of state is reported once.
TEST_F(SdlEventPumpTest, PauseLastsWhileAnyCauseDoes) {
    // An empty pause means no change. Focus loss pauses; minimizing adds a second cause; regained
    // focus removes only the first, so the app stays paused until the window is restored.
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_FOCUS_LOST)).pause, true);
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_MINIMIZED)).pause, std::nullopt);
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED)).pause, std::nullopt);
    EXPECT_TRUE(pump->paused());
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_RESTORED)).pause, false);
    // The same with nested causes: hiding and showing the window while in the background changes
    // nothing, and only the return to the foreground resumes.
    EXPECT_EQ(Send(Plain(SDL_APP_WILLENTERBACKGROUND)).pause, true);
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_HIDDEN)).pause, std::nullopt);
    EXPECT_EQ(Send(Window(SDL_WINDOWEVENT_SHOWN)).pause, std::nullopt);
    EXPECT_EQ(Send(Plain(SDL_APP_DIDENTERFOREGROUND)).pause, false);
    EXPECT_FALSE(pump->paused());
}

}  // namespace
