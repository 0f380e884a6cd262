/*
 * Checks how raw pointer, key and text events become the per-frame state that game code polls.
 * Events go in through InputFeed, are read back through Input, and EndFrame then closes the frame,
 * dropping one-frame signals such as presses, releases and typed text. That order of feeding,
 * reading and ending matters in each test. The state is shared by the whole process, so the
 * fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace {
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset leaves the resolver installed, so it has to be removed separately or it would leak
        // into the next test.
        InputFeed::SetOverUIResolver(nullptr);
        InputFeed::Reset();
    }
    void TearDown() override {
        InputFeed::SetOverUIResolver(nullptr);
        InputFeed::Reset();
    }
};

// One frame of a running sequence. The rows share the input state, so a row's expectations depend
// on those before it and they can't be reordered freely.
struct FrameCase {
    const char* what;
    std::function<void()> events;  // fed before the frame is read
    bool down, held, up;
    int touches;
    TouchPhase phase;  // read only while touches > 0
};

TEST_F(InputTest, DownHeldUpAcrossFrames) {
    const std::vector<FrameCase> frames{
        {"press",
         [] {
             InputFeed::PointerDown({100, 200});
         },
         true, true, false, 1, TouchPhase::Began},
        {"hold still", [] {}, false, true, false, 1, TouchPhase::Stationary},
        {"drag",
         [] {
             InputFeed::PointerMove({150, 200});
         },
         false, true, false, 1, TouchPhase::Moved},
        {"repeated down while held",
         [] {
             // A second down while held is no new press: the down edge stays false, and the
             // unchanged position makes the touch stationary.
             InputFeed::PointerDown({150, 200});
         },
         false, true, false, 1, TouchPhase::Stationary},
        {"release",
         [] {
             InputFeed::PointerUp({160, 210});
         },
         false, false, true, 1, TouchPhase::Ended},
        {"idle", [] {}, false, false, false, 0, TouchPhase::Began},
        {"stray up", [] { InputFeed::PointerUp(); }, false, false, false, 0, TouchPhase::Began},
        {"hover",
         [] {
             InputFeed::PointerMove({10, 10});
         },
         false, false, false, 0, TouchPhase::Began},
        {"tap inside one frame",
         [] {
             // Both edges must survive when press and release fall in one frame, though the button
             // is not held at its end. The single touch reports Began rather than Ended.
             InputFeed::PointerDown({20, 20});
             InputFeed::PointerUp();
         },
         true, false, true, 1, TouchPhase::Began},
        {"after the tap", [] {}, false, false, false, 0, TouchPhase::Began},
    };
    for (const FrameCase& f : frames) {
        SCOPED_TRACE(f.what);
        f.events();
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
        EXPECT_EQ(Input::GetMouseButton(0), f.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
        EXPECT_FALSE(Input::GetMouseButtonDown(1));
        EXPECT_EQ(Input::touchCount(), f.touches);
        if (f.touches > 0) {
            EXPECT_EQ(Input::GetTouch(0).phase, f.phase);
        }
        // Must come after the reads, because it clears the edges and turns Began into a held
        // touch.
        InputFeed::EndFrame();
    }
    // The last release gave no position, so the pointer stays where the tap went down.
    EXPECT_EQ(Input::mousePosition(), Vector2(20, 20));
}

TEST_F(InputTest, FirstFingerOwnsThePointerUntilItLifts) {
    InputFeed::PointerDown({100, 100}, 3);
    InputFeed::PointerDown({900, 900}, 4);  // a second finger lands
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 100));
    InputFeed::EndFrame();

    // Finger 4 does not own the pointer, so neither its move nor its lift may show: the button
    // stays held at finger 3's position.
    InputFeed::PointerMove({800, 800}, 4);
    InputFeed::PointerUp({800, 800}, 4);
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_FALSE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 100));
    InputFeed::PointerMove({120, 100}, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    InputFeed::EndFrame();

    InputFeed::PointerUp({130, 100}, 3);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    // The lifted finger is still reported during the frame in which it ends. Ownership is free
    // from the next frame, where finger 4 can take it with a new press.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::mousePosition(), Vector2(130, 100));
    InputFeed::EndFrame();

    InputFeed::PointerDown({500, 500}, 4);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
}

TEST_F(InputTest, OverUIAsksTheResolverAtThePointer) {
    EXPECT_FALSE(Input::IsPointerOverUI());  // no UI layer installed
    InputFeed::SetOverUIResolver([](Vector2 screen) { return screen.y > 1700; });
    InputFeed::PointerDown({540, 1800}, 2);
    EXPECT_TRUE(Input::IsPointerOverUI());
    EXPECT_TRUE(Input::IsPointerOverUI(Input::GetTouch(0).fingerId));
    // This move names no finger, yet it shifts the pointer held by finger 2. At y 900 it is below
    // the resolver's limit of 1700.
    InputFeed::PointerMove({540, 900});
    EXPECT_FALSE(Input::IsPointerOverUI());
    InputFeed::Reset();  // the resolver belongs to the UI layer and stays
    InputFeed::PointerMove({540, 1900});
    EXPECT_TRUE(Input::IsPointerOverUI());
}

TEST_F(InputTest, BackKeyAndTextLastOneFrame) {
    InputFeed::BackKey();
    InputFeed::Text("ab");
    InputFeed::Backspace();
    InputFeed::Text("c");
    InputFeed::Return();
    EXPECT_TRUE(Input::GetBackKeyDown());
    // Typed text, backspace and return share one string in the order they arrived, with backspace
    // as \b and return as \n.
    EXPECT_EQ(Input::inputString(), "ab\bc\n");
    InputFeed::EndFrame();
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_EQ(Input::inputString(), "");
}
}  // namespace
