/*
 * Registers Text and its reflected fields, including the inherited color and raycastTarget.
 */
#include "platform/render/ui/Text.h"

RIDDLEBOX_COMPONENT(Text);

void Text::Reflect(TypeBuilder<Text>& t) {
    RIDDLEBOX_FIELDS(t, text, font, fontSize, color, raycastTarget, alignment, horizontalOverflow,
                     lineSpacing);
}
