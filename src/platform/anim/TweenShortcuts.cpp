/*
 * Turns each shortcut call into a TweenDriver handed to Tweens::Start. Most use ValueDriver, which
 * reads the start value through a getter when the tween begins and writes a blend through a setter
 * at each step; the shake uses ShakeDriver, which replays a path built up front. Getters and
 * setters are lambdas without captures, so object and component reach them as arguments and no
 * reference is kept past the call. Colour and fill shortcuts first look up the component behind
 * the interface.
 */
#include "platform/anim/TweenShortcuts.h"

#include <cassert>
#include <memory>

#include "platform/anim/ShakePath.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/ColorTarget.h"

namespace {
float Mix(float a, float b, float t) {
    // Returning b itself at the end lands exactly on the target value, which a + (b - a) * t can
    // miss by a float rounding.
    return t >= 1 ? b : a + (b - a) * t;
}
Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return t >= 1 ? b : Vector3::Lerp(a, b, t);
}
Color Mix(Color a, Color b, float t) {
    return t >= 1 ? b : Color::Lerp(a, b, t);
}

// One value read and written through a pair of plain functions; false from Get means the target
// does not carry what the tween drives.
template <typename V>
class ValueDriver final : public TweenDriver {
public:
    using Getter = bool (*)(GameObject&, Component*, V&);
    using Setter = void (*)(GameObject&, Component*, V);
    ValueDriver(V to, Getter get, Setter set) : _to(to), _get(get), _set(set) {}

    bool Start(GameObject& target, Component* component) override {
        // Reading here and not in the constructor lets a delayed tween begin from the value its
        // target has by then. On false, Tweens ends the tween without its callback.
        return _get(target, component, _from);
    }
    void Apply(GameObject& target, Component* component, float progress) override {
        // Blends from the stored start, not from the current value, so rounding does not build up
        // over the frames.
        _set(target, component, Mix(_from, _to, progress));
    }

private:
    V _from{};
    V _to;
    Getter _get;
    Setter _set;
};

class ShakeDriver final : public TweenDriver {
public:
    // The duration is kept because Apply gets progress while the path is sampled in seconds:
    // progress 0.25 of a 2 s shake reads the path at 0.5 s.
    ShakeDriver(ShakePath path, float duration) : _path(std::move(path)), _duration(duration) {}
    bool Start(GameObject& target, Component*) override {
        _start = target.transform.localRotation;
        return true;
    }
    void Apply(GameObject& target, Component*, float progress) override {
        // The end is exact: summed segment lengths may fall a rounding short of the duration.
        target.transform.localRotation =
            progress >= 1 ? _start : _start + _path.OffsetAt(progress * _duration);
    }
    // The path already holds its own timing, and an ease would stretch some segments and squeeze
    // others.
    bool UsesEase() const override { return false; }

private:
    ShakePath _path;
    float _duration;
    float _start = 0;
};

template <typename V>
Tween StartValue(GameObject& target, Component* component, V to, float duration,
                 typename ValueDriver<V>::Getter get, typename ValueDriver<V>::Setter set) {
    return Tweens::Start(target, component, std::make_unique<ValueDriver<V>>(to, get, set),
                         duration);
}

ColorTarget* ColorOf(Component* c) {
    // A cast across to the interface; it gives null when the component does not implement it.
    return dynamic_cast<ColorTarget*>(c);
}
FillTarget* FillOf(Component* c) {
    return dynamic_cast<FillTarget*>(c);
}

// Colour and fill targets are components that also implement the interface.
Component* OwnerOf(Component* owner, const char* what) {
    // The owner is null when the caster found no component behind the interface. The game object
    // is needed too, as Tweens::Start takes it as the target.
    if (owner && owner->gameObject()) return owner;
    // Stops a build with asserts on; with NDEBUG the error is logged and the callers return an
    // empty Tween.
    assert(false && "colour and fill tweens need a target that is a component on a scene object");
    Debug::LogError(std::string(what) +
                    ": the target is not a component on a scene object; no tween");
    return nullptr;
}
}  // namespace

