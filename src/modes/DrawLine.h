#pragma once
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/assets/TemplateRef.h"
#include "platform/core/Singleton.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

// Builds the player's stroke in Draw levels: a line drawer mirrored point for point into an edge
// collider tagged "line", with a pen image following the smoothed finger.
class DrawLine final : public Singleton<DrawLine> {
public:
    Ref<Camera> camMain;
    Vector2 offset;
    float smoothMouse = 0.5f;
    Vector2 cachePos;
    Vector2 mouse;
    TemplateRef linePrefab;
    Ref<GameObject> currentLine;
    Ref<LineRenderer> lineRenderer;
    std::vector<Vector2> fingerPositions;
    Ref<EdgeCollider2D> edgeCollider;
    Ref<GameObject> Pen;
    // Feedback on a stroke that cannot win: the line turns this colour when it touches a wall,
    // and a stroke released without a win fades out in it.
    Color warningColor{0.90f, 0.22f, 0.27f, 1};
    float failFadeSeconds = 0.3f;

    static void Reflect(TypeBuilder<DrawLine>& t);

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void ResetLine();
    void CreateLine();
    void UpdateLine(Vector2 newFingerPos);
    void ChangeLine(TemplateRef obj);

private:
    void ShowWallTouch();
    void CheckFailedStroke();
    void FadeOutGhost(const std::vector<Vector2>& points);
    void TraceBeforeHint();

    Vector2 _pointer;  // this frame's pointer in world units
    Color _lineColor;  // the line template's own colour, restored at every press
    // The stroke just released, kept for one frame: the level decides on that frame whether it
    // won, and a stroke that did not is shown failing.
    std::vector<Vector2> _released;
    bool _judgeNextFrame = false;
    bool _strokeCounts = false;  // began off the interface and moved
    // The finger's path while the level 2 tutorial still waits for its free hint.
    std::vector<Vector2> _traced;
    bool _tracing = false;
};
