#include "erase/ObjectEraser.h"

#include <algorithm>
#include <cmath>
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
    _touchedLo.assign(static_cast<std::size_t>(h), std::numeric_limits<int>::max());
    _touchedHi.assign(static_cast<std::size_t>(h), -1);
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

int ObjectEraser::ClearRow(int j, int x0, int x1, float radiusSquared) {
    // A superset of the row's span, worked out in doubles with half a pixel to spare; its ends
    // are then trimmed with the exact rule, so the result is pixel for pixel the per-pixel one.
    const double r = std::sqrt(static_cast<double>(radiusSquared)) + 0.5;
    const double ax = lastPos.x, ay = lastPos.y, dx = dir.x, dy = dir.y, row = j;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    auto disc = [&](double cx, double cy) {
        double q = r * r - (row - cy) * (row - cy);
        if (q < 0) return;
        double half = std::sqrt(q);
        lo = std::min(lo, cx - half);
        hi = std::max(hi, cx + half);
    };
    disc(ax, ay);
    if (dx != 0 || dy != 0) {
        disc(ax + dx, ay + dy);
        const double len2 = dx * dx + dy * dy, reach = r * std::sqrt(len2), ry = row - ay;
        double bandLo = -std::numeric_limits<double>::infinity(), bandHi = -bandLo;
        bool empty = false;
        auto clip = [&](double a, double b) {
            bandLo = std::max(bandLo, std::min(a, b));
            bandHi = std::min(bandHi, std::max(a, b));
        };
        if (dy != 0)
            clip(ax + (ry * dx - reach) / dy, ax + (ry * dx + reach) / dy);
        else
            empty |= std::abs(ry * dx) > reach;
        if (dx != 0)
            clip(ax - ry * dy / dx, ax + (len2 - ry * dy) / dx);
        else
            empty |= ry * dy < 0 || ry * dy > len2;
        if (!empty && bandLo <= bandHi) {
            lo = std::min(lo, bandLo);
            hi = std::max(hi, bandHi);
        }
    }
    if (!(lo <= hi)) return 0;
    int first = static_cast<int>(std::max(std::floor(lo), static_cast<double>(x0)));
    int last = static_cast<int>(std::min(std::ceil(hi), static_cast<double>(x1 - 1)));
    while (first <= last && !InCapsule(first, j, radiusSquared)) ++first;
    if (first > last) return 0;
    while (!InCapsule(last, j, radiusSquared)) --last;

    Color32* pixels = &m_Colors[static_cast<std::size_t>(j) * w];
    int cleared = 0;
    for (int i = first; i <= last; ++i)
        if (pixels[i].a >= kClearableAlpha) {
            pixels[i] = zeroAlpha;
            ++cleared;
        }
    if (cleared > 0) {
        m_Texture->SetPixels32(first, j, last - first + 1, 1,
                               std::span<const Color32>(pixels + first, last - first + 1));
        MarkTouched(j, first, last);
    }
    return cleared;
}

void ObjectEraser::MarkTouched(int j, int lo, int hi) {
    _touchedLo[j] = std::min(_touchedLo[j], lo);
    _touchedHi[j] = std::max(_touchedHi[j], hi);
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
    const float radiusSquared = static_cast<float>(radius * radius);

    int cleared = 0;
    for (int j = start.y; j < end.y; ++j) cleared += ClearRow(j, start.x, end.x, radiusSquared);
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
    for (int j = _touchedRowMin; j <= _touchedRowMax; ++j) {
        int lo = _touchedLo[j], hi = _touchedHi[j];
        if (lo > hi) continue;
        std::size_t at = static_cast<std::size_t>(j) * w + lo;
        std::size_t count = static_cast<std::size_t>(hi - lo + 1);
        std::memcpy(&m_Colors[at], &m_ColorDefault[at], count * sizeof(Color32));
        m_Texture->SetPixels32(lo, j, hi - lo + 1, 1,
                               std::span<const Color32>(&m_Colors[at], count));
        _touchedLo[j] = std::numeric_limits<int>::max();
        _touchedHi[j] = -1;
    }
    _touchedRowMin = h;
    _touchedRowMax = -1;
    if (m_Texture) m_Texture->Apply();
}
