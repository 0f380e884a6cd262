#pragma once
#include "platform/core/GameObject.h"

// Authored references may be left empty; switching an absent object is a no-op.
inline void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}
