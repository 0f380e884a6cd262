/*
 * Draws one frame of the world by gathering, sorting and drawing. Collect walks the live objects
 * of the loaded scenes into a list of drawable components and a list of masks; Draw sorts the
 * first by order and hands its items to the painter or, for masked sprites, to the compositor in
 * runs. They share one world-to-screen map computed at the start of the pass. Line meshes and
 * particle sprites outlive the pass in function-local statics, and a pass counter tells which
 * meshes have gone out of use. The statics carry no lock, so passes must not overlap.
 */
#include "platform/render/WorldPass.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineMesh.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/detail/MaskCompositor.h"
#include "platform/render/detail/Painter.h"
#include "platform/render/detail/RenderDevice.h"

namespace {
enum class Kind { Sprite, Line, Text, Particles };

struct Item {
    int order;
    Kind kind;
    Component* component;
};

struct Collected {
    std::vector<Item> items;
    std::vector<SpriteMask*> masks;
};

// Walks depth first, parent before children, which is the order the later sort keeps for ties. An
// inactive or destroyed object takes its whole subtree with it, while a disabled component hides
// only itself.
void Collect(const GameObject& object, Collected& out) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    for (auto& owned : object.components()) {
        Component* c = owned.get();
        if (c->IsDestroyed() || !c->enabled()) continue;
        // Compares the exact type, which makes the static_casts below valid. A class derived from
        // one of these matches no branch and is not drawn.
        const std::type_info& type = typeid(*c);
        if (type == typeid(SpriteRenderer)) {
            auto* r = static_cast<SpriteRenderer*>(c);
            // A renderer without a picture stays out of the list, so it also cannot split a run of
            // masked sprites.
            if (r->sprite) out.items.push_back({r->sortingOrder, Kind::Sprite, c});
        } else if (type == typeid(LineRenderer)) {
            out.items.push_back({static_cast<LineRenderer*>(c)->sortingOrder, Kind::Line, c});
        } else if (type == typeid(TextMesh)) {
            out.items.push_back({static_cast<TextMesh*>(c)->sortingOrder, Kind::Text, c});
        } else if (type == typeid(ParticleSystem)) {
            auto* ps = static_cast<ParticleSystem*>(c);
            if (!ps->particles().empty())
                out.items.push_back({ps->sortingOrder, Kind::Particles, c});
        } else if (type == typeid(SpriteMask)) {
            auto* mask = static_cast<SpriteMask*>(c);
            if (mask->sprite) out.masks.push_back(mask);
        }
    }
    for (auto& child : object.children()) Collect(*child, out);
}

