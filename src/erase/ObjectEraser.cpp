#include "erase/ObjectEraser.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "erase/Eraser.h"
#include "erase/HintObject.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

RIDDLEBOX_COMPONENT(ObjectEraser);

namespace {
// Float to pixel index, truncated toward zero; far outside for values no picture reaches, so
// that a degenerate collider (zero size) maps the brush nowhere instead of overflowing.
int TruncToPixel(float v) {
    constexpr float kFar = 1 << 24;
    if (std::isnan(v)) return -(1 << 24);
    return static_cast<int>(std::clamp(v, -kFar, kFar));
}
}  // namespace

void ObjectEraser::Reflect(TypeBuilder<ObjectEraser>& t) {
    t.Field("isFirstLastPos", &ObjectEraser::isFirstLastPos)
        .Field("isErased", &ObjectEraser::isErased)
        .Field("_isAccept", &ObjectEraser::_isAccept)
        .Field("_ratio", &ObjectEraser::_ratio)
        .Field("_countPixel", &ObjectEraser::_countPixel)
        .Field("_countPixelFail", &ObjectEraser::_countPixelFail)
        .Field("_totalPixel", &ObjectEraser::_totalPixel)
        .Field("_transform", &ObjectEraser::_transform)
        .Field("w", &ObjectEraser::w)
        .Field("h", &ObjectEraser::h);
    t.Operation("BackDefault", &ObjectEraser::BackDefault);
}

void ObjectEraser::Awake() {
    hintObject = GetComponent<HintObject>();
    m_Collider = GetComponent<BoxCollider2D>();
    spriteRend = GetComponent<SpriteRenderer>();
}

bool ObjectEraser::ReadSourcePixels() {
    SpriteRenderer* renderer = spriteRend.Get();
    if (!renderer || !renderer->sprite.IsValid()) return false;
    const Sprite& source = renderer->sprite;
    PixelRect rect = source.rect();
    const Texture2D& texture = *source.texture();
    rect.width = std::clamp(rect.width, 0, texture.width() - std::max(rect.x, 0));
    rect.height = std::clamp(rect.height, 0, texture.height() - std::max(rect.y, 0));
    if (rect.width <= 0 || rect.height <= 0) return false;
    // Only the sprite's own rectangle is the picture, wherever it sits in its texture.
    std::vector<Color32> all = texture.GetPixels32();
    w = rect.width;
    h = rect.height;
    m_Colors.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&m_Colors[static_cast<std::size_t>(y) * w],
                    &all[static_cast<std::size_t>(rect.y + y) * texture.width() + rect.x],
                    static_cast<std::size_t>(w) * sizeof(Color32));
    m_ColorDefault = m_Colors;
    return true;
}

void ObjectEraser::Start() {
    if (!(_ratio >= 0 && _ratio <= 1)) {
        // A share of the picture: below 0 every stroke would count as done, above 1 none.
        const float kept = std::isnan(_ratio) ? 0.5f : std::clamp(_ratio, 0.f, 1.f);
        char text[64];
        std::snprintf(text, sizeof text, "%g is outside 0..1; using %g", _ratio, kept);
        Debug::LogWarning("ObjectEraser '" + gameObject()->Path() + "': _ratio " + text);
        _ratio = kept;
    }
    if (ReadSourcePixels()) {
        m_Texture = std::make_shared<Texture2D>(w, h);
        m_Texture->SetPixels32(m_Colors);
        m_Texture->Apply();
        spriteRend->sprite = Sprite::Create(m_Texture, {0, 0, w, h}, {0.5f, 0.5f}, 100);
    } else {
        w = h = 0;
        Debug::LogWarning("ObjectEraser '" + gameObject()->Path() +
                          "': its sprite has no readable pixels; nothing on it can be erased");
    }
    _touchedBlocks.assign(static_cast<std::size_t>(h), 0);
    _blockShift = 4;  // 16-pixel blocks, wider where 64 of them would not span a row
    while ((64 << _blockShift) < w) ++_blockShift;
    _touchedRowMin = h;
    _touchedRowMax = -1;

    GameObject* centreObject = _transform ? _transform.Get() : gameObject();
    Vector3 centre = centreObject->transform.position();
    const float halfW = static_cast<float>(w) / 200.f, halfH = static_cast<float>(h) / 200.f;
    worldRect = {centre.x - halfW - kSelectMargin, centre.y - halfH - kSelectMargin,
                 static_cast<float>(w) / 100.f + 2 * kSelectMargin,
                 static_cast<float>(h) / 100.f + 2 * kSelectMargin};

    _totalPixel = static_cast<float>(std::count_if(m_Colors.begin(), m_Colors.end(),
                                                   [](Color32 c) { return c.a >= kCountedAlpha; }));

    Eraser::Instance()->AddObjectEraser(this);
}

