/*
 * Exposes an image's fields to reflection and can size its rectangle to its sprite.
 */
#include "platform/render/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/render/ui/RectTransform.h"

RIDDLEBOX_COMPONENT(Image);

// fillAmount goes through SetFillAmount rather than straight to the field, so a document value of
// 1.5 is held as 1.
void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("imageType", &Image::type)  // "type" names the component in documents
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Property<float>(
            "fillAmount", [](const Image& i) { return i.fillAmount; },
            [](Image& i, float v) { i.SetFillAmount(v); })
        .Field("preserveAspect", &Image::preserveAspect);
    t.Operation("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    // With both anchors at one point the rectangle no longer stretches with its parent, so
    // sizeDelta alone gives its size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite.pixelSize();
}
