#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/render/ui/Graphic.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UIBinding.h"

enum class InputContentType { Standard = 0, IntegerNumber = 1 };

inline std::span<const EnumEntry<InputContentType>> ReflectEnum(InputContentType) {
    static constexpr EnumEntry<InputContentType> entries[] = {
        {InputContentType::Standard, "Standard"},
        {InputContentType::IntegerNumber, "IntegerNumber"}};
    return entries;
}

// A one-line text entry. A tap on it focuses it (one field at a time); a press anywhere else, or
// Return, ends the edit and runs onEndEdit. While focused it takes Input::inputString() each
// frame: characters are appended (IntegerNumber takes digits and a leading '-'), backspace
// removes the last character, characterLimit (> 0) caps the length. textComponent shows text
// (with a caret while focused); placeholder shows while text is empty.
class InputField final : public Component {
public:
    std::string text;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    bool interactable = true;
    std::vector<UIBinding> onEndEdit;

    static void Reflect(TypeBuilder<InputField>& t);

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();
    // The field that has the focus, if any.
    static InputField* focused();

    void Update() override;
    void OnDisable() override;

private:
    void Append(char c);
    void RemoveLast();
    void EndEdit();
    void Show();
};
