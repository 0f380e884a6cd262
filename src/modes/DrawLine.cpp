/*
 * Turns finger movement into a drawn stroke with a collider, and shows a failed stroke as a fading
 * copy. One line object is reused: a press shows it through CreateLine, movement extends it
 * through UpdateLine, and release hides it and cuts it back to two points. The released points are
 * kept for one frame, so CheckFailedStroke can see whether the level was won. While the tutorial
 * waits for its hint, TraceBeforeHint takes over and only records a path for the fade.
 */
#include "modes/DrawLine.h"

#include "game/GameManager.h"
#include "game/GamePlayManager.h"
#include "modes/LevelManager.h"
#include "platform/anim/TweenShortcuts.h"
#include "platform/assets/Instantiate.h"
#include "platform/input/Input.h"

RIDDLEBOX_COMPONENT(DrawLine);

void DrawLine::Reflect(TypeBuilder<DrawLine>& t) {
    t.Field("camMain", &DrawLine::camMain)
        .Field("offset", &DrawLine::offset)
        .Field("smoothMouse", &DrawLine::smoothMouse)
        .Field("cachePos", &DrawLine::cachePos)
        .Field("mouse", &DrawLine::mouse)
        .Field("linePrefab", &DrawLine::linePrefab)
        .Field("currentLine", &DrawLine::currentLine)
        .Field("lineRenderer", &DrawLine::lineRenderer)
        .Field("fingerPositions", &DrawLine::fingerPositions)
        .Field("edgeCollider", &DrawLine::edgeCollider)
        .Field("Pen", &DrawLine::Pen)
        .Field("warningColor", &DrawLine::warningColor)
        .Field("failFadeSeconds", &DrawLine::failFadeSeconds);
    t.Operation("ResetLine", &DrawLine::ResetLine);
}

void DrawLine::Start() {
    camMain = Camera::main();
    ResetLine();
    if (Pen) cachePos = Pen->transform.position();
}

void DrawLine::OnEnable() {
    // The first activation is covered by Start; later ones follow a level of another mode.
    if (started()) ResetLine();
}

// Makes the new line before removing the old one, so a missing or failed template leaves the old
// line in use. The new line stays hidden until a press.
void DrawLine::ResetLine() {
    const Template* prefab = linePrefab.Get();
    if (!prefab) return;
    GameObject* line = Instantiate(*prefab, nullptr);
    if (!line) return;
    line->SetActive(false);
    // One line per stroke builder: the one made before (an earlier activation) goes.
    if (GameObject* previous = currentLine.Get()) GameObject::Destroy(previous);
    currentLine = line;
    lineRenderer = line->GetComponent<LineRenderer>();
    edgeCollider = line->GetComponent<EdgeCollider2D>();
    // Taken from the fresh line, before ShowWallTouch can have coloured it; CreateLine restores
    // this colour for each stroke.
    if (LineRenderer* lr = lineRenderer.Get()) _lineColor = lr->GetColor();
}

void DrawLine::ChangeLine(TemplateRef obj) {
    linePrefab = std::move(obj);
    ResetLine();
}

void DrawLine::Update() {
    GamePlayManager* gameplay = GamePlayManager::Instance();
    // Comes before the mode and tutorial checks, so a stroke released last frame is still judged
    // if either has changed.
    if (_judgeNextFrame) CheckFailedStroke();
    if (gameplay->gameMode != GameMode::Draw) return;
    if (gameplay->showTutLv2) {
        TraceBeforeHint();
        return;
    }
    if (!camMain) camMain = Camera::main();
    if (!camMain) return;
    Vector3 world = camMain->ScreenToWorldPoint(Input::mousePosition());
    _pointer = {world.x, world.y};

    if (Input::GetMouseButtonDown(0) && gameplay->gameState == GameState::Playing) {
        CreateLine();
        // A press that began over the UI may still draw, but its release is not judged as a try.
        _strokeCounts = !Input::IsPointerOverUI();
    }
    if (Input::GetMouseButton(0)) {
        // The stroke trails the finger by a share per frame: with smoothMouse at 0.5, a pointer
        // resting at 1 is followed from 0 to 0.5, then 0.75.
        mouse = Vector2::Lerp(cachePos, _pointer, Mathf::Clamp01(smoothMouse));
        if (Pen) Pen->transform.SetPosition(Vector3(mouse + offset));
        cachePos = mouse;
        // Points closer than 0.1 to the last one are skipped, so a resting finger does not
        // lengthen the line.
        if (!fingerPositions.empty() && Vector2::Distance(mouse, fingerPositions.back()) > 0.1f)
            UpdateLine(mouse);
        ShowWallTouch();
    }
    if (Input::GetMouseButtonUp(0)) {
        // A press on a button or a tap that drew nothing is no try.
        if (currentLine && currentLine->activeSelf() && _strokeCounts &&
            fingerPositions.size() > 2) {
            // Copied now because fingerPositions is reset just below, before the judging in the
            // next frame.
            _released = fingerPositions;
            _judgeNextFrame = true;
        }
        fingerPositions.assign(2, _pointer);
        if (LineRenderer* lr = lineRenderer.Get()) {
            lr->SetPositionCount(2);
            lr->SetPosition(0, _pointer);
            lr->SetPosition(1, _pointer);
        }
        if (currentLine) currentLine->SetActive(false);
        if (Pen) Pen->SetActive(false);
    }
}

