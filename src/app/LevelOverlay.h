#pragma once
#include <vector>

#include "platform/assets/Reflection.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LineRenderer;

// A level designer's view of the level on screen, drawn over the art (--overlay): checkpoints and
// walls, the authored answers, drag and glass targets, erasable areas and hint markers. Redrawn
// every frame from the live objects, so what it shows is what the game judges by.
class LevelOverlay final : public Component {
public:
    static void Reflect(TypeBuilder<LevelOverlay>&) {}
    void Update() override;

    // A surviving object that draws the overlay in every scene.
    static void Install();

private:
    std::vector<Ref<LineRenderer>> lines;
    std::size_t used = 0;
};
