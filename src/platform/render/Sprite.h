#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/FieldTraits.h"
#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

// A picture to draw: a rectangle of a texture, its pivot and its pixels per world unit. Sprites
// are shared handles; two loads of the same path are the same sprite (== compares identity).
// Resource paths name a PNG without extension: "Sprites/Hand" is Sprites/Hand.png in the asset
// folders (built from Sprites/Hand.svg).
class Sprite final {
public:
    static constexpr float kPixelsPerUnit = 100;

    // No sprite.
    Sprite() = default;

    // A missing or unreadable image gives a sprite that keeps its path and draws nothing; the
    // problem is reported once per path.
    static Sprite Load(std::string_view path);
    // A sprite over part of a texture made at run time (a writable texture, for instance).
    // Pivot (0.5, 0.5) is the centre of the rectangle.
    static Sprite Create(std::shared_ptr<Texture2D> texture, PixelRect rect,
                         Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kPixelsPerUnit);
    static Sprite Create(std::shared_ptr<Texture2D> texture);

    // Has pixels to draw.
    bool IsValid() const { return _data && _data->texture; }
    explicit operator bool() const { return IsValid(); }
    // Not even a path: the JSON null.
    bool IsNone() const { return !_data; }

    // Resource path; empty for sprites made at run time.
    const std::string& path() const;
    const std::shared_ptr<Texture2D>& texture() const;
    PixelRect rect() const { return _data ? _data->rect : PixelRect{}; }
    Vector2 pivot() const { return _data ? _data->pivot : Vector2{0.5f, 0.5f}; }
    float pixelsPerUnit() const { return _data ? _data->pixelsPerUnit : kPixelsPerUnit; }
    // Width and height in pixels.
    Vector2 pixelSize() const;
    // Width and height in world units at scale 1.
    Vector2 worldSize() const { return pixelSize() / pixelsPerUnit(); }
    // The drawn rectangle in the object's local world units, around the pivot.
    Vector2 localMin() const { return {-pivot().x * worldSize().x, -pivot().y * worldSize().y}; }
    Vector2 localMax() const { return localMin() + worldSize(); }
    // Identity of the sprite for the run; 0 for none.
    std::uint64_t id() const { return _data ? _data->id : 0; }

    bool operator==(const Sprite& other) const { return _data == other._data; }

    // Forgets loaded sprites (tests that change the asset folders).
    static void ClearCache();
    // A sprite made with Create that is still alive, by id (copies of objects refer to them so).
    static Sprite FindRuntime(std::uint64_t id);

private:
    struct Data {
        std::uint64_t id = 0;
        std::string path;
        std::shared_ptr<Texture2D> texture;
        PixelRect rect;
        Vector2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = kPixelsPerUnit;
    };
    explicit Sprite(std::shared_ptr<const Data> data) : _data(std::move(data)) {}

    std::shared_ptr<const Data> _data;
};

// JSON: the resource path ("Sprites/Hand"), null for none. Sprites made at run time are written
// as {"sprite": id} so that copies of live objects keep showing them.
template <>
struct FieldTraits<Sprite> {
    static nlohmann::json Save(const Sprite& v, const SaveContext&);
    static std::string Load(const nlohmann::json& j, Sprite& v, LoadContext&);
};
