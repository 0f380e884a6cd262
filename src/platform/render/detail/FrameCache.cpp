#include "platform/render/detail/FrameCache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/detail/Painter.h"
#include "platform/render/detail/RenderDevice.h"

namespace {
// Changed areas closer than this are drawn as one (fewer passes over the list).
constexpr int kJoinDistance = 16;
// Past this many separate areas, or this share of the frame, the frame is drawn whole.
constexpr std::size_t kMaxAreas = 12;
constexpr double kWholeShare = 0.6;
// A piece joins the layer once drawn the same this many frames in a row; a layer starts with a
// run at least this long (a new layer clears a whole target); at most this many pieces join it
// in one frame (a long stroke catches up over a few frames instead of costing one whole drawing).
constexpr std::uint32_t kSettledFrames = 8;
constexpr std::size_t kLayerStartRun = 8;
constexpr std::size_t kLayerGrowth = 16;

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
SDL_Rect Grown(const SDL_Rect& r, int by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}
std::int64_t Area(const SDL_Rect& r) {
    return static_cast<std::int64_t>(r.w) * r.h;
}
// Draws into target from now on, at the renderer's scale (a target starts at scale 1), cleared
// first to clear when given.
void DrawInto(SDL_Renderer* renderer, SDL_Texture* target, const SDL_Color* clear = nullptr) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetScale(renderer, sx, sy);
    if (!clear) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clear->r, clear->g, clear->b, clear->a);
    SDL_RenderClear(renderer);
}
}  // namespace

void FrameCache::Add(SDL_Rect rect) {
    if (rect.w <= 0 || rect.h <= 0) return;
    for (std::size_t i = 0; i < _rects.size();) {
        if (Overlap(Grown(_rects[i], kJoinDistance), rect)) {
            rect = Union(rect, _rects[i]);
            _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;  // the grown area may now meet one passed over
        } else {
            ++i;
        }
    }
    _rects.push_back(rect);
}

void FrameCache::ContainUnsafeCopies(const DrawList& list) {
    // A scaled copy cut by an area's edge would be sampled differently from the whole frame's;
    // the area grows to take it whole, and areas it then meets join.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = _baseCount; i < list.commands.size(); ++i) {
            const DrawCommand& c = list.commands[i];
            if (c.clipSafe) continue;
            for (const SDL_Rect& r : _rects)
                if (Overlap(r, c.bounds) && !Contains(r, c.bounds)) {
                    Add(c.bounds);
                    grew = true;
                    break;
                }
        }
    }
}

void FrameCache::ChooseBase(const DrawList& list, std::size_t stablePrefix) {
    std::size_t held = _baseHashes.size();
    bool holds = held > 0 && held <= list.commands.size();
    for (std::size_t i = 0; holds && i < held; ++i) holds = list.commands[i].hash == _baseHashes[i];
    _redrawBase = !holds && stablePrefix > 0;
    if (holds) {
        _baseCount = held;
    } else if (_redrawBase) {
        _baseCount = stablePrefix;
    } else {
        _baseCount = 0;
        _baseHashes.clear();
    }
}

