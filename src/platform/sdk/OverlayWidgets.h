#pragma once
#include <string>

#include "platform/core/Math.h"

class GameObject;
class Image;
class Text;

// Small builders for the services' overlay, in canvas pixels (y up, anchors as fractions).
namespace OverlayWidgets {
GameObject* Panel(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 size, Vector2 position, Color color);
Text* Label(GameObject& parent, const std::string& name, const std::string& text, int fontSize,
            Vector2 anchorMin, Vector2 anchorMax, Vector2 size, Vector2 position);
}  // namespace OverlayWidgets
