/*
 * Turns the frame's raw pointer state into presses, clicks and focus changes. BeginFrame raycasts
 * at the pointer, climbs from the hit to a handler and holds the handler of a press in _pressed
 * until the release, when it is compared with the handler then under the pointer. The lookups walk
 * the active canvases through UILayout, so they see the layout as it is at the call.
 */
#include "platform/render/ui/UIEventSystem.h"

#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Graphic.h"
#include "platform/render/ui/InputField.h"
#include "platform/render/ui/ModalPanel.h"
#include "platform/render/ui/PointerDownArea.h"
#include "platform/render/ui/UILayout.h"

UIEventSystem& UIEventSystem::Instance() {
    static UIEventSystem instance;
    return instance;
}

Component* UIEventSystem::Raycast(Vector2 screen) {
    Component* hit = nullptr;
    for (Canvas* canvas : UILayout::ActiveCanvases())
        UILayout::Visit(*canvas, [&](GameObject& object, const UINode& node) {
            for (auto& c : object.components()) {
                if (c->IsDestroyed() || !c->enabled()) continue;
                bool target = false;
                if (auto* g = dynamic_cast<Graphic*>(c.get()))
                    target = g->raycastTarget;
                else if (auto* area = dynamic_cast<PointerDownArea*>(c.get()))
                    target = area->raycastTarget;
                // No early exit: a later match is drawn over an earlier one, so the last to be
                // stored is the topmost.
                if (target && node.ContainsScreenPoint(screen)) hit = c.get();
            }
        });
    return hit;
}

Component* UIEventSystem::HandlerFor(Component* hit) {
    for (GameObject* o = hit ? hit->gameObject() : nullptr; o; o = o->parent()) {
        for (auto& c : o->components()) {
            // A disabled handler does not block the climb; the press passes on to the next one
            // above.
            if (c->IsDestroyed() || !c->enabled()) continue;
            const Component& component = *c;
            const std::type_info& type = typeid(component);
            // Exact types are compared, so a class derived from one of these would not match.
            if (type == typeid(Button) || type == typeid(InputField) ||
                type == typeid(PointerDownArea))
                return c.get();
        }
        // Tested after the object's own components, so a handler on the canvas object still counts
        // but those above it do not.
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool UIEventSystem::ModalPanelShowing() {
    for (Canvas* canvas : UILayout::ActiveCanvases()) {
        bool showing = false;
        UILayout::Visit(*canvas, [&](GameObject& object, const UINode&) {
            // Visit skips inactive objects but not disabled components, hence the check on the
            // panel itself.
            if (auto* panel = object.GetComponent<ModalPanel>(); panel && panel->enabled())
                showing = true;
        });
        if (showing) return true;
    }
    return false;
}

void UIEventSystem::BeginFrame() {
    // Set ahead of the early return, so the capture is also renewed on frames without a press or
    // release.
    InputFeed::SetCapturedByUI(ModalPanelShowing());
    const RawPointer pointer = InputFeed::Pointer();
    const bool down = pointer.down;
    const bool up = pointer.up;
    if (!down && !up) return;
    Vector2 at = pointer.position;
    Component* handler = HandlerFor(Raycast(at));
    // Down comes before up, so a press and release reported in the same frame can still make a
    // click.
    if (down) {
        // A new press may arrive with no release in between; the earlier button must not stay
        // pressed.
        if (auto* old = dynamic_cast<Button*>(_pressed.Get())) old->SetPressed(false);
        _pressed = handler;
        InputField* editing = InputField::focused();
        // Pressing the field being edited keeps the edit going; a press on empty space gives a
        // null handler and ends it.
        if (editing && editing != handler) editing->DeactivateInputField();
        if (auto* button = dynamic_cast<Button*>(handler); button && button->interactable)
            button->SetPressed(true);
        if (auto* area = dynamic_cast<PointerDownArea*>(handler)) area->PointerDown();
    }
    if (up) {
        Component* pressed = _pressed.Get();
        // Cleared before Click, so no press is held while the click runs.
        _pressed = nullptr;
        if (auto* button = dynamic_cast<Button*>(pressed)) {
            button->SetPressed(false);
            if (pressed == handler) button->Click();
        }
        if (auto* field = dynamic_cast<InputField*>(pressed); field && pressed == handler)
            field->ActivateInputField();
    }
}

namespace {
template <typename Match>
std::optional<Vector2> CentreOfFirst(Match match) {
    std::optional<Vector2> found;
    for (Canvas* canvas : UILayout::ActiveCanvases()) {
        UILayout::Visit(*canvas, [&](GameObject& object, const UINode& node) {
            // Visit cannot be stopped midway, so the test on found protects the first match from
            // later ones.
            if (!found && match(object)) found = node.toScreen.Apply(node.rect.center());
        });
        if (found) break;
    }
    return found;
}
}  // namespace

std::optional<Vector2> UIEventSystem::ScreenCentreOf(std::string_view name) {
    return CentreOfFirst([name](const GameObject& object) { return object.name == name; });
}

std::optional<Vector2> UIEventSystem::ScreenCentreOf(const GameObject& target) {
    return CentreOfFirst([&target](const GameObject& object) { return &object == &target; });
}

void UIEventSystem::Reset() {
    // With the press forgotten, a later release clicks nothing.
    _pressed = nullptr;
}