PixelPoint ObjectEraser::WorldToPixel(Vector2 world) {
    Bounds bounds = m_Collider ? m_Collider->bounds() : Bounds{};
    sizeHit = bounds.size();
    mousePos = world - bounds.min;
    const float factorX = static_cast<float>(w) / sizeHit.x;
    const float factorY = static_cast<float>(h) / sizeHit.y;
    mousePos = {mousePos.x * factorX, mousePos.y * factorY};
    return {TruncToPixel(mousePos.x), TruncToPixel(mousePos.y)};
}

void ObjectEraser::UpdateLastPos(Vector2 cam) {
    _chainedRadius = -1;
    isFirstLastPos = true;
    isErased = true;
    lastPos = WorldToPixel(cam);
}

bool ObjectEraser::InCapsule(int i, int j, float radiusSquared) const {
    // The exact float arithmetic of the per-pixel rule; only span ends are decided here.
    Vector2 pixel{static_cast<float>(i), static_cast<float>(j)};
    Vector2 from{static_cast<float>(lastPos.x), static_cast<float>(lastPos.y)};
    Vector2 linePos = from;
    if (dir.x != 0 || dir.y != 0) {
        Vector2 rel = pixel - from;
        float t = (rel.x * dir.x + rel.y * dir.y) / (dir.x * dir.x + dir.y * dir.y);
        t = std::clamp(t, 0.f, 1.f);
        linePos = {from.x + dir.x * t, from.y + dir.y * t};
    }
    Vector2 d = pixel - linePos;
    return d.x * d.x + d.y * d.y <= radiusSquared;
}

int ObjectEraser::ClearSpan(int j, int first, int last) {
    Color32* pixels = &m_Colors[static_cast<std::size_t>(j) * w];
    const Color32 cleared = zeroAlpha;
    int count = 0, changedLo = last + 1, changedHi = first - 1;
    for (int i = first; i <= last; ++i)
        if (pixels[i].a >= kClearableAlpha) {
            pixels[i] = cleared;
            ++count;
            changedLo = std::min(changedLo, i);
            changedHi = i;
        }
    if (count > 0) {
        const int n = changedHi - changedLo + 1;
        m_Texture->SetPixels32(changedLo, j, n, 1, std::span<const Color32>(pixels + changedLo, n));
        MarkTouched(j, changedLo, changedHi);
    }
    return count;
}

