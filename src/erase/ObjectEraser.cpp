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
    // Clamping leaves NaN as it is, and converting NaN to int is undefined. It can arise from zero
    // times infinity when the collider has no size.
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

bool ObjectEraser::FindSourceRect() {
    SpriteRenderer* renderer = spriteRend.Get();
    if (!renderer || !renderer->sprite.IsValid()) return false;
    const Sprite& source = renderer->sprite;
    PixelRect rect = source.rect();
    const std::shared_ptr<Texture2D>& texture = source.texture();
    rect.x = std::max(rect.x, 0);
    rect.y = std::max(rect.y, 0);
    rect.width = std::clamp(rect.width, 0, texture->width() - rect.x);
    rect.height = std::clamp(rect.height, 0, texture->height() - rect.y);
    if (rect.width <= 0 || rect.height <= 0) return false;
    // Only the sprite's own rectangle is the picture, wherever it sits in its texture; the
    // sprite's texture stays untouched and is what a restore copies back from.
    _source = texture;
    _sourceRect = rect;
    w = rect.width;
    h = rect.height;
    return true;
}

void ObjectEraser::TakePixels() {
    _pixelsPending = false;
    if (_source) BuildBitPlanes();
}

void ObjectEraser::EnsureWorkingCopy() {
    if (m_Texture || !_source) return;
    m_Texture = Texture2D::CopyOf(*_source, _sourceRect);
    spriteRend->sprite = Sprite::Create(m_Texture, {0, 0, w, h}, {0.5f, 0.5f}, 100);
}

void ObjectEraser::EnsurePixels() {
    if (!_pixelsPending) return;
    _source->Decode();  // waits for the worker's decode if it is still running
    TakePixels();
}

void ObjectEraser::Update() {
    if (_pixelsPending && _source->decoded()) TakePixels();
}

void ObjectEraser::BuildBitPlanes() {
    _wordsPerRow = (w + 63) / 64;
    _pristineClearable.assign(static_cast<std::size_t>(_wordsPerRow) * h, 0);
    long long counted = 0;
    const Color32* pixels = _source->TopDownPixels();
    const int sourceTop = _source->height() - _sourceRect.y - _sourceRect.height;
    for (int j = 0; j < h; ++j) {
        const Color32* row = pixels +
                             static_cast<std::size_t>(sourceTop + h - 1 - j) * _source->width() +
                             _sourceRect.x;
        std::uint64_t* bits = &_pristineClearable[static_cast<std::size_t>(j) * _wordsPerRow];
        for (int k = 0; k < _wordsPerRow; ++k) {
            const int n = std::min(64, w - k * 64);
            std::uint64_t clearable = 0, countedBits = 0;
            for (int b = 0; b < n; ++b) {
                const std::uint8_t a = row[k * 64 + b].a;
                clearable |= static_cast<std::uint64_t>(a >= kClearableAlpha) << b;
                countedBits |= static_cast<std::uint64_t>(a >= kCountedAlpha) << b;
            }
            bits[k] = clearable;
            counted += std::popcount(countedBits);
        }
    }
    _clearable = _pristineClearable;
    _totalPixel = static_cast<float>(counted);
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
    if (!FindSourceRect()) {
        w = h = 0;
        Debug::LogWarning("ObjectEraser '" + gameObject()->Path() +
                          "': its sprite has no readable pixels; nothing on it can be erased");
    }
    _touched.assign(static_cast<std::size_t>(h), WordRange{});
    _touchedRowMin = h;
    _touchedRowMax = -1;
    // Pixels a preload decoded are read now; pixels still in their file are decoded on a worker
    // where a window does that (a level set up without a preload), and read once they are
    // ready, or at the picture's first use if that comes sooner. The sprite itself is drawn
    // until the first stroke needs a copy to rub.
    _pixelsPending = _source && _source->DecodingInBackground();
    if (!_pixelsPending) TakePixels();

    GameObject* centreObject = _transform ? _transform.Get() : gameObject();
    Vector3 centre = centreObject->transform.position();
    const float halfW = static_cast<float>(w) / 200.f, halfH = static_cast<float>(h) / 200.f;
    worldRect = {centre.x - halfW - kSelectMargin, centre.y - halfH - kSelectMargin,
                 static_cast<float>(w) / 100.f + 2 * kSelectMargin,
                 static_cast<float>(h) / 100.f + 2 * kSelectMargin};

    Eraser::Instance()->AddObjectEraser(this);
}

Color32 ObjectEraser::Pixel(int x, int y) const {
    return m_Texture ? m_Texture->GetPixel(x, y) : PristinePixel(x, y);
}

Color32 ObjectEraser::PristinePixel(int x, int y) const {
    return _source ? _source->GetPixel(_sourceRect.x + x, _sourceRect.y + y) : Color32{};
}

