#pragma once
#include <functional>
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/render/ui/Graphic.h"
#include "platform/render/ui/UIBinding.h"

// Clicked when the pointer goes down and comes up over it (the topmost raycast target under the
// pointer being this button's graphic or one of its descendants): the onClick bindings run in
// order, then the listeners added from code. While pressed or not interactable the target
// graphic (this object's Graphic unless set) is drawn with pressedColor or disabledColor.
class Button final : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<UIBinding> onClick;

    static void Reflect(TypeBuilder<Button>& t);

    // Listeners belong to the button and go with it.
    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();
    // As if tapped: nothing when not interactable or not active and enabled.
    void Click();

    bool isPressed() const { return _pressed; }
    // Engine side: the pointer went down on (true) or left (false) this button.
    void SetPressed(bool pressed);

    void Update() override;
    void OnDisable() override;

private:
    void ApplyTint();
    Graphic* Target() const;

    std::vector<std::function<void()>> _listeners;
    bool _pressed = false;
};