int ObjectEraser::ClearRow(int j, int x0, int x1, const CapsuleRows& c) {
    // A superset of the row's span, worked out in doubles with a hundredth of a pixel to spare
    // (far more than the float rule's rounding on pictures of this size); its ends are then
    // trimmed with the exact rule, so the result is pixel for pixel the per-pixel one.
    const double row = j, ry = row - c.ay;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    auto disc = [&](double cx, double dyToCentre) {
        double q = c.r2 - dyToCentre * dyToCentre;
        if (q < 0) return;
        double half = std::sqrt(q);
        lo = std::min(lo, cx - half);
        hi = std::max(hi, cx + half);
    };
    disc(c.ax, ry);
    if (c.moved) {
        disc(c.ax + c.dx, ry - c.dy);
        double bandLo = -std::numeric_limits<double>::infinity(), bandHi = -bandLo;
        bool empty = false;
        auto clip = [&](double a, double b) {
            bandLo = std::max(bandLo, std::min(a, b));
            bandHi = std::min(bandHi, std::max(a, b));
        };
        if (c.dy != 0)
            clip(c.ax + (ry * c.dx - c.reach) * c.invDy, c.ax + (ry * c.dx + c.reach) * c.invDy);
        else
            empty |= std::abs(ry * c.dx) > c.reach;
        if (c.dx != 0)
            clip(c.ax - ry * c.dy * c.invDx, c.ax + (c.len2 - ry * c.dy) * c.invDx);
        else
            empty |= ry * c.dy < 0 || ry * c.dy > c.len2;
        if (!empty && bandLo <= bandHi) {
            lo = std::min(lo, bandLo);
            hi = std::max(hi, bandHi);
        }
    }
    if (!(lo <= hi)) return 0;
    int first = static_cast<int>(std::max(std::floor(lo), static_cast<double>(x0)));
    int last = static_cast<int>(std::min(std::ceil(hi), static_cast<double>(x1 - 1)));
    while (first <= last && !InCapsule(first, j, c.radiusSquared)) ++first;
    if (first > last) return 0;
    while (!InCapsule(last, j, c.radiusSquared)) --last;

    // Chained onto the previous segment: everything a pixel or more inside the disc around the
    // segment's start was already cleared by that segment's end cap. Only the crescent is new.
    if (c.chained) {
        double q = c.inner2 - ry * ry;
        if (q > 0) {
            double half = std::sqrt(q);
            int skipLo = static_cast<int>(std::ceil(c.ax - half));
            int skipHi = static_cast<int>(std::floor(c.ax + half));
            if (skipLo <= skipHi && skipHi >= first && skipLo <= last) {
                int count = 0;
                if (first < skipLo) count += ClearSpan(j, first, skipLo - 1);
                if (skipHi < last) count += ClearSpan(j, skipHi + 1, last);
                return count;
            }
        }
    }
    return ClearSpan(j, first, last);
}

void ObjectEraser::MarkTouched(int j, int lo, int hi) {
    const int firstBlock = lo >> _blockShift, lastBlock = hi >> _blockShift;
    const std::uint64_t upTo = lastBlock >= 63 ? ~0ull : (2ull << lastBlock) - 1;
    _touchedBlocks[j] |= upTo & ~((1ull << firstBlock) - 1);
    _touchedRowMin = std::min(_touchedRowMin, j);
    _touchedRowMax = std::max(_touchedRowMax, j);
}

void ObjectEraser::UpdateTexture(Vector2 hitPoint, int erSize) {
    ClearCapsule(hitPoint, erSize);
    UploadChanges();
}

void ObjectEraser::UploadChanges() {
    // Only the rows that changed were written: a frame that cleared nothing uploads nothing.
    if (m_Texture) m_Texture->Apply();
}

