/*
 * Registers the mask component and reflects its sprite under a name.
 */
#include "platform/render/SpriteMask.h"

RIDDLEBOX_COMPONENT(SpriteMask);

void SpriteMask::Reflect(TypeBuilder<SpriteMask>& t) {
    t.Field("sprite", &SpriteMask::sprite);
}
