/*
 * Keeps a polyline's points and turns them into flat world positions on request. Edits go straight
 * into `positions`, and WorldPoints computes its result anew at each call, so no cached copy needs
 * refreshing after a point or the object moves.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

RIDDLEBOX_COMPONENT(LineRenderer);

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    // "color" reads the start colour but writes through SetColor, so setting it replaces both ends
    // of a gradient.
    t.Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Property<Color>(
            "color", [](const LineRenderer& l) { return l.startColor; },
            [](LineRenderer& l, Color c) { l.SetColor(c); })
        .Field("sortingOrder", &LineRenderer::sortingOrder)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("numCornerVertices", &LineRenderer::numCornerVertices)
        .Field("numCapVertices", &LineRenderer::numCapVertices);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count becomes 0; cast directly, -1 would ask for an enormous vector.
    positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogWarning("LineRenderer.SetPosition: index " + std::to_string(index) +
                          " is outside the " + std::to_string(positionCount()) + " positions");
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // Gives a default Vector3 without a warning, unlike SetPosition.
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> points) {
    // `points` must not view `positions` itself, because assign may overwrite or free what it is
    // still reading.
    positions.assign(points.begin(), points.end());
}

std::vector<Vector2> LineRenderer::WorldPoints() const {
    std::vector<Vector2> out;
    out.reserve(positions.size());
    if (useWorldSpace) {
        for (const Vector3& p : positions) out.emplace_back(p.x, p.y);
        return out;
    }
    // Fetched once for all points; z is dropped before the transform applies.
    Affine2D world = transform().LocalToWorld();
    for (const Vector3& p : positions) out.push_back(world.Apply({p.x, p.y}));
    return out;
}
