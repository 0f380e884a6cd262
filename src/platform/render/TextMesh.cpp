/*
 * Registers the text component and lists the fields reflection handles.
 */
#include "platform/render/TextMesh.h"

RIDDLEBOX_COMPONENT(TextMesh);

void TextMesh::Reflect(TypeBuilder<TextMesh>& t) {
    RIDDLEBOX_FIELDS(t, text, font, fontSize, color, anchor, lineSpacing, sortingOrder);
}
