#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

// Records every trigger enter it is told of; an optional reaction runs inside the callback.
class TriggerRecorder final : public Component {
public:
    std::vector<Ref<Collider2D>> enters;
    std::function<void(Collider2D&)> react;

    void OnTriggerEnter2D(Collider2D& other) override {
        enters.emplace_back(&other);
        if (react) react(other);
    }
    int count() const { return static_cast<int>(enters.size()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }

    static GameObject* Spawn(const std::string& name, Vector2 at, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform.localPosition = at;
        return object;
    }
    // One frame runs exactly one 0.02 s physics step.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Frame(0.02);
    }
};
