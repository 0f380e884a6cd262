/*
 * Outlines the logic of the current level with coloured lines. Install makes one object that
 * outlives scene loads; its Update asks CurrentLevel each frame, turns colliders, markers and
 * authored strokes into point lists, and passes them to the draw lambda. That lambda takes
 * LineRenderer children from a pool kept between frames and grows it when it runs out. Lines the
 * frame did not need are hidden at the end.
 */
#include "app/LevelOverlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/CurrentLevel.h"
#include "erase/HintObject.h"
#include "erase/ObjectEraser.h"
#include "modes/ItemSearch.h"
#include "modes/LevelManager.h"
#include "modes/LevelSolution.h"
#include "modes/Point.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/LineRenderer.h"

namespace {
constexpr int kSortingOrder = 900;  // above the level, its stroke and the glasses
constexpr float kWidth = 0.05f;
constexpr float kSnap = 1.5f;  // the drag item's pick-up and snap distance
const Color kCheckpoint{0.1f, 0.8f, 0.2f, 0.9f};
const Color kWall{0.9f, 0.1f, 0.1f, 0.9f};
const Color kSolution{0.1f, 0.4f, 1.0f, 0.9f};
const Color kVariant{0.1f, 0.8f, 0.9f, 0.8f};
const Color kWrong{1.0f, 0.55f, 0.0f, 0.8f};
const Color kTarget{0.9f, 0.1f, 0.9f, 0.9f};
const Color kToRub{1.0f, 0.85f, 0.0f, 0.9f};
const Color kToSpare{0.55f, 0.55f, 0.55f, 0.9f};
const Color kHintMarker{0.1f, 0.9f, 0.9f, 1.0f};

// Gives 32 points, 11.25 degrees apart, in the z = 0 plane. The last one stops at 348.75 degrees,
// so the caller has to draw them as a loop to close the ring.
std::vector<Vector3> Circle(Vector2 centre, float radius) {
    std::vector<Vector3> out;
    for (int i = 0; i < 32; ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 32;
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0});
    }
    return out;
}

std::vector<Vector3> Box(const BoxCollider2D& box) {
    const Transform& t = box.transform();
    Vector2 h = box.size * 0.5f;
    std::vector<Vector3> out;
    // The corners go round the edge, so a loop draws four sides and no diagonals: a 2 x 1 box
    // gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5) before offset and transform.
    for (Vector2 corner :
         {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}}) {
        Vector2 at = t.TransformPoint(box.offset + corner);
        out.push_back({at.x, at.y, 0});
    }
    return out;
}

float ScaledRadius(const CircleCollider2D& circle) {
    Vector3 s = circle.transform().lossyScale();
    // The larger axis decides, and abs keeps a mirrored object's radius positive: radius 0.5 at
    // scale (-3, 2) gives 1.5.
    return circle.radius * std::max(std::abs(s.x), std::abs(s.y));
}

Vector2 Centre(const GameObject& object) {
    Vector3 p = object.transform.position();
    return {p.x, p.y};
}
}  // namespace

void LevelOverlay::Install() {
    GameObject* root = GameObject::Create("LevelOverlay");
    // PrepareRun installs the overlay before it loads the first scene, so the object has to
    // survive that load.
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<LevelOverlay>();
}

void LevelOverlay::Update() {
    // Restarts the pool from its first line; without this, each frame would add new lines.
    used = 0;
    auto draw = [this](std::vector<Vector3> points, Color colour, bool loop) {
        if (used == lines.size()) {
            GameObject* child = GameObject::Create("OverlayLine", gameObject());
            auto* line = child->AddComponent<LineRenderer>();
            line->sortingOrder = kSortingOrder;
            line->SetWidth(kWidth);
            lines.emplace_back(line);
        }
        LineRenderer* line = lines[used++].Get();
        if (!line) return;
        // The line may have been hidden by an earlier frame that drew fewer.
        line->gameObject()->SetActive(true);
        line->loop = loop;
        line->SetColor(colour);
        line->SetPositions(points);
    };

    if (Component* level = CurrentLevel()) {
        GameObject& root = *level->gameObject();
        for (auto* box : root.GetComponentsInChildren<BoxCollider2D>()) {
            GameObject& owner = *box->gameObject();
            auto* eraser = owner.GetComponent<ObjectEraser>();
            // Wall is tested first, so a wall that also has an ObjectEraser shows as a wall; a box
            // with neither counts as a target.
            Color colour = owner.GetComponent<Wall>() ? kWall
                           : eraser                   ? (eraser->_isAccept ? kToRub : kToSpare)
                                                      : kTarget;
            draw(Box(*box), colour, true);
            if (owner.GetComponent<HintObject>())
                draw(Circle(Centre(owner), 0.2f), kHintMarker, true);
        }
        for (auto* circle : root.GetComponentsInChildren<CircleCollider2D>()) {
            GameObject& owner = *circle->gameObject();
            Color colour = owner.GetComponent<Point>()  ? kCheckpoint
                           : owner.GetComponent<Wall>() ? kWall
                                                        : kTarget;
            draw(Circle(circle->transform().TransformPoint(circle->offset), ScaledRadius(*circle)),
                 colour, true);
        }
        // An erase-mode level gives null here and skips these markers.
        if (auto* manager = level->GetComponent<LevelManager>()) {
            // Before the set-up makes markers, the authored checkpoints stand in for them.
            if (manager->listHint.empty() && manager->hint.Get())
                for (const auto& p : manager->hint.Get()->children())
                    draw(Circle(Centre(*p), 0.45f), kCheckpoint, true);
            if (GameObject* target = manager->posSuccessDrag.Get())
                draw(Circle(Centre(*target), kSnap), kTarget, true);
            if (GameObject* rest = manager->posSuccessXray.Get())
                draw(Circle(Centre(*rest), 0.1f), kTarget, true);
        }
        if (auto* solution = level->GetComponent<LevelSolution>()) {
            auto strokes = [&draw](const std::vector<SolutionStroke>& set, Color colour) {
                // One point makes no line, so such strokes are skipped; the others stay open from
                // first point to last.
                for (const SolutionStroke& s : set)
                    if (s.points.size() >= 2)
                        draw(std::vector<Vector3>(s.points.begin(), s.points.end()), colour, false);
            };
            strokes(solution->wrong, kWrong);
            strokes(solution->variants, kVariant);
            strokes(solution->strokes, kSolution);
        }
    }
    for (std::size_t i = used; i < lines.size(); ++i)
        if (LineRenderer* line = lines[i].Get()) line->gameObject()->SetActive(false);
}

RIDDLEBOX_COMPONENT(LevelOverlay);
