#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "erase/Eraser.h"
#include "erase/ObjectEraser.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

// Small erasable pictures on a fresh engine, drawn headless so that their textures live on a
// renderer and uploads are counted. Pictures are 100 px per unit, centred where they are put.
class ErasePictureTest : public ::testing::Test {
protected:
    static constexpr Color32 kOpaque{255, 255, 255, 255};

    void SetUp() override {
        Debug::SetEcho(false);
        Engine::ResetForTests();
        InputFeed::Reset();
        Screen::width = 1080;
        Screen::height = 1920;
        RenderSystem::Install();
        ASSERT_TRUE(RenderSystem::InitHeadless());
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<Camera>()->orthographicSize = 9.6f;
    }
    void TearDown() override {
        Engine::ResetForTests();
        InputFeed::Reset();
        RenderSystem::Shutdown();
        Debug::SetEcho(true);
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::Frame(0.02);
            InputFeed::EndFrame();
        }
    }

    // A w x h picture whose pixel (x, y) is fill(x, y), started (and so registered).
    static ObjectEraser* MakePicture(int w, int h, const std::function<Color32(int, int)>& fill,
                                     Vector2 at = {0, 0}, bool accept = true, float ratio = 0.5f,
                                     const char* name = "Picture") {
        auto texture = std::make_shared<Texture2D>(w, h);
        std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = fill(x, y);
        texture->SetPixels32(pixels);
        texture->Apply();
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        object->transform.SetPosition({at.x, at.y, 0});
        object->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(texture);
        object->AddComponent<BoxCollider2D>()->size = {w / 100.f, h / 100.f};
        auto* picture = object->AddComponent<ObjectEraser>();
        picture->_isAccept = accept;
        picture->_ratio = ratio;
        object->SetActive(true);
        Frames(1);
        RenderSystem::RenderFrame();  // the picture's texture now lives on the renderer
        return picture;
    }
    static ObjectEraser* Opaque(int w, int h, Vector2 at = {0, 0}, bool accept = true,
                                float ratio = 0.5f, const char* name = "Picture") {
        return MakePicture(
            w, h, [](int, int) { return kOpaque; }, at, accept, ratio, name);
    }

    // The world point in the middle of pixel (x, y) of a picture (which may lie outside it).
    static Vector2 World(const ObjectEraser& picture, float x, float y) {
        Vector3 c = picture.transform().position();
        return {c.x - picture.w / 200.f + (x + 0.5f) / 100.f,
                c.y - picture.h / 200.f + (y + 0.5f) / 100.f};
    }
    static bool Cleared(const ObjectEraser& picture, int x, int y) {
        return picture.Pixel(x, y).a == 0;
    }
    static int ClearedCount(const ObjectEraser& picture) {
        int n = 0;
        for (int y = 0; y < picture.h; ++y)
            for (int x = 0; x < picture.w; ++x) n += Cleared(picture, x, y);
        return n;
    }
    // What is drawn is the picture as it was set up.
    static bool Whole(const ObjectEraser& picture) {
        for (int y = 0; y < picture.h; ++y)
            for (int x = 0; x < picture.w; ++x)
                if (picture.Pixel(x, y) != picture.PristinePixel(x, y)) return false;
        return true;
    }
    // One brush step on a picture: the start of the segment, then the clearing step.
    static void Stroke(ObjectEraser& picture, Vector2 from, Vector2 to, int radius) {
        picture.UpdateLastPos(World(picture, from.x, from.y));
        picture.UpdateTexture(World(picture, to.x, to.y), radius);
    }
};