// Clamps before scaling so that values outside 0 to 1 cannot wrap in the byte: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
SDL_Color ToSdl(Color c) {
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// One mesh per line, so each rebuilds only what changed; a mesh whose line was not drawn in
// the last frame is dropped (faded strokes come and go, each thousands of points long).
struct KeptMesh {
    LineMesh mesh;
    std::vector<SDL_Vertex> vertices;  // the mesh's, in window pixels
    Affine2D toScreen;                 // the map they were made with
    Painter::PieceMemo pieces;
    // PassNumber() of the latest pass that drew the line; the sweep at the end of Draw compares
    // it.
    std::uint64_t drawn = 0;
};
// The key serves only as an address. The sweep does not follow it, so the line may already be gone
// by then.
std::unordered_map<const LineRenderer*, KeptMesh>& LineMeshes() {
    static std::unordered_map<const LineRenderer*, KeptMesh> meshes;
    return meshes;
}
std::uint64_t& PassNumber() {
    static std::uint64_t pass = 0;
    return pass;
}

void DrawLine(Painter& painter, const LineRenderer& line, const Affine2D& worldToScreen) {
    KeptMesh& kept = LineMeshes()[&line];
    kept.drawn = PassNumber();
    LineMesh& mesh = kept.mesh;
    LineMesh::Style style;
    style.startWidth = line.startWidth * line.widthMultiplier;
    style.endWidth = line.endWidth * line.widthMultiplier;
    style.startColor = line.startColor;
    style.endColor = line.endColor;
    style.cornerVertices = line.numCornerVertices;
    style.capVertices = line.numCapVertices;
    style.loop = line.loop;
    mesh.Build(line.WorldPoints(), style);
    // Only the vertices the mesh rebuilt are mapped again, unless the map itself moved.
    std::vector<SDL_Vertex>& vertices = kept.vertices;
    // Index of the first vertex to map again. With 1000 vertices of which 990 are unchanged, only
    // the last 10 are mapped; if the camera moved, all are. This must be worked out before
    // toScreen is overwritten and vertices is resized, because both still describe the previous
    // drawing here.
    const std::size_t from =
        kept.toScreen == worldToScreen ? std::min(mesh.unchangedVertices, vertices.size()) : 0;
    kept.toScreen = worldToScreen;
    vertices.resize(mesh.vertices.size());
    // Starts with the first remapped vertex's colour, so the loop converts a colour only where it
    // differs from the vertex before.
    Color last = from < vertices.size() ? mesh.vertices[from].color : Color{};
    SDL_Color lastSdl = ToSdl(last);
    for (std::size_t i = from; i < vertices.size(); ++i) {
        const LineMesh::Vertex& v = mesh.vertices[i];
        Vector2 s = worldToScreen.Apply(v.position);
        if (!(v.color == last)) {
            last = v.color;
            lastSdl = ToSdl(last);
        }
        vertices[i] = {{s.x, s.y}, lastSdl, {0, 0}};
    }
    // After a camera move, from is 0 even if the mesh kept its shape, so the memo learns that the
    // vertices moved while the indices may have stayed.
    kept.pieces.Changed(from, mesh.unchangedIndices);
    painter.DrawTriangles(kept.pieces, vertices, mesh.indices, mesh.sections);
}

void DrawTextMesh(Painter& painter, const TextMesh& text, const Affine2D& worldToScreen,
                  float pixelsPerUnit) {
    if (text.text.empty() || text.fontSize <= 0) return;
    float emWorld = text.fontSize / Sprite::kPixelsPerUnit;
    // Glyphs come in whole pixel sizes, and worldPerLayout makes up for the rounding. An em of 0.5
    // units at 50.6 pixels per unit is 25.3 pixels, rounded to 25; each layout pixel then spans
    // 0.02 units, so the text still covers 25.3 pixels. The object's own scale enters only through
    // toScreen, not the glyph size.
    int pixels = static_cast<int>(std::lround(emWorld * pixelsPerUnit));
    // Text below half a pixel rounds to 0 and is dropped, which also keeps the division below from
    // dividing by zero.
    if (pixels < 1) return;
    float worldPerLayout = emWorld / static_cast<float>(pixels);
    TextRequest request;
    request.text = text.text;
    request.font = text.font;
    request.pixelSize = pixels;
    request.color = text.color;
    request.anchor = text.anchor;
    request.lineSpacing = text.lineSpacing;
    request.toScreen = worldToScreen * text.transform().LocalToWorld() *
                       Affine2D{worldPerLayout, 0, 0, worldPerLayout, 0, 0};
    painter.DrawText(request);
}

std::map<std::string, Sprite, std::less<>>& ParticleSprites() {
    static std::map<std::string, Sprite, std::less<>> sprites;
    return sprites;
}

int DrawParticles(Painter& painter, const ParticleSystem& system, const Affine2D& worldToScreen) {
    auto& sprites = ParticleSprites();
    auto it = sprites.find(system.texture);
    // A failed load is kept as an empty sprite too, so a missing picture is not looked up again
    // each frame, only after ForgetSprites.
    if (it == sprites.end())
        it = sprites.emplace(system.texture, Sprite::Load(system.texture)).first;
    const Sprite& sprite = it->second;
    if (!sprite) return 0;
    Vector2 size = sprite.pixelSize();
    // The particle's size is its width, and the height follows the picture: 64 by 32 pixels at
    // size 2 gives a quad 2 wide and 1 high, centred on the particle.
    float aspect = size.x > 0 ? size.y / size.x : 1;
    int drawn = 0;
    for (const Particle& p : system.particles()) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        UIRect local{-p.size * 0.5f, -p.size * aspect * 0.5f, p.size * 0.5f,
                     p.size * aspect * 0.5f};
        painter.DrawTexture(*sprite.texture(), sprite.rect(),
                            worldToScreen * Affine2D::TRS(p.position, p.rotation, {1, 1}), local,
                            p.color);
        ++drawn;
    }
    return drawn;
}
}  // namespace

