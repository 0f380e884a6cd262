/*
 * Each enable sets the graphic's alpha to 1, keeping its colour, and starts a tween to 0; without
 * a graphic nothing happens.
 */
#include "effects/FadeOnEnable.h"

#include "platform/anim/TweenShortcuts.h"
#include "platform/render/ui/Graphic.h"

RIDDLEBOX_COMPONENT(FadeOnEnable);

void FadeOnEnable::Reflect(TypeBuilder<FadeOnEnable>& t) {
    t.Field("duration", &FadeOnEnable::duration);
}

void FadeOnEnable::OnEnable() {
    Graphic* graphic = GetComponent<Graphic>();
    if (!graphic) return;
    Color opaque = graphic->GetColor();
    opaque.a = 1;
    graphic->SetColor(opaque);
    DOFade(*graphic, 0, duration);
}