// Drawing waits for the tutorial's free hint, but a finger moved meanwhile still sees its path
// fade as a failed stroke's does: the first try must not feel like dead input.
void DrawLine::TraceBeforeHint() {
    if (!camMain) camMain = Camera::main();
    if (!camMain) return;
    Vector3 world = camMain->ScreenToWorldPoint(Input::mousePosition());
    Vector2 p{world.x, world.y};
    if (Input::GetMouseButtonDown(0)) {
        // A press that starts on the UI, such as on a button, leaves no trace.
        _traced.clear();
        _tracing = !Input::IsPointerOverUI();
    }
    if (_tracing && Input::GetMouseButton(0) &&
        (_traced.empty() || Vector2::Distance(p, _traced.back()) > 0.1f))
        _traced.push_back(p);
    if (Input::GetMouseButtonUp(0)) {
        // Needs at least three points, each more than 0.1 from the one before, so a tap fades
        // nothing. No failure sound is played here.
        if (_tracing && _traced.size() > 2) FadeOutGhost(_traced);
        _tracing = false;
        _traced.clear();
    }
}

void DrawLine::CreateLine() {
    Vector2 p = _pointer;
    if (currentLine) currentLine->SetActive(true);
    // Two equal points give the line and the edge collider a valid start. It is also why a stroke
    // needs more than two points to count: the third is the first real movement.
    fingerPositions.assign(2, p);
    if (LineRenderer* lr = lineRenderer.Get()) {
        lr->SetColor(_lineColor);
        lr->SetPosition(0, p);
        lr->SetPosition(1, p);
    }
    if (EdgeCollider2D* edge = edgeCollider.Get()) edge->SetPoints(fingerPositions);
    if (Pen) {
        Pen->SetActive(true);
        Pen->transform.SetPosition(Vector3(p));
    }
    cachePos = p;
}

// The point list, the drawn line and the collider grow together; the collider is given the whole
// list again each time.
void DrawLine::UpdateLine(Vector2 newFingerPos) {
    fingerPositions.push_back(newFingerPos);
    if (LineRenderer* lr = lineRenderer.Get()) {
        lr->SetPositionCount(lr->positionCount() + 1);
        lr->SetPosition(lr->positionCount() - 1, newFingerPos);
    }
    if (EdgeCollider2D* edge = edgeCollider.Get()) edge->SetPoints(fingerPositions);
}

// Once a wall is touched the warning colour stays for the rest of the stroke, since only
// CreateLine sets the normal colour back.
void DrawLine::ShowWallTouch() {
    LevelManager* level = GamePlayManager::Instance()->levelManager.Get();
    LineRenderer* lr = lineRenderer.Get();
    if (level && lr && level->collisionWall && currentLine && currentLine->activeSelf())
        lr->SetColor(warningColor);
}

// The flag is cleared first, so each release is judged once, whatever the outcome.
void DrawLine::CheckFailedStroke() {
    _judgeNextFrame = false;
    // The level judged the release on that frame: still playing means the stroke did not win.
    if (GamePlayManager::Instance()->gameState != GameState::Playing) return;
    GameManager::Instance()->PlaySoundOutLevel();
    FadeOutGhost(_released);
}

// Takes width, caps and sorting from the current line, which works while that line is hidden. The
// points are copied into the ghost, so the caller may clear its list right away, as
// TraceBeforeHint does.
void DrawLine::FadeOutGhost(const std::vector<Vector2>& points) {
    const LineRenderer* look = lineRenderer.Get();
    if (!look || points.size() < 2) return;
    // A copy of the drawing only, without the collider: it must not touch checkpoints or walls.
    GameObject* ghost = GameObject::Create("StrokeGhost");
    auto* lr = ghost->AddComponent<LineRenderer>();
    lr->startWidth = look->startWidth;
    lr->endWidth = look->endWidth;
    lr->widthMultiplier = look->widthMultiplier;
    lr->sortingOrder = look->sortingOrder;
    lr->numCornerVertices = look->numCornerVertices;
    lr->numCapVertices = look->numCapVertices;
    std::vector<Vector3> at(points.begin(), points.end());
    lr->SetPositions(at);
    lr->SetColor(warningColor);
    // The ghost may be gone before the fade ends, so the callback tests a Ref before destroying
    // it.
    Ref<GameObject> self(ghost);
    DOFade(*lr, 0, failFadeSeconds).OnComplete([self] {
        if (GameObject* done = self.Get()) GameObject::Destroy(done);
    });
}
