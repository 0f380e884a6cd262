/*
 * Gives render tests a scene to draw and a picture to compare. SetUp resets engine, input and UI
 * state, starts the headless renderer and leaves one camera; a test then adds sprites, takes a
 * picture with Frame and hands it to PixelIs or Count. Pictures count pixels from the top left
 * while world y runs up, so at 1080 x 1920 the world point (1, 2) lands on pixel (640, 760). The
 * screen size is global, so a test that changes it relies on TearDown to put it back.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/ui/UIEventSystem.h"

// A fresh scene with a black main camera, drawn headless on demand. Frames are compared with
// tolerance: colours within a few steps, areas within their outline.
class RenderTest : public ::testing::Test {
protected:
    static constexpr Color32 kBlack{0, 0, 0, 255};
    static constexpr Color32 kRed{255, 0, 0, 255};
    static constexpr Color32 kGreen{0, 255, 0, 255};
    static constexpr Color32 kBlue{0, 0, 255, 255};
    static constexpr Color32 kWhite{255, 255, 255, 255};

    void SetUp() override {
        Engine::ResetForTests();
        InputFeed::Reset();
        UIEventSystem::Instance().Reset();
        UseScreen(1080, 1920);
        RenderSystem::Install();
        // A fatal failure here leaves SetUp with camera still null; GoogleTest then skips the test
        // body but still runs TearDown.
        ASSERT_TRUE(RenderSystem::InitHeadless());
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        Engine::ResetForTests();
        InputFeed::Reset();
        UIEventSystem::Instance().Reset();
        RenderSystem::Shutdown();
        UseScreen(1080, 1920);
    }

    static void UseScreen(int width, int height) {
        Screen::width = width;
        Screen::height = height;
    }

    static std::shared_ptr<Texture2D> SolidTexture(int width, int height, Color32 color) {
        auto texture = std::make_shared<Texture2D>(width, height);
        // The cast makes the product a std::size_t instead of an int.
        std::vector<Color32> pixels(static_cast<std::size_t>(width) * height, color);
        texture->SetPixels32(pixels);
        texture->Apply();
        return texture;
    }
    static Sprite SolidSprite(int width, int height, Color32 color) {
        return Sprite::Create(SolidTexture(width, height, color));
    }

    // Without a parent, `at` is a world position; with one it is an offset from the parent. The
    // renderer is returned so that callers can still set scale, tint or masking before the first
    // Frame.
    static SpriteRenderer* AddSprite(const std::string& name, const Sprite& sprite, Vector2 at,
                                     int order = 0, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform.localPosition = at;
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->sortingOrder = order;
        return renderer;
    }

    static RenderSystem::Capture Frame() {
        auto frame = RenderSystem::CaptureFrame();
        // ASSERT macros need a void function, so a failed capture is recorded and the test goes on
        // with an empty picture.
        EXPECT_TRUE(frame.has_value());
        return frame ? *frame : RenderSystem::Capture{};
    }

    // Alpha is not compared. With the default tolerance 249 matches 255 and 248 does not.
    static bool Near(Color32 a, Color32 b, int tolerance = 6) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Pixels of that colour in [x0, x1) x [y0, y1), window pixels.
    static int Count(const RenderSystem::Capture& f, int x0, int y0, int x1, int y1, Color32 color,
                     int tolerance = 6) {
        int n = 0;
        // Clamping to the picture means a rectangle that hangs over the edge counts its inner
        // part, and one wholly outside gives 0.
        for (int y = std::max(y0, 0); y < std::min(y1, f.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, f.width); ++x)
                if (Near(f.At(x, y), color, tolerance)) ++n;
        return n;
    }
    static int CountAll(const RenderSystem::Capture& f, Color32 color, int tolerance = 6) {
        return Count(f, 0, 0, f.width, f.height, color, tolerance);
    }
    static ::testing::AssertionResult PixelIs(const RenderSystem::Capture& f, int x, int y,
                                              Color32 expected, int tolerance = 6) {
        Color32 c = f.At(x, y);
        if (Near(c, expected, tolerance)) return ::testing::AssertionSuccess();
        // A byte-sized channel would be streamed as a character, hence the int conversions.
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is (" << int(c.r) << ", " << int(c.g) << ", "
               << int(c.b) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ")";
    }

    Camera* camera = nullptr;
};