// Stretches the picture over its collider: at 300 pixels on 3 units, a point 1.5 units from the
// left edge is pixel 150. Points outside give indices below zero or beyond the size; ClearCapsule
// limits its box for that reason.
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
    EnsurePixels();
    EnsureWorkingCopy();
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
        // Projects the pixel onto the segment, clamped to its ends. From (0,0) towards (10,0),
        // pixel (4,3) gives 0.4 and a squared distance of 9, just inside radius 3. A segment
        // without length skips the division and is a plain disc.
        float t = (rel.x * dir.x + rel.y * dir.y) / (dir.x * dir.x + dir.y * dir.y);
        t = std::clamp(t, 0.f, 1.f);
        linePos = {from.x + dir.x * t, from.y + dir.y * t};
    }
    Vector2 d = pixel - linePos;
    return d.x * d.x + d.y * d.y <= radiusSquared;
}

int ObjectEraser::ClearSpan(int j, int first, int last) {
    std::uint64_t* bits = &_clearable[static_cast<std::size_t>(j) * _wordsPerRow];
    const int row = h - 1 - j;
    const int firstWord = first >> 6, lastWord = last >> 6;
    int count = 0, changedLo = -1, changedHi = -1, wordLo = -1, wordHi = -1;
    for (int k = firstWord; k <= lastWord; ++k) {
        std::uint64_t hit = bits[k];
        if (k == firstWord) hit &= ~0ull << (first & 63);
        if (k == lastWord && (last & 63) != 63) hit &= (2ull << (last & 63)) - 1;
        if (!hit) continue;
        bits[k] &= ~hit;
        if (wordLo < 0) {
            wordLo = k;
            changedLo = k * 64 + std::countr_zero(hit);
        }
        wordHi = k;
        changedHi = k * 64 + 63 - std::countl_zero(hit);
        // Only the pixels that change are written, run by run, once every row is worked out.
        while (hit) {
            const int at = std::countr_zero(hit);
            const int run = std::countr_one(hit >> at);
            _clearRuns.push_back({row, k * 64 + at, k * 64 + at + run});
            count += run;
            hit = at + run >= 64 ? 0 : hit & (~0ull << (at + run));
        }
    }
    if (count > 0) {
        m_Texture->MarkChanged(row, changedLo, changedHi + 1);
        MarkTouched(j, wordLo, wordHi);
    }
    return count;
}

