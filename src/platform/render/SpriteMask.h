#pragma once
#include "platform/assets/Reflection.h"
#include "platform/render/Sprite.h"

// A shape for masked sprites: wherever its sprite has any alpha (> 0), sprites with
// VisibleInsideMask show and sprites with VisibleOutsideMask are cut away. The mask itself is
// not drawn. Every active, enabled mask applies to every masked sprite.
class SpriteMask final : public Component {
public:
    Sprite sprite;

    static void Reflect(TypeBuilder<SpriteMask>& t);
};
