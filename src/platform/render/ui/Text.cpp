/*
 * Registers the text component and its fields for reflection, including color and raycastTarget,
 * which it inherits rather than declares.
 */
#include "platform/render/ui/Text.h"

RIDDLEBOX_COMPONENT(Text);

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("lineSpacing", &Text::lineSpacing);
}
