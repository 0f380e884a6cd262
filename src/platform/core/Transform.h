#pragma once
#include "platform/core/Math.h"

class GameObject;

// A 2D affine frame: world = parent * translate(local position) * rotate(z) * scale.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a*x + c*y + tx, y' = b*x + d*y + ty
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D Inverse() const;
    static Affine2D TRS(Vector2 position, float degrees, Vector2 scale);
    bool operator==(const Affine2D&) const = default;
};

// Position, z rotation (degrees) and scale of one scene object, relative to its parent.
class Transform final {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    Vector3 localPosition;
    float localRotation = 0;  // degrees about z
    Vector3 localScale = Vector3::one();

    GameObject& gameObject() const { return _owner; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;  // world z rotation in degrees
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;

    Affine2D LocalToWorld() const;
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const {
        return LocalToWorld().Inverse().Apply(world);
    }

private:
    Affine2D ParentToWorld() const;
    GameObject& _owner;
};
