/*
 * Edits a line of text from the frame's typed characters while the field has the focus. The focus
 * is one reference shared by all fields, so activating one field first ends the edit of another.
 * Update() feeds the input through Append() and RemoveLast(), then Show() copies the result to the
 * text component and toggles the placeholder.
 */
#include "platform/render/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

RIDDLEBOX_COMPONENT(InputField);

namespace {
Ref<InputField>& Focus() {
    static Ref<InputField> focus;
    return focus;
}
}  // namespace

void InputField::Reflect(TypeBuilder<InputField>& t) {
    RIDDLEBOX_FIELDS(t, text, textComponent, placeholder, characterLimit, contentType, interactable,
                     onEndEdit);
    t.Operation("ActivateInputField", &InputField::ActivateInputField)
        .Operation("DeactivateInputField", &InputField::DeactivateInputField);
}

InputField* InputField::focused() {
    return Focus().Get();
}

bool InputField::isFocused() const {
    return Focus().Get() == this;
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled() || isFocused()) return;
    if (InputField* other = focused()) other->EndEdit();
    Focus() = this;
    Show();
}

void InputField::DeactivateInputField() {
    if (isFocused()) EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the bindings run, so a binding that focuses a field keeps that focus.
    Focus() = nullptr;
    Show();
    std::string owner = "InputField '" + gameObject()->Path() + "'";
    auto bindings = onEndEdit;
    for (const UIBinding& binding : bindings) binding.Invoke(owner);
}

void InputField::Append(char c) {
    if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit) return;
    if (contentType == InputContentType::IntegerNumber) {
        bool digit = c >= '0' && c <= '9';
        bool sign = c == '-' && text.empty();
        if (!digit && !sign) return;
    }
    text += c;
}

void InputField::RemoveLast() {
    // Whole UTF-8 characters: continuation bytes go with their lead byte.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    // For "é" (C3 A9) the loop drops A9 and this line drops the lead byte C3; for ASCII the loop
    // does nothing.
    if (!text.empty()) text.pop_back();
}

void InputField::Update() {
    if (isFocused()) {
        for (char c : Input::inputString()) {
            if (c == '\b') {
                RemoveLast();
            } else if (c == '\n' || c == '\r') {
                EndEdit();
                // Characters after Return in the same frame are dropped, since the field no longer
                // has the focus.
                break;
            } else if (static_cast<unsigned char>(c) >= 0x20) {
                Append(c);
            }
        }
    }
    Show();
}

void InputField::OnDisable() {
    // Unlike EndEdit(), this gives up the focus without running onEndEdit.
    if (isFocused()) Focus() = nullptr;
    Show();
}

void InputField::Show() {
    if (Text* shown = textComponent.Get()) {
        // The caret blinks on real time, on for the first half of each second, and is never stored
        // in text.
        bool caret = isFocused() && std::fmod(Time::realtimeSinceStartup, 1.0) < 0.5;
        shown->text = caret ? text + "|" : text;
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}
