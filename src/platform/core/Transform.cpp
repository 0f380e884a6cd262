/*
 * Composes and inverts 2D affine frames and uses them to take a transform between local and world
 * space. LocalToWorld and ParentToWorld call each other up the parent chain until a root yields
 * the identity. Nothing is cached, so each world query walks the ancestors again. World x and y go
 * through the matrices, while z, rotation and lossyScale are plain sums or products along the
 * chain.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

// Applies o first, then this frame, so a parent's frame stands on the left.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A frame flattened by a zero scale has no inverse; the identity stands in and avoids a
    // division by zero.
    if (det == 0) return {};
    float inv = 1.f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // Negates the old translation after sending it through the inverted linear part: scale 2 with
    // tx 6 inverts to scale 0.5 with tx -3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2D Affine2D::TRS(Vector2 position, float degrees, Vector2 scale) {
    float rad = degrees * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine2D Transform::ParentToWorld() const {
    GameObject* parent = _owner.parent();
    return parent ? parent->transform.LocalToWorld() : Affine2D{};
}

Affine2D Transform::LocalToWorld() const {
    return ParentToWorld() * Affine2D::TRS(localPosition, localRotation, localScale);
}

Vector3 Transform::position() const {
    Vector2 p = ParentToWorld().Apply(localPosition);
    float z = localPosition.z;
    for (GameObject* up = _owner.parent(); up; up = up->parent())
        z += up->transform.localPosition.z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vector3 world) {
    Vector2 local = ParentToWorld().Inverse().Apply(world);
    float z = world.z;
    for (GameObject* up = _owner.parent(); up; up = up->parent())
        z -= up->transform.localPosition.z;
    localPosition = {local.x, local.y, z};
}

float Transform::rotation() const {
    float r = localRotation;
    for (GameObject* up = _owner.parent(); up; up = up->parent()) r += up->transform.localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    // Adds only the missing difference: parent 30, local 10 and target 90 add 50, leaving local
    // 60.
    localRotation += worldDegrees - rotation();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (GameObject* up = _owner.parent(); up; up = up->parent()) {
        s.x *= up->transform.localScale.x;
        s.y *= up->transform.localScale.y;
        s.z *= up->transform.localScale.z;
    }
    return s;
}
