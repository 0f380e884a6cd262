/*
 * Checks the camera's conversion between screen pixels, with the origin at the top left and y
 * down, and world units with y up. The scale depends on the window height alone, so a wider window
 * shows more world rather than a larger picture. Each test sets the static Screen size and moves
 * the camera before converting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace {
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        GameObject* object = GameObject::Create("Main Camera");
        object->tag = "MainCamera";
        camera = object->AddComponent<Camera>();
    }
    void TearDown() override {
        // Screen is shared static state, so the size is put back for whichever test runs next.
        Screen::width = 1080;
        Screen::height = 1920;
        Engine::ResetForTests();
    }
    Camera* camera = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct Case {
    int width, height;
    Vector2 cameraAt;
    Vector2 screen;
    Vector2 world;
};

TEST_F(CameraTest, ScreenAndWorldPointsMatchBothWays) {
    // 19.2 world units fill the window height whatever its width.
    const std::vector<Case> cases{
        {1080, 1920, {0, 0}, {540, 960}, {0, 0}},
        {1080, 1920, {0, 0}, {0, 0}, {-5.4f, 9.6f}},
        {1080, 1920, {0, 0}, {1080, 1920}, {5.4f, -9.6f}},
        {1080, 1920, {0, 0}, {640, 760}, {1, 2}},  // 100 px per unit, y up
        {1920, 1080, {0, 0}, {960, 540}, {0, 0}},
        {1920, 1080, {0, 0}, {0, 0}, {-960 / 56.25f, 9.6f}},
        {1920, 1080, {0, 0}, {960 + 56.25f, 540 - 112.5f}, {1, 2}},
        {1080, 1920, {3, -4}, {540, 960}, {3, -4}},
        {1080, 1920, {3, -4}, {0, 0}, {-2.4f, 5.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " camera at (" << c.cameraAt.x << ", "
                     << c.cameraAt.y << ") screen (" << c.screen.x << ", " << c.screen.y << ")");
        Screen::width = c.width;
        Screen::height = c.height;
        camera->transform().localPosition = Vector3(c.cameraAt.x, c.cameraAt.y, -10);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera->WorldToScreenPoint(Vector3(c.world.x, c.world.y, 0)), c.screen);
        // A height of 1920 gives 100 pixels per unit and 1080 gives 56.25, whatever the width.
        EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), c.height / 19.2f);
    }
}

TEST_F(CameraTest, RoundTripAndViewEdges) {
    Screen::width = 1920;
    Screen::height = 1080;
    camera->transform().localPosition = Vector3(-1.5f, 2, -10);
    // The first pixel, the last one and a fractional position, which must come back without being
    // rounded to a whole pixel.
    for (Vector2 p : {Vector2{0, 0}, Vector2{1919, 1079}, Vector2{333.5f, 17}}) {
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(p)), p);
    }
    // The minimum is the bottom left in world terms, though the bottom has the largest y on
    // screen. Half the view is 960 / 56.25, about 17.07 units, by 9.6.
    ExpectNear(camera->ViewMin(), {-1.5f - 960 / 56.25f, 2 - 9.6f});
    ExpectNear(camera->ViewMax(), {-1.5f + 960 / 56.25f, 2 + 9.6f});
    EXPECT_EQ(Camera::main(), camera);
}
}  // namespace
