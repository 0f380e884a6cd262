#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Color32.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"

class HintObject;

// A whole-pixel position on a picture; x to the right, y up from the bottom row.
struct PixelPoint {
    int x = 0, y = 0;
    constexpr bool operator==(const PixelPoint&) const = default;
};

// A world rectangle from its lower-left corner.
struct WorldRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// One picture of a Delete level that the brush rubs away. It draws from a private copy of its
// sprite's pixels, clears the capsule the brush sweeps each frame, counts what it cleared and
// puts the pristine pixels back when the finger is lifted.
//
// Cost: a brush step reads only a bit plane of what is still clearable (one bit a pixel, kept
// apart from the RGBA pixels so that it stays in cache between frames), writes RGBA only for the
// pixels it clears and uploads only the rows it changed; a restore copies back exactly the cleared
// pixels from the sprite's own texture and uploads them in one go.
class ObjectEraser final : public Component {
public:
    bool isFirstLastPos = false;
    Ref<HintObject> hintObject;
    // What is drawn once a stroke has started: the picture less what was cleared (null before).
    std::shared_ptr<Texture2D> m_Texture;
    Ref<SpriteRenderer> spriteRend;
    Ref<BoxCollider2D> m_Collider;
    Color32 zeroAlpha{0, 0, 0, 0};
    int w = 0, h = 0;
    PixelPoint lastPos;
    bool isErased = false;
    bool _isAccept = true;
    float _ratio = 0.5f;
    float _countPixel = 0;
    float _countPixelFail = 0;
    float _totalPixel = 0;
    // Its world position is the centre of worldRect (the engine's transforms live on objects).
    Ref<GameObject> _transform;
    Vector2 mousePos;
    Vector2 sizeHit;
    PixelPoint p;
    PixelPoint start, end;
    Vector2 dir;
    WorldRect worldRect;

    // 8-bit forms of the alpha thresholds 0.1 (counted) and 0.05 (clearable).
    static constexpr std::uint8_t kCountedAlpha = 26;
    static constexpr std::uint8_t kClearableAlpha = 13;
    // How far outside the picture, in world units, the brush still selects it.
    static constexpr float kSelectMargin = 0.26f;

    static void Reflect(TypeBuilder<ObjectEraser>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    void UpdateLastPos(Vector2 cam);
    // ClearCapsule, then UploadChanges.
    void UpdateTexture(Vector2 hitPoint, int erSize);
    // The two halves of UpdateTexture, apart for measuring: the clearing (pixels and counters,
    // changed rows written to the texture) and the upload of what changed (nothing: no upload).
    void ClearCapsule(Vector2 hitPoint, int erSize);
    void UploadChanges();
    bool Checkdone();
    ObjectEraser* CheckCollision(Vector3 mousePos);
    void BackDefault();

    // Pixels have been cleared since the last restore (a tap clears none).
    bool Rubbed() const { return _touchedRowMax >= 0; }
    // The ratio the last Checkdone judged (NaN without counted pixels).
    float lastRatio() const { return _lastRatio; }
    // World point to picture pixel through the collider's current world bounds.
    PixelPoint WorldToPixel(Vector2 world);
    // Pixel (x, y) of the picture as drawn, and as it was set up; y up from the bottom row.
    Color32 Pixel(int x, int y) const;
    Color32 PristinePixel(int x, int y) const;

private:
    // The picture's rectangle in its sprite's texture; false when the sprite has none.
    bool FindSourceRect();
    // Builds the bit planes from the sprite's pixels.
    void TakePixels();
    // The copy a stroke rubs, drawn from then on in place of the sprite.
    void EnsureWorkingCopy();
    // Takes the pixels now if they were still being decoded.
    void EnsurePixels();
    void BuildBitPlanes();
    // The brush step's segment, prepared once for its rows.
    struct CapsuleRows {
        float radiusSquared = 0;  // the exact rule's r^2
        double r2 = 0;            // (r + 0.01)^2 for the spans
        double ax = 0, ay = 0, dx = 0, dy = 0, len2 = 0, reach = 0, invDx = 0, invDy = 0;
        int ayPixel = 0, dyPixel = 0;
        std::span<const double> halfWidths;  // a disc's half width d rows from its centre
        bool moved = false;
    };
    // Clears the capsule's pixels of row j inside the columns [x0, x1); returns how many.
    int ClearRow(int j, int x0, int x1, const CapsuleRows& capsule);
    // Clears the clearable pixels of row j in [first, last] and writes what changed.
    int ClearSpan(int j, int first, int last);
    bool InCapsule(int i, int j, float radiusSquared) const;
    // Writes the pixels of the runs the step cleared (_clearRuns, top-down rows).
    void WriteClearedRuns();
    void MarkTouched(int j, int firstWord, int lastWord);

    float _lastRatio = 0;
    std::vector<double> _halfWidths;
    long long _halfWidthsRadius = -1;
    // The sprite's texture and the picture's rectangle in it: the pristine pixels.
    std::shared_ptr<Texture2D> _source;
    PixelRect _sourceRect;
    bool _pixelsPending = false;  // the sprite's pixels are being decoded on a worker
    // One bit a pixel, bottom row first, _wordsPerRow words a row: set while the pixel is
    // clearable (alpha 13 or more) and not yet cleared; the pristine plane as set up.
    std::vector<std::uint64_t> _clearable, _pristineClearable;
    int _wordsPerRow = 0;
    // Per row, the words a clear changed since the last restore (first > last: none).
    struct WordRange {
        int first = 1, last = 0;
    };
    std::vector<WordRange> _touched;
    int _touchedRowMin = 0, _touchedRowMax = -1;
    std::vector<Texture2D::RowSpan> _clearRuns, _restoreSpans;
};
