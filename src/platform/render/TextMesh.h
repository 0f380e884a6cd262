#pragma once
#include <string>

#include "platform/assets/Reflection.h"
#include "platform/render/ColorTarget.h"
#include "platform/render/TextAnchor.h"

// Text in the world, drawn with the world renderers. fontSize is the em size in pixels at
// 100 px per unit (fontSize 50 is half a unit tall at scale 1); the anchor says which point of
// the text block sits at the object's position.
class TextMesh final : public Component, public ColorTarget {
public:
    std::string text;
    std::string font = "Fonts/DejaVuSans.ttf";
    int fontSize = 50;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 1;
    int sortingOrder = 0;

    static void Reflect(TypeBuilder<TextMesh>& t);

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
};
