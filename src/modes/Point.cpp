/*
 * Turns contacts of the drawn stroke, known by its "line" tag, into reports to LevelManager: Point
 * raises the count and Wall marks the stroke as spoiled.
 */
#include "modes/Point.h"

#include "modes/LevelManager.h"
#include "platform/physics/Collider2D.h"

RIDDLEBOX_COMPONENT(Point);
RIDDLEBOX_COMPONENT(Wall);

namespace {
bool IsStroke(Collider2D& other) {
    return other.gameObject()->tag == "line";
}
}  // namespace

void Point::Reflect(TypeBuilder<Point>& t) {
    t.Field("anim", &Point::anim);
    t.Operation("PlayAnim", &Point::PlayAnim);
}

void Point::Start() {
    anim = GetComponent<Animator>();
}

void Point::OnTriggerEnter2D(Collider2D& other) {
    if (IsStroke(other)) LevelManager::Instance()->SuccessPoint();
}

void Point::CallAnim(float time, float timeloop) {
    // The name must match the operation registered in Reflect.
    InvokeRepeating("PlayAnim", time, timeloop);
}

void Point::PlayAnim() {
    // The repeat may fire while the marker is hidden, so this is checked each time.
    if (gameObject()->activeInHierarchy() && anim) anim->Play("PointAnimation");
}

void Wall::OnTriggerEnter2D(Collider2D& other) {
    if (IsStroke(other)) LevelManager::Instance()->CollisionWall();
}