void ObjectEraser::ClearCapsule(Vector2 hitPoint, int erSize) {
    isErased = true;
    p = WorldToPixel(hitPoint);
    // 64-bit box arithmetic: an authored radius or a far brush cannot overflow it.
    auto clampTo = [](long long v, int limit) {
        return static_cast<int>(std::clamp<long long>(v, 0, limit));
    };
    const long long radius = erSize;
    start = {clampTo(static_cast<long long>(std::min(p.x, lastPos.x)) - radius, w),
             clampTo(static_cast<long long>(std::min(p.y, lastPos.y)) - radius, h)};
    end = {clampTo(static_cast<long long>(std::max(p.x, lastPos.x)) + radius, w),
           clampTo(static_cast<long long>(std::max(p.y, lastPos.y)) + radius, h)};
    dir = {static_cast<float>(p.x - lastPos.x), static_cast<float>(p.y - lastPos.y)};

    CapsuleRows c;
    c.radiusSquared = static_cast<float>(radius * radius);
    const double r = static_cast<double>(radius) + 0.01;
    c.r2 = r * r;
    c.ax = lastPos.x;
    c.ay = lastPos.y;
    c.dx = dir.x;
    c.dy = dir.y;
    c.moved = c.dx != 0 || c.dy != 0;
    c.len2 = c.dx * c.dx + c.dy * c.dy;
    c.reach = r * std::sqrt(c.len2);
    c.invDx = c.dx != 0 ? 1 / c.dx : 0;
    c.invDy = c.dy != 0 ? 1 / c.dy : 0;
    c.chained = _chainedRadius == erSize && radius >= 2;
    c.inner2 = static_cast<double>(radius - 1) * static_cast<double>(radius - 1);

    int cleared = 0;
    for (int j = start.y; j < end.y; ++j) cleared += ClearRow(j, start.x, end.x, c);
    _chainedRadius = erSize;
    if (_isAccept)
        _countPixel += static_cast<float>(cleared);
    else
        _countPixelFail += static_cast<float>(cleared);
    lastPos = p;
}

bool ObjectEraser::Checkdone() {
    float& counter = _isAccept ? _countPixel : _countPixelFail;
    _lastRatio = counter / _totalPixel;
    counter = 0;
    // Without counted pixels the ratio is no number: such a picture never completes, and a
    // picture to spare is never spoiled.
    if (_totalPixel <= 0) return !_isAccept;
    bool reached = _lastRatio >= _ratio;
    return _isAccept ? reached : !reached;
}

ObjectEraser* ObjectEraser::CheckCollision(Vector3 at) {
    bool inside = at.x >= worldRect.x && at.x < worldRect.x + worldRect.width &&
                  at.y >= worldRect.y && at.y < worldRect.y + worldRect.height;
    return inside ? this : nullptr;
}

void ObjectEraser::BackDefault() {
    if (!isErased) return;
    isErased = false;
    _chainedRadius = -1;
    // Bands of rows, and in each band the runs of touched blocks: each run is put back and
    // uploaded on its own, so the upload follows the stroke rather than its bounding box.
    constexpr int kBand = 32;
    const int block = 1 << _blockShift;
    for (int b0 = _touchedRowMin; b0 <= _touchedRowMax; b0 += kBand) {
        const int b1 = std::min(b0 + kBand - 1, _touchedRowMax);
        std::uint64_t band = 0;
        for (int j = b0; j <= b1; ++j) band |= _touchedBlocks[j];
        while (band) {
            const int runLo = std::countr_zero(band);
            const int runHi = runLo + std::countr_one(band >> runLo) - 1;
            const std::uint64_t runBits =
                (runHi >= 63 ? ~0ull : (2ull << runHi) - 1) & ~((1ull << runLo) - 1);
            band &= ~runBits;
            for (int j = b0; j <= b1; ++j) {
                const std::uint64_t bits = _touchedBlocks[j] & runBits;
                if (!bits) continue;
                const int lo = std::countr_zero(bits) * block;
                const int hi = std::min(w, (63 - std::countl_zero(bits) + 1) * block) - 1;
                const std::size_t at = static_cast<std::size_t>(j) * w + lo;
                const std::size_t count = static_cast<std::size_t>(hi - lo + 1);
                std::memcpy(&m_Colors[at], &m_ColorDefault[at], count * sizeof(Color32));
                m_Texture->SetPixels32(lo, j, hi - lo + 1, 1,
                                       std::span<const Color32>(&m_Colors[at], count));
            }
            m_Texture->Apply();
        }
    }
    for (int j = _touchedRowMin; j <= _touchedRowMax; ++j) _touchedBlocks[j] = 0;
    _touchedRowMin = h;
    _touchedRowMax = -1;
}