const std::vector<SDL_Rect>& FrameCache::Changes(const DrawList& list, Color32 background,
                                                 int width, int height) {
    _rects.clear();
    const SDL_Rect whole{0, 0, width, height};
    if (!_valid || !(background == _background) || width != _width || height != _height) {
        _baseHashes.clear();
        _baseCount = 0;
        _redrawBase = false;
        _layer.hashes.clear();
        _age.assign(list.commands.size(), 0);
        _rects.push_back(whole);
        return _rects;
    }
    std::size_t stable = 0;
    while (stable < list.commands.size() && stable < _kept.size() &&
           list.commands[stable].hash == _kept[stable].hash)
        ++stable;
    ChooseBase(list, stable);
    _age.resize(list.commands.size());
    for (std::size_t i = 0; i < stable; ++i) _age[i] = _kept[i].age + 1;
    // Calls matched in order by hash are drawn the same in both frames; every pixel covered
    // only by matched calls is unchanged. The rest are drawn again where they were and are.
    // The leading calls that stayed where they were match themselves; the others are matched
    // among the kept calls after them.
    const std::uint32_t first = static_cast<std::uint32_t>(stable);
    const std::uint32_t kept = static_cast<std::uint32_t>(_kept.size());
    const std::uint32_t candidates = kept - first;
    _order.resize(candidates);
    for (std::uint32_t i = 0; i < candidates; ++i) _order[i] = first + i;
    std::sort(_order.begin(), _order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return _kept[a].hash != _kept[b].hash ? _kept[a].hash < _kept[b].hash : a < b;
    });
    // Per group start: the first position of the group not yet used.
    _cursor.resize(candidates);
    for (std::uint32_t i = 0; i < candidates; ++i) _cursor[i] = i;
    _matched.assign(candidates, false);  // by kept index - first
    std::int64_t last = static_cast<std::int64_t>(first) - 1;
    for (std::size_t k = stable; k < list.commands.size(); ++k) {
        const DrawCommand& c = list.commands[k];
        _age[k] = 0;
        auto group = std::lower_bound(
            _order.begin(), _order.end(), c.hash,
            [&](std::uint32_t index, std::uint64_t hash) { return _kept[index].hash < hash; });
        bool found = false;
        if (group != _order.end() && _kept[*group].hash == c.hash) {
            std::uint32_t g = static_cast<std::uint32_t>(group - _order.begin());
            std::uint32_t& at = _cursor[g];
            while (at < candidates && _kept[_order[at]].hash == c.hash && _order[at] <= last) ++at;
            if (at < candidates && _kept[_order[at]].hash == c.hash) {
                _matched[_order[at] - first] = true;
                _age[k] = _kept[_order[at]].age + 1;
                last = _order[at];
                ++at;
                found = true;
            }
        }
        if (!found) Add(c.bounds);
    }
    for (std::uint32_t i = first; i < kept; ++i)
        if (!_matched[i - first]) Add(_kept[i].bounds);
    PlaceLayer(list);
    ContainUnsafeCopies(list);

    std::int64_t area = 0;
    for (SDL_Rect& r : _rects) {
        SDL_IntersectRect(&r, &whole, &r);
        area += Area(r);
    }
    if (_rects.size() > kMaxAreas || area > kWholeShare * Area(whole)) _rects.assign(1, whole);
    std::erase_if(_rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    return _rects;
}

