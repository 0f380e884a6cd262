#pragma once
#include <memory>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/Scene.h"

class GameObject;

// Copies a loaded template under parent (a root of the active scene when null). References are
// resolved before Awake, which runs (with OnEnable) at once when the copy is active.
GameObject* Instantiate(const Template& original, GameObject* parent = nullptr);
// Copies a live object and its components through their reflected fields. References inside the
// copied subtree point at the copy; references outside it keep their target.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

// Makes the scene manager load scenes from assets/scenes/NAME.json.
void InstallSceneFiles();