int ObjectEraser::ClearRow(int j, int x0, int x1, const CapsuleRows& c) {
    // A superset of the row's span, worked out in doubles with a hundredth of a pixel to spare
    // (far more than the float rule's rounding on pictures of this size); its ends are then
    // trimmed with the exact rule, so the result is pixel for pixel the per-pixel one.
    const int dyA = j - c.ayPixel, dyB = dyA - c.dyPixel;
    const double ry = dyA;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    auto disc = [&](double cx, int dyToCentre) {
        const std::size_t at = static_cast<std::size_t>(std::abs(dyToCentre));
        double half;
        if (at < c.halfWidths.size()) {
            half = c.halfWidths[at];
        } else {
            const double q = c.r2 - static_cast<double>(dyToCentre) * dyToCentre;
            if (q < 0) return;
            half = std::sqrt(q);
        }
        lo = std::min(lo, cx - half);
        hi = std::max(hi, cx + half);
    };
    disc(c.ax, dyA);
    if (c.moved) {
        disc(c.ax + c.dx, dyB);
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

    return ClearSpan(j, first, last);
}

void ObjectEraser::WriteClearedRuns() {
    if (_clearRuns.empty()) return;
    // The rows were not in cache either: their lines are asked for, for writing, before the
    // first is written.
    Color32* pixels = m_Texture->MutableTopDownPixels();
    auto at = [&](int row, int x) { return pixels + static_cast<std::size_t>(row) * w + x; };
    for (const Texture2D::RowSpan& run : _clearRuns) {
        __builtin_prefetch(at(run.row, run.x0), 1);
        __builtin_prefetch(at(run.row, run.x1 - 1), 1);
    }
    for (const Texture2D::RowSpan& run : _clearRuns)
        std::fill(at(run.row, run.x0), at(run.row, run.x1), zeroAlpha);
}

void ObjectEraser::MarkTouched(int j, int firstWord, int lastWord) {
    WordRange& range = _touched[j];
    if (range.first > range.last) {
        range = {firstWord, lastWord};
    } else {
        range.first = std::min(range.first, firstWord);
        range.last = std::max(range.last, lastWord);
    }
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
    EnsurePixels();
    EnsureWorkingCopy();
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
    c.ayPixel = lastPos.y;
    c.dyPixel = p.y - lastPos.y;
    // Pixel rows lie a whole number of rows from both centres: the discs' half widths are
    // looked up, worked out once for the radius.
    if (_halfWidthsRadius != radius) {
        _halfWidths.clear();
        constexpr long long kTableRows = 2048;  // an authored giant radius is worked out per row
        for (long long d = 0; d <= std::min(radius, kTableRows); ++d)
            _halfWidths.push_back(std::sqrt(c.r2 - static_cast<double>(d * d)));
        _halfWidthsRadius = radius;
    }
    c.halfWidths = _halfWidths;

    // The box's bit-plane words are asked for at once: after a frame has been drawn they are no
    // longer in cache, and the rows' spans then need not wait for them one by one.
    if (start.x < end.x)
        for (int j = start.y; j < end.y; ++j) {
            const std::uint64_t* row = &_clearable[static_cast<std::size_t>(j) * _wordsPerRow];
            for (int k = start.x >> 6; k <= (end.x - 1) >> 6; k += 8) __builtin_prefetch(row + k);
            __builtin_prefetch(row + ((end.x - 1) >> 6));
        }
    int cleared = 0;
    _clearRuns.clear();
    for (int j = start.y; j < end.y; ++j) cleared += ClearRow(j, start.x, end.x, c);
    WriteClearedRuns();
    if (_isAccept)
        _countPixel += static_cast<float>(cleared);
    else
        _countPixelFail += static_cast<float>(cleared);
    lastPos = p;
}

bool ObjectEraser::Checkdone() {
    EnsurePixels();
    float& counter = _isAccept ? _countPixel : _countPixelFail;
    _lastRatio = counter / _totalPixel;
    counter = 0;
    // Without counted pixels the ratio is no number: such a picture never completes, and a
    // picture to spare is never spoiled.
    if (_totalPixel <= 0) return !_isAccept;
    bool reached = _lastRatio >= _ratio;
    return _isAccept ? reached : !reached;
}

// Tests the rectangle worked out in Start, which includes the margin, so the brush takes hold
// slightly outside the picture. The right and top edges do not belong to it.
ObjectEraser* ObjectEraser::CheckCollision(Vector3 at) {
    bool inside = at.x >= worldRect.x && at.x < worldRect.x + worldRect.width &&
                  at.y >= worldRect.y && at.y < worldRect.y + worldRect.height;
    return inside ? this : nullptr;
}

void ObjectEraser::BackDefault() {
    if (!isErased) return;
    isErased = false;
    if (_touchedRowMin > _touchedRowMax) return;
    // The cleared pixels are exactly those clearable as set up and no longer: they are copied
    // back from the sprite's texture, runs a few pixels apart as one (the pixels between are
    // pristine already), and all of them uploaded in one go.
    constexpr int kJoinGap = 16;
    Color32* working = m_Texture->MutableTopDownPixels();
    const Color32* pristine = _source->TopDownPixels();
    const int sourceTop = _source->height() - _sourceRect.y - _sourceRect.height;
    _restoreSpans.clear();
    for (int j = _touchedRowMax; j >= _touchedRowMin; --j) {  // top-down rows ascending
        WordRange& range = _touched[j];
        if (range.first > range.last) continue;
        const int row = h - 1 - j;
        Color32* to = working + static_cast<std::size_t>(row) * w;
        const Color32* from =
            pristine + static_cast<std::size_t>(sourceTop + row) * _source->width() + _sourceRect.x;
        const std::size_t base = static_cast<std::size_t>(j) * _wordsPerRow;
        int runLo = -1, runHi = -1;
        auto flush = [&] {
            if (runLo < 0) return;
            std::memcpy(to + runLo, from + runLo,
                        static_cast<std::size_t>(runHi - runLo) * sizeof(Color32));
            _restoreSpans.push_back({row, runLo, runHi});
        };
        for (int k = range.first; k <= range.last; ++k) {
            std::uint64_t cleared = _pristineClearable[base + k] & ~_clearable[base + k];
            _clearable[base + k] = _pristineClearable[base + k];
            while (cleared) {
                const int at = std::countr_zero(cleared);
                const int run = std::countr_one(cleared >> at);
                cleared = at + run >= 64 ? 0 : cleared & (~0ull << (at + run));
                const int lo = k * 64 + at, hi = lo + run;
                if (runLo >= 0 && lo - runHi <= kJoinGap) {
                    runHi = hi;
                } else {
                    flush();
                    runLo = lo;
                    runHi = hi;
                }
            }
        }
        flush();
        range = {};
    }
    m_Texture->ApplySpans(_restoreSpans);
    _touchedRowMin = h;
    _touchedRowMax = -1;
}
