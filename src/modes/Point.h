#pragma once
#include "platform/anim/Animator.h"
#include "platform/assets/Reflection.h"

// A hidden checkpoint of a Draw level: counts every contact of the stroke.
class Point final : public Component {
public:
    Ref<Animator> anim;

    static void Reflect(TypeBuilder<Point>& t);
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void CallAnim(float time, float timeloop);
    void PlayAnim();
};

// One of the four walls around a Draw level's checkpoints: flags any contact of the stroke.
class Wall final : public Component {
public:
    static void Reflect(TypeBuilder<Wall>&) {}
    void OnTriggerEnter2D(Collider2D& other) override;
};
