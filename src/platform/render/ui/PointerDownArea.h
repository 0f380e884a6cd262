#pragma once
#include <functional>
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/render/ui/UIBinding.h"

// A touch surface: when the pointer goes down over its rectangle (and it is the topmost target
// there), onPointerDown runs, then the listeners added from code. It catches the pointer by
// itself; no image is needed.
class PointerDownArea final : public Component {
public:
    bool raycastTarget = true;
    std::vector<UIBinding> onPointerDown;

    static void Reflect(TypeBuilder<PointerDownArea>& t);

    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();
    // Engine side, and for tests: as if the pointer went down on it.
    void PointerDown();

private:
    std::vector<std::function<void()>> _listeners;
};