Tween DOMove(Transform& target, Vector3 to, float duration) {
    // No component is passed for transform tweens: the transform is reached through the object, so
    // the tween depends on the object alone.
    return StartValue<Vector3>(
        target.gameObject(), nullptr, to, duration,
        [](GameObject& o, Component*, Vector3& v) {
            v = o.transform.position();
            return true;
        },
        [](GameObject& o, Component*, Vector3 v) { o.transform.SetPosition(v); });
}

Tween DOLocalMove(Transform& target, Vector3 to, float duration) {
    return StartValue<Vector3>(
        target.gameObject(), nullptr, to, duration,
        [](GameObject& o, Component*, Vector3& v) {
            v = o.transform.localPosition;
            return true;
        },
        [](GameObject& o, Component*, Vector3 v) { o.transform.localPosition = v; });
}

Tween DOScale(Transform& target, Vector3 to, float duration) {
    return StartValue<Vector3>(
        target.gameObject(), nullptr, to, duration,
        [](GameObject& o, Component*, Vector3& v) {
            v = o.transform.localScale;
            return true;
        },
        [](GameObject& o, Component*, Vector3 v) { o.transform.localScale = v; });
}

Tween DOScale(Transform& target, float to, float duration) {
    return DOScale(target, Vector3(to, to, to), duration);
}

Tween DOLocalRotate(Transform& target, float degrees, float duration) {
    // Blends the plain number without wrapping at 360: going from 350 to 10 passes through 180 and
    // does not take the short way.
    return StartValue<float>(
        target.gameObject(), nullptr, degrees, duration,
        [](GameObject& o, Component*, float& v) {
            v = o.transform.localRotation;
            return true;
        },
        [](GameObject& o, Component*, float v) { o.transform.localRotation = v; });
}

Tween DOShakeRotation(Transform& target, float duration, float strength, int vibrato,
                      float randomness, bool fadeOut) {
    // The random signs are drawn now, not when the tween begins, and looping repeats the same
    // path.
    ShakePath path(duration, strength, vibrato, randomness, fadeOut);
    return Tweens::Start(target.gameObject(), nullptr,
                         std::make_unique<ShakeDriver>(std::move(path), duration), duration);
}

Tween DOColor(ColorTarget& target, Color to, float duration) {
    // A cast from the interface across to the component that implements it, because the tween
    // holds a component, not the interface.
    Component* owner = OwnerOf(dynamic_cast<Component*>(&target), "DOColor");
    if (!owner) return {};
    return StartValue<Color>(
        *owner->gameObject(), owner, to, duration,
        [](GameObject&, Component* c, Color& v) {
            ColorTarget* t = ColorOf(c);
            if (t) v = t->GetColor();
            // False stops the tween before its first write, which is why the setter below uses the
            // cast result without a test.
            return t != nullptr;
        },
        [](GameObject&, Component* c, Color v) { ColorOf(c)->SetColor(v); });
}

Tween DOFade(ColorTarget& target, float alpha, float duration) {
    Component* owner = OwnerOf(dynamic_cast<Component*>(&target), "DOFade");
    if (!owner) return {};
    return StartValue<float>(
        *owner->gameObject(), owner, alpha, duration,
        [](GameObject&, Component* c, float& v) {
            ColorTarget* t = ColorOf(c);
            if (t) v = t->GetColor().a;
            return t != nullptr;
        },
        [](GameObject&, Component* c, float v) {
            // The colour is read again at each step; one stored at the start would overwrite r, g
            // and b set by other code meanwhile.
            Color color = ColorOf(c)->GetColor();
            color.a = v;
            ColorOf(c)->SetColor(color);
        });
}

Tween DOFillAmount(FillTarget& target, float to, float duration) {
    Component* owner = OwnerOf(dynamic_cast<Component*>(&target), "DOFillAmount");
    if (!owner) return {};
    return StartValue<float>(
        *owner->gameObject(), owner, to, duration,
        [](GameObject&, Component* c, float& v) {
            FillTarget* t = FillOf(c);
            if (t) v = t->GetFillAmount();
            // As with colours, a false result keeps the setter from running on a component without
            // a fill.
            return t != nullptr;
        },
        [](GameObject&, Component* c, float v) { FillOf(c)->SetFillAmount(v); });
}
