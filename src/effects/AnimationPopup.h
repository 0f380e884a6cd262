#pragma once
#include <span>

#include "platform/assets/Reflection.h"
#include "platform/core/Singleton.h"

class Transform;

// Kinds of popup movement; the numbers are stored in scenes.
enum class TypePopup {
    Scale = 0,
    LeftToRight = 1,
    RightToLeft = 2,
    UpToDown = 3,
    DownToUp = 4,
    LeftToRightDefault = 5,
    RightToLeftDefault = 6,
    UpToDownDefault = 7,
    DownToUpDefault = 8
};

std::span<const EnumEntry<TypePopup>> ReflectEnum(TypePopup);

// Opens and closes popups: a backdrop (the parent) and its content (the animated child). A show
// grows the content from nothing or slides it in from beyond an edge, overshoots and settles; a
// hide winds up, leaves, and switches the content and then the backdrop off. Positions are local
// to the backdrop in canvas units, (0, 0) being the content's resting place. Keeps no state and
// never stops a tween it started: a second call while one runs starts new tweens beside it.
class AnimationPopup final : public Singleton<AnimationPopup> {
public:
    TypePopup typeShowPopup = TypePopup::Scale;  // used by Show()
    TypePopup typeHidePopup = TypePopup::Scale;  // used by Hide()
    float timeExtra = 0.1f;  // seconds of the settle after a show and the wind-up before a hide

    static void Reflect(TypeBuilder<AnimationPopup>& t);

    // Switches the content on and plays the show of the kind; a kind outside 0..8 does nothing.
    void ShowPopup(Transform& obj, TypePopup typeShow, float time);
    // Plays the hide of the kind, then switches the content and its parent off; a kind outside
    // 0..8 does nothing. The content is not switched on first.
    void HidePopup(Transform& obj, TypePopup typeHide, float time);
    // The same on this component's own transform, over 0.25 s: for controls in the scene.
    void Show();
    void Hide();
};