// Flips y, since world y goes up and screen y goes down, and puts the camera at the window's
// centre. For an 800 by 600 screen, 50 pixels per unit and a camera at (2, 1), the offsets are 300
// and 350, so world (2, 1) lands on (400, 300) and (3, 2) on (450, 250). The camera's rotation
// plays no part.
Affine2D WorldPass::WorldToScreen(const Camera& camera) {
    float ppu = camera.PixelsPerUnit();
    Vector3 c = camera.transform().position();
    return Affine2D{
        ppu, 0, 0, -ppu, Screen::width * 0.5f - c.x * ppu, Screen::height * 0.5f + c.y * ppu};
}

WorldPass::Stats WorldPass::Draw(RenderDevice& device, Painter& painter, const Camera& camera) {
    Stats stats;
    ++PassNumber();
    static Collected collected;  // reused between frames
    collected.items.clear();
    collected.masks.clear();
    for (Scene* scene : SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            if (root->live()) Collect(*root, collected);
    // Has to be stable: items of equal order keep the sequence in which Collect met them.
    std::stable_sort(collected.items.begin(), collected.items.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });

    const Affine2D worldToScreen = WorldToScreen(camera);
    MaskCompositor masks(device, painter, worldToScreen, collected.masks);
    static std::vector<SpriteRenderer*> masked;
    masked.clear();
    // Gathered ahead of the drawing loop because the recording check and Prepare both need to know
    // the masked sprites before the first draw call.
    for (const Item& item : collected.items)
        if (item.kind == Kind::Sprite) {
            auto* sprite = static_cast<SpriteRenderer*>(item.component);
            if (sprite->maskInteraction != SpriteMaskInteraction::None) masked.push_back(sprite);
        }
    if (!masked.empty() && painter.recording()) {
        // Compositing draws on the renderer itself: such frames are always drawn.
        painter.MarkVolatile();
        // Leaves before anything is drawn, with all stats zero. The mesh sweep is skipped as well
        // and waits for a pass that runs to its end.
        return stats;
    }
    if (!masked.empty()) masks.Prepare(masked);
    std::vector<SpriteRenderer*> run;
    auto& items = collected.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        switch (item.kind) {
            case Kind::Sprite: {
                auto* sprite = static_cast<SpriteRenderer*>(item.component);
                ++stats.sprites;
                if (sprite->maskInteraction == SpriteMaskInteraction::None) {
                    MaskCompositor::DrawRenderer(painter, *sprite, worldToScreen);
                    break;
                }
                run.assign(1, sprite);
                // Takes in the following sprites with the same interaction, moving the outer index
                // along so they are not drawn twice. A line, text, particle system or differently
                // masked sprite ends the run; reaching past it would change what covers what.
                while (i + 1 < items.size() && items[i + 1].kind == Kind::Sprite &&
                       static_cast<SpriteRenderer*>(items[i + 1].component)->maskInteraction ==
                           sprite->maskInteraction) {
                    run.push_back(static_cast<SpriteRenderer*>(items[++i].component));
                    ++stats.sprites;
                }
                masks.DrawRun(run, sprite->maskInteraction);
                break;
            }
            case Kind::Line:
                DrawLine(painter, *static_cast<LineRenderer*>(item.component), worldToScreen);
                ++stats.lines;
                break;
            case Kind::Text:
                DrawTextMesh(painter, *static_cast<TextMesh*>(item.component), worldToScreen,
                             camera.PixelsPerUnit());
                // Counts the text even when DrawTextMesh returned early, whereas particles count
                // only the quads drawn.
                ++stats.texts;
                break;
            case Kind::Particles:
                stats.particles += DrawParticles(
                    painter, *static_cast<ParticleSystem*>(item.component), worldToScreen);
                break;
        }
    }
    stats.maskedRuns = masks.runs();
    // At the end of pass 10, a mesh last drawn in pass 8 goes and one from pass 9 stays. Meshes
    // drawn in this pass survive, which matters because recorded commands may still point into
    // their vertex arrays.
    std::erase_if(LineMeshes(),
                  [](const auto& item) { return item.second.drawn + 1 < PassNumber(); });
    return stats;
}

// Clears the line meshes too, so it belongs between frames, not between recording a frame and
// drawing it.
void WorldPass::ForgetSprites() {
    ParticleSprites().clear();
    LineMeshes().clear();
}
