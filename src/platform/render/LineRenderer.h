#pragma once
#include <span>
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/render/ColorTarget.h"

// A polyline drawn as a strip of triangles. Positions are world units (or local to the object
// when useWorldSpace is off); the width and the colour blend from the start to the end along
// the line's length. Joins are mitred; numCornerVertices rounds them and numCapVertices rounds
// the ends. Disabled: invisible.
class LineRenderer final : public Component, public ColorTarget {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    float widthMultiplier = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    int sortingOrder = 0;
    bool useWorldSpace = true;
    bool loop = false;  // joins the last point back to the first
    int numCornerVertices = 0;
    int numCapVertices = 0;

    static void Reflect(TypeBuilder<LineRenderer>& t);

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin, like the engine this mirrors.
    void SetPositionCount(int count);
    // Out of range: ignored (one warning).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> points);
    void SetWidth(float width) { startWidth = endWidth = width; }

    // The tint is the start colour; setting it sets both ends.
    Color GetColor() const override { return startColor; }
    void SetColor(Color value) override { startColor = endColor = value; }

    // Points in world units, after useWorldSpace.
    std::vector<Vector2> WorldPoints() const;
};
