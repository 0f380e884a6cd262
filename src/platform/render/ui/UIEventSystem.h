#pragma once
#include <optional>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Component;
class GameObject;

// Routes the primary pointer to the user interface at the start of each frame, before any
// Update: the topmost raycast target under the pointer (the last one drawn) takes the press, and
// the nearest Button, InputField or PointerDownArea at or above it reacts. A button clicks when
// the release lands on the same handler; a press anywhere else ends an input field's edit.
class UIEventSystem final : public EngineSystem {
public:
    static UIEventSystem& Instance();

    void BeginFrame() override;

    // The topmost active raycast target (a Graphic or PointerDownArea) at a window point.
    static Component* Raycast(Vector2 screen);
    static bool IsOverUI(Vector2 screen) { return Raycast(screen) != nullptr; }
    // Window-pixel centre of the first active UI object with that name, in drawing order.
    static std::optional<Vector2> ScreenCentreOf(std::string_view name);
    static std::optional<Vector2> ScreenCentreOf(const GameObject& object);
    // Whether an active ModalPanel holds the pointer this frame.
    static bool ModalPanelShowing();

    void Reset();

private:
    UIEventSystem() = default;
    static Component* HandlerFor(Component* hit);

    Ref<Component> _pressed;  // the handler that took the current press
};
