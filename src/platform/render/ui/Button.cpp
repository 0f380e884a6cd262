/*
 * Runs a button's clicks and keeps its graphic's tint matching its state. Click() calls the
 * reflected bindings first, then the listeners added from code. The tint is worked out again on
 * each Update, so a direct write to interactable or a colour shows without a setter.
 */
#include "platform/render/ui/Button.h"

#include "platform/core/GameObject.h"

RIDDLEBOX_COMPONENT(Button);

void Button::Reflect(TypeBuilder<Button>& t) {
    RIDDLEBOX_FIELDS(t, interactable, targetGraphic, normalColor, pressedColor, disabledColor,
                     onClick);
    t.Operation("Click", &Button::Click);
}

void Button::AddListener(std::function<void()> listener) {
    if (listener) _listeners.push_back(std::move(listener));
}

void Button::RemoveAllListeners() {
    _listeners.clear();
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Built before the first call, because a binding may destroy the object whose path it names.
    std::string owner = "Button '" + gameObject()->Path() + "'";
    // Snapshots: a call may add listeners or destroy this button.
    auto bindings = onClick;
    auto listeners = _listeners;
    Ref<Button> self(this);
    for (const UIBinding& binding : bindings) binding.Invoke(owner);
    for (auto& listener : listeners) {
        if (!self) return;
        listener();
    }
}

void Button::SetPressed(bool pressed) {
    _pressed = pressed;
    ApplyTint();
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::ApplyTint() {
    Graphic* g = Target();
    if (!g) return;
    // Not interactable wins over pressed.
    g->SetStateTint(!interactable ? disabledColor : _pressed ? pressedColor : normalColor);
}

void Button::Update() {
    ApplyTint();
}

void Button::OnDisable() {
    _pressed = false;
    ApplyTint();
}