bool FrameCache::DrawBase(RenderDevice& device, const DrawList& list, Color32 background) {
    SDL_Texture* base = device.KeptTarget(RenderDevice::kBaseTarget);
    if (!base) return false;
    SDL_Renderer* renderer = device.renderer();
    const SDL_Color opaque{background.r, background.g, background.b, 255};
    DrawInto(renderer, base, &opaque);
    Painter painter(device);
    _baseHashes.resize(_baseCount);
    for (std::size_t i = 0; i < _baseCount; ++i) {
        painter.Replay(list.commands[i]);
        _baseHashes[i] = list.commands[i].hash;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    _redrawBase = false;
    return true;
}

void FrameCache::PlaceLayer(const DrawList& list) {
    const std::vector<DrawCommand>& calls = list.commands;
    const std::size_t n = calls.size();
    _layer.grow = 0;
    _layer.fresh = false;
    auto holdsAt = [&](std::size_t at) {
        const std::vector<std::uint64_t>& hashes = _layer.hashes;
        if (at < _baseCount || at + hashes.size() > n) return false;
        for (std::size_t i = 0; i < hashes.size(); ++i)
            if (calls[at + i].hash != hashes[i]) return false;
        return true;
    };
    if (!_layer.hashes.empty() && !holdsAt(_layer.from)) {
        // Calls came or went before it: it may sit elsewhere now.
        std::size_t at = _baseCount;
        while (at < n && !(calls[at].hash == _layer.hashes.front() && holdsAt(at))) ++at;
        if (at < n)
            _layer.from = at;
        else
            _layer.hashes.clear();
    }
    auto joins = [&](std::size_t i) {
        return calls[i].kind == DrawCommand::Kind::Triangles && !calls[i].translucent &&
               _age[i] >= kSettledFrames;
    };
    if (_layer.hashes.empty()) {
        for (std::size_t i = _baseCount; i < n;) {
            std::size_t end = i;
            while (end < n && joins(end)) ++end;
            if (end - i >= kLayerStartRun) {
                _layer.from = i;
                _layer.fresh = true;
                _layer.grow = std::min(end - i, kLayerGrowth);
                return;
            }
            i = end + 1;
        }
        return;
    }
    const std::size_t end = _layer.from + _layer.hashes.size();
    std::size_t to = end;
    while (to < n && to - end < kLayerGrowth && joins(to)) ++to;
    _layer.grow = to - end;
}

bool FrameCache::DrawLayer(RenderDevice& device, const DrawList& list) {
    SDL_Texture* layer = device.KeptTarget(RenderDevice::kLayerTarget);
    if (!layer) return false;
    SDL_Renderer* renderer = device.renderer();
    const SDL_Color transparent{0, 0, 0, 0};
    DrawInto(renderer, layer, _layer.fresh ? &transparent : nullptr);
    if (_layer.fresh) _layer.bounds = {0, 0, 0, 0};
    Painter painter(device);
    const std::size_t from = _layer.from + _layer.hashes.size();
    for (std::size_t i = from; i < from + _layer.grow; ++i) {
        const DrawCommand& c = list.commands[i];
        painter.Replay(c);
        _layer.hashes.push_back(c.hash);
        _layer.bounds = _layer.bounds.w > 0 ? Union(_layer.bounds, c.bounds) : c.bounds;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    _layer.grow = 0;
    _layer.fresh = false;
    return true;
}

bool FrameCache::Draw(RenderDevice& device, const DrawList& list,
                      const std::vector<SDL_Rect>& rects, Color32 background) {
    SDL_Renderer* renderer = device.renderer();
    SDL_Texture* target = nullptr;
    if (!device.keepsDrawing()) {
        target = device.KeptTarget(RenderDevice::kFrameTarget);
        if (!target) {
            Forget();
            return false;
        }
    }
    if (_baseCount > 0 && _redrawBase && !DrawBase(device, list, background)) {
        _baseCount = 0;
        _baseHashes.clear();
        _rects.assign(1, SDL_Rect{0, 0, device.width(), device.height()});
    }
    if (_layer.grow > 0 && !DrawLayer(device, list)) _layer.hashes.clear();
    SDL_Texture* layer =
        _layer.hashes.empty() ? nullptr : device.KeptTarget(RenderDevice::kLayerTarget);
    if (_layer.hashes.empty()) layer = nullptr;  // a new output size: the target is new
    const std::size_t layerFrom = _layer.from, layerTo = _layer.from + _layer.hashes.size();
    if (layer) SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
    SDL_Texture* base = _baseCount > 0 ? device.KeptTarget(RenderDevice::kBaseTarget) : nullptr;
    if (target) DrawInto(renderer, target);
    if (base) SDL_SetTextureBlendMode(base, SDL_BLENDMODE_NONE);
    Painter painter(device);
    _lastArea = 0;
    for (const SDL_Rect& rect : rects) {
        SDL_RenderSetClipRect(renderer, &rect);
        if (base) {
            SDL_RenderCopy(renderer, base, nullptr, nullptr);  // unscaled: exact when cut
        } else {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
            SDL_RenderFillRect(renderer, &rect);
        }
        for (std::size_t i = base ? _baseCount : 0; i < list.commands.size(); ++i) {
            if (layer && i == layerFrom) {
                if (Overlap(_layer.bounds, rect)) SDL_RenderCopy(renderer, layer, nullptr, nullptr);
                i = layerTo - 1;
            } else if (Overlap(list.commands[i].bounds, rect)) {
                painter.Replay(list.commands[i], &rect);
            }
        }
        _lastArea += Area(rect);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    if (target) SDL_SetRenderTarget(renderer, nullptr);

    _kept.resize(list.commands.size());
    for (std::size_t i = 0; i < list.commands.size(); ++i)
        _kept[i] = {list.commands[i].hash, list.commands[i].bounds, i < _age.size() ? _age[i] : 0};
    _valid = true;
    _background = background;
    _width = device.width();
    _height = device.height();
    return true;
}

void FrameCache::Show(RenderDevice& device) {
    if (device.keepsDrawing() || !_valid) return;
    SDL_Texture* target = device.KeptTarget(RenderDevice::kFrameTarget);
    if (!target) return;
    SDL_Renderer* renderer = device.renderer();
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, target, nullptr, nullptr);
}

void FrameCache::Present(RenderDevice& device, bool whole) {
    SDL_Renderer* renderer = device.renderer();
    if (device.headless()) {
        SDL_RenderFlush(renderer);
        return;
    }
    SDL_Window* window = device.window();
    const bool all =
        _rects.size() == 1 && _rects[0].w >= device.width() && _rects[0].h >= device.height();
    if (whole || all || !device.keepsDrawing() || !window || _rects.empty()) {
        SDL_RenderPresent(renderer);
        return;
    }
    // The software renderer's window surface still holds the rest: only the changed areas go
    // to the screen (in output pixels, rounded outwards).
    SDL_RenderFlush(renderer);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    _shown.clear();
    for (const SDL_Rect& r : _rects) {
        int x0 = static_cast<int>(std::floor(r.x * sx)),
            y0 = static_cast<int>(std::floor(r.y * sy));
        int x1 = static_cast<int>(std::ceil((r.x + r.w) * sx)) + 1;
        int y1 = static_cast<int>(std::ceil((r.y + r.h) * sy)) + 1;
        _shown.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    if (SDL_UpdateWindowSurfaceRects(window, _shown.data(), static_cast<int>(_shown.size())) != 0)
        SDL_RenderPresent(renderer);
}
