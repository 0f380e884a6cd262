/*
 * Passes a pointer press to the reflected bindings first and then to the listeners added from
 * code, provided the area is active and enabled.
 */
#include "platform/render/ui/PointerDownArea.h"

#include "platform/core/GameObject.h"

RIDDLEBOX_COMPONENT(PointerDownArea);

void PointerDownArea::Reflect(TypeBuilder<PointerDownArea>& t) {
    t.Field("raycastTarget", &PointerDownArea::raycastTarget)
        .Field("onPointerDown", &PointerDownArea::onPointerDown);
}

void PointerDownArea::AddListener(std::function<void()> listener) {
    if (listener) _listeners.push_back(std::move(listener));
}

void PointerDownArea::RemoveAllListeners() {
    _listeners.clear();
}

void PointerDownArea::PointerDown() {
    if (!isActiveAndEnabled()) return;
    std::string owner = "PointerDownArea '" + gameObject()->Path() + "'";
    // Both lists are copied because a callback may change them or destroy this area; self tells
    // the listener loop when that has happened.
    auto bindings = onPointerDown;
    auto listeners = _listeners;
    Ref<PointerDownArea> self(this);
    for (const UIBinding& binding : bindings) binding.Invoke(owner);
    for (auto& listener : listeners) {
        if (!self) return;
        listener();
    }
}
