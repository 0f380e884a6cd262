/*
 * Plays popup movements as chains of tweens, each started from the completion callback of the one
 * before. SlideOf turns a slide kind into positions that both the show and the hide use, while
 * Scale is handled apart in each. A show makes the main move first and the short settle second; a
 * hide reverses that order and ends by switching objects off. Callbacks hold a Ref to the content
 * and copies of the timings, so they do not depend on this component.
 */
#include "effects/AnimationPopup.h"

#include "platform/anim/TweenShortcuts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

RIDDLEBOX_COMPONENT(AnimationPopup);

std::span<const EnumEntry<TypePopup>> ReflectEnum(TypePopup) {
    // Static storage is required, because the returned span only points at these entries.
    static constexpr EnumEntry<TypePopup> entries[] = {
        {TypePopup::Scale, "Scale"},
        {TypePopup::LeftToRight, "LeftToRight"},
        {TypePopup::RightToLeft, "RightToLeft"},
        {TypePopup::UpToDown, "UpToDown"},
        {TypePopup::DownToUp, "DownToUp"},
        {TypePopup::LeftToRightDefault, "LeftToRightDefault"},
        {TypePopup::RightToLeftDefault, "RightToLeftDefault"},
        {TypePopup::UpToDownDefault, "UpToDownDefault"},
        {TypePopup::DownToUpDefault, "DownToUpDefault"}};
    return entries;
}

void AnimationPopup::Reflect(TypeBuilder<AnimationPopup>& t) {
    RIDDLEBOX_FIELDS(t, typeShowPopup, typeHidePopup, timeExtra);
    t.Operation("Show", &AnimationPopup::Show).Operation("Hide", &AnimationPopup::Hide);
}

namespace {
constexpr float kSlideX = 2200;    // beyond the left or right edge
constexpr float kSlideY = 1200;    // beyond the top or bottom edge
constexpr float kOvershoot = 100;  // past the centre on the way in, back on the way out
constexpr float kShowHideSeconds = 0.25f;

// One slide kind: where it enters from, where it overshoots to (the rest itself for the plain
// kinds) and where it leaves to.
struct Slide {
    Vector3 from;
    Vector3 overshoot;
    Vector3 exit;
    bool settles;  // a show settles after the overshoot and a hide winds up first
    bool alongX;   // moves along x (else along y)
};

// Fills in the slide for the eight slide kinds. For Scale or an unknown value it returns false and
// leaves the slide unset, so callers must check before using it.
bool SlideOf(TypePopup type, Slide& slide) {
    switch (type) {
        case TypePopup::LeftToRight:
        case TypePopup::LeftToRightDefault:
            slide = {{-kSlideX, 0, 0}, {kOvershoot, 0, 0}, {kSlideX, 0, 0}, true, true};
            break;
        case TypePopup::RightToLeft:
        case TypePopup::RightToLeftDefault:
            slide = {{kSlideX, 0, 0}, {-kOvershoot, 0, 0}, {-kSlideX, 0, 0}, true, true};
            break;
        case TypePopup::UpToDown:
        case TypePopup::UpToDownDefault:
            slide = {{0, kSlideY, 0}, {0, -kOvershoot, 0}, {0, -kSlideY, 0}, true, false};
            break;
        case TypePopup::DownToUp:
        case TypePopup::DownToUpDefault:
            slide = {{0, -kSlideY, 0}, {0, kOvershoot, 0}, {0, kSlideY, 0}, true, false};
            break;
        default:
            return false;
    }
    // Relies on the enum's numbering: 5 to 8 are the plain kinds. LeftToRightDefault keeps its
    // entry at -2200 and its exit at 2200, but its overshoot of 100 becomes 0, so one move brings
    // it to rest.
    bool plain = type >= TypePopup::LeftToRightDefault;
    if (plain) {
        slide.overshoot = Vector3{0, 0, 0};
        slide.settles = false;
    }
    return true;
}

// Does nothing if the content was destroyed while its tween ran. Content without a parent is
// simply switched off by itself.
void SwitchOffWithParent(const Ref<GameObject>& content) {
    GameObject* object = content.Get();
    if (!object) return;
    object->SetActive(false);
    if (GameObject* backdrop = object->parent()) backdrop->SetActive(false);
}
}  // namespace

void AnimationPopup::ShowPopup(Transform& obj, TypePopup typeShow, float time) {
    const float extra = timeExtra;
    Ref<GameObject> content(&obj.gameObject());
    if (typeShow == TypePopup::Scale) {
        obj.gameObject().SetActive(true);
        // Growth must start from zero, whatever scale an earlier hide left. With a time of 0.25
        // and timeExtra of 0.1, the content reaches 1.1 after 0.25 s and settles at 1 after about
        // 0.35 s.
        obj.localScale = Vector3{0, 0, 0};
        DOScale(obj, 1.1f, time).OnComplete([content, extra] {
            if (GameObject* o = content.Get()) DOScale(o->transform, 1.f, extra);
        });
        return;
    }
    Slide slide;
    if (!SlideOf(typeShow, slide)) return;
    obj.gameObject().SetActive(true);
    // For LeftToRight the content is put at x = -2200, travels to 100 in the given time, then
    // returns to 0 in timeExtra.
    obj.localPosition = slide.from;
    Tween in = DOLocalMove(obj, slide.overshoot, time);
    // Plain kinds need no second move, as their overshoot is already the resting place.
    if (slide.settles)
        in.OnComplete([content, extra] {
            if (GameObject* o = content.Get()) DOLocalMove(o->transform, Vector3{0, 0, 0}, extra);
        });
}

void AnimationPopup::HidePopup(Transform& obj, TypePopup typeHide, float time) {
    const float extra = timeExtra;
    Ref<GameObject> content(&obj.gameObject());
    if (typeHide == TypePopup::Scale) {
        // The swell to 1.1 takes timeExtra and the shrink to zero takes the given time. Switching
        // off waits for the shrink, or the content would vanish before it played.
        DOScale(obj, 1.1f, extra).OnComplete([content, time] {
            if (GameObject* o = content.Get())
                DOScale(o->transform, 0.f, time).OnComplete([content] {
                    SwitchOffWithParent(content);
                });
        });
        return;
    }
    Slide slide;
    if (!SlideOf(typeHide, slide)) return;
    // Captures by value because, for kinds that wind up, it runs after this function has returned
    // and its locals are gone.
    auto leave = [content, exit = slide.exit, time] {
        if (GameObject* o = content.Get())
            DOLocalMove(o->transform, exit, time).OnComplete([content] {
                SwitchOffWithParent(content);
            });
    };
    if (!slide.settles) {
        leave();
        return;
    }
    // The wind-up moves against the exit from wherever the content is now, on its own axis only.
    Vector3 windUp = slide.alongX ? Vector3{obj.localPosition.x - slide.overshoot.x, 0, 0}
                                  : Vector3{0, obj.localPosition.y - slide.overshoot.y, 0};
    // From rest, a LeftToRight hide backs up to x = 0 - 100 = -100 and then leaves for 2200; from
    // x = 40 it would back up to -60.
    DOLocalMove(obj, windUp, extra).OnComplete(leave);
}

void AnimationPopup::Show() {
    ShowPopup(transform(), typeShowPopup, kShowHideSeconds);
}

void AnimationPopup::Hide() {
    HidePopup(transform(), typeHidePopup, kShowHideSeconds);
}
