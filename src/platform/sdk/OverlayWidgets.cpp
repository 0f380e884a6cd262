/*
 * Builds overlay objects under a given parent: each builder creates a named child, gives it a
 * RectTransform through Place, then adds the one component that draws.
 */
#include "platform/sdk/OverlayWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"

namespace {
void Place(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
           Vector2 position) {
    auto* rect = object.AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
}
}  // namespace

namespace OverlayWidgets {

// Returns the object, not the Image, so the caller can use it as the parent of further panels and
// labels.
GameObject* Panel(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 size, Vector2 position, Color color) {
    GameObject* object = GameObject::Create(name, &parent);
    Place(*object, anchorMin, anchorMax, size, position);
    object->AddComponent<Image>()->color = color;
    return object;
}

// Returns the Text component, so the caller can change the wording later without looking it up.
// The alignment is fixed to the centre of the rectangle; the other placement values come from the
// caller.
Text* Label(GameObject& parent, const std::string& name, const std::string& text, int fontSize,
            Vector2 anchorMin, Vector2 anchorMax, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, &parent);
    Place(*object, anchorMin, anchorMax, size, position);
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    return label;
}

}  // namespace OverlayWidgets
