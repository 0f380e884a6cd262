/*
 * Builds one hidden panel with a label, then reuses it: Show fills in the text and sets a
 * deadline, and Update hides the panel once that has passed.
 */
#include "platform/sdk/device/ToastView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ui/Text.h"
#include "platform/sdk/OverlayWidgets.h"

RIDDLEBOX_COMPONENT(ToastView);

void ToastView::Reflect(TypeBuilder<ToastView>&) {}

ToastView* ToastView::Create(GameObject& canvasObject) {
    // The component sits on the canvas object, not on the panel it switches off.
    auto* view = canvasObject.AddComponent<ToastView>();
    GameObject* panel = OverlayWidgets::Panel(canvasObject, "Toast", {0.5f, 0}, {0.5f, 0},
                                              {860, 120}, {0, 360}, {0.15f, 0.15f, 0.15f, 0.9f});
    panel->GetComponent<Graphic>()->raycastTarget = false;  // never blocks a tap
    view->_text =
        OverlayWidgets::Label(*panel, "ToastText", "", 44, {0, 0}, {1, 1}, {-40, 0}, {0, 0});
    view->_panel = panel;
    panel->SetActive(false);
    return view;
}

void ToastView::Show(const std::string& message) {
    if (_text) _text->text = message;
    if (_panel) _panel->SetActive(true);
    // A new message restarts the time: shown at 10 and again at 11.5, the panel hides at 13.5.
    _hideAt = Time::realtimeSinceStartup + kSeconds;
}

void ToastView::Update() {
    if (_panel && _panel->activeSelf() && Time::realtimeSinceStartup >= _hideAt)
        _panel->SetActive(false);
}
