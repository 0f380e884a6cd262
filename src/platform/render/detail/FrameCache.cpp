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
        _rects.push_back(whole);
        return _rects;
    }
    std::size_t stable = 0;
    while (stable < list.commands.size() && stable < _kept.size() &&
           list.commands[stable].hash == _kept[stable].hash)
        ++stable;
    ChooseBase(list, stable);
    // Calls matched in order by hash are drawn the same in both frames; every pixel covered
    // only by matched calls is unchanged. The rest are drawn again where they were and are.
    const std::uint32_t kept = static_cast<std::uint32_t>(_kept.size());
    _order.resize(kept);
    for (std::uint32_t i = 0; i < kept; ++i) _order[i] = i;
    std::sort(_order.begin(), _order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return _kept[a].hash != _kept[b].hash ? _kept[a].hash < _kept[b].hash : a < b;
    });
    _cursor.resize(kept);  // per group start: the first position of the group not yet used
    for (std::uint32_t i = 0; i < kept; ++i) _cursor[i] = i;
    _matched.assign(kept, false);
    std::int64_t last = -1;
    for (const DrawCommand& c : list.commands) {
        auto group = std::lower_bound(
            _order.begin(), _order.end(), c.hash,
            [&](std::uint32_t index, std::uint64_t hash) { return _kept[index].hash < hash; });
        bool found = false;
        if (group != _order.end() && _kept[*group].hash == c.hash) {
            std::uint32_t g = static_cast<std::uint32_t>(group - _order.begin());
            std::uint32_t& at = _cursor[g];
            while (at < kept && _kept[_order[at]].hash == c.hash && _order[at] <= last) ++at;
            if (at < kept && _kept[_order[at]].hash == c.hash) {
                _matched[_order[at]] = true;
                last = _order[at];
                ++at;
                found = true;
            }
        }
        if (!found) Add(c.bounds);
    }
    for (std::uint32_t i = 0; i < kept; ++i)
        if (!_matched[i]) Add(_kept[i].bounds);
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
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    SDL_SetRenderTarget(renderer, base);
    SDL_RenderSetScale(renderer, sx, sy);  // a target starts at scale 1
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer);
    Painter painter(device);
    _baseHashes.resize(_baseCount);
    for (std::size_t i = 0; i < _baseCount; ++i) {
        painter.Replay(list, list.commands[i]);
        _baseHashes[i] = list.commands[i].hash;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    _redrawBase = false;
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
    SDL_Texture* base = _baseCount > 0 ? device.KeptTarget(RenderDevice::kBaseTarget) : nullptr;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (target) {
        SDL_SetRenderTarget(renderer, target);
        SDL_RenderSetScale(renderer, sx, sy);
    }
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
        for (std::size_t i = base ? _baseCount : 0; i < list.commands.size(); ++i)
            if (Overlap(list.commands[i].bounds, rect))
                painter.Replay(list, list.commands[i], &rect);
        _lastArea += Area(rect);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    if (target) SDL_SetRenderTarget(renderer, nullptr);

    _kept.resize(list.commands.size());
    for (std::size_t i = 0; i < list.commands.size(); ++i)
        _kept[i] = {list.commands[i].hash, list.commands[i].bounds};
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
