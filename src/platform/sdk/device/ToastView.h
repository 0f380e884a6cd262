#pragma once
#include <string>

#include "platform/assets/Reflection.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Text;

// A short message near the bottom of the screen that goes away by itself after
// kSeconds of real time (the phone's short toast); a new one replaces the old.
class ToastView final : public Component {
public:
    static constexpr double kSeconds = 2.0;

    static void Reflect(TypeBuilder<ToastView>& t);
    static ToastView* Create(GameObject& canvasObject);

    void Show(const std::string& message);
    void Update() override;

private:
    Ref<GameObject> _panel;
    Ref<Text> _text;
    double _hideAt = 0;
};
