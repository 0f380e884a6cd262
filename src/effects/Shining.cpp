/*
 * While enabled, replaces the picture of the image and of the sprite renderer with a ShineMaterial
 * copy and moves each copy's band from its own coroutine. OnEnable builds the materials and starts
 * the sweeps; OnDisable puts the source sprites back and drops the materials, and a sweep that
 * finds its material gone ends. Either widget may be absent.
 */
#include "effects/Shining.h"

#include <algorithm>

#include "platform/core/Time.h"

RIDDLEBOX_COMPONENT(Shining);

void Shining::Reflect(TypeBuilder<Shining>& t) {
    t.Field("width", &Shining::width).Field("shiningTime", &Shining::shiningTime);
}

void Shining::Awake() {
    image = GetComponent<Image>();
    sprite = GetComponent<SpriteRenderer>();
}

void Shining::OnEnable() {
    // Loops of an earlier enable would fight this one's over the same picture.
    StopAllCoroutines();
    // Must come before the materials are built, or they would copy a picture with the band already
    // in it.
    Restore();
    if (Image* i = image.Get()) {
        auto material = std::make_unique<ShineMaterial>(i->sprite);
        if (material->IsValid()) {
            i->sprite = material->sprite();
            _imageMaterial = std::move(material);
            StartCoroutine(Sweep(true));
        }
    }
    if (SpriteRenderer* s = sprite.Get()) {
        auto material = std::make_unique<ShineMaterial>(s->sprite);
        if (material->IsValid()) {
            s->sprite = material->sprite();
            _spriteMaterial = std::move(material);
            StartCoroutine(Sweep(false));
        }
    }
}

void Shining::OnDisable() {
    Restore();
}

void Shining::Restore() {
    if (_imageMaterial) {
        if (Image* i = image.Get()) i->sprite = _imageMaterial->source();
        _imageMaterial.reset();
    }
    if (_spriteMaterial) {
        if (SpriteRenderer* s = sprite.Get()) s->sprite = _spriteMaterial->source();
        _spriteMaterial.reset();
    }
}

Routine Shining::Sweep(bool onImage) {
    for (;;) {
        ShineMaterial* material = onImage ? _imageMaterial.get() : _spriteMaterial.get();
        if (!material) co_return;
        float t = 0;
        // With shiningTime 0 this avoids the division; the loop below still runs once while t is
        // 0, and an ordinary frame time then puts the band at its end.
        const float speed = shiningTime > 0 ? 1 / shiningTime : 1e6f;
        material->SetFloat("_Width", width);
        while (t <= shiningTime) {
            t += Time::deltaTime;
            material->SetFloat("_TimeController", std::clamp(t * speed, 0.f, 1.f));
            co_await NextFrame();
            // Fetched again because the material may have been dropped during the wait, which
            // would leave the old pointer dangling.
            material = onImage ? _imageMaterial.get() : _spriteMaterial.get();
            if (!material) co_return;
        }
        co_await WaitForSeconds(1);
    }
}
