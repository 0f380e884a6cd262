/*
 * Ties the settings of world text, from its string and font to its sorting order, to the names
 * they are reflected under.
 */
#include "platform/render/TextMesh.h"

RIDDLEBOX_COMPONENT(TextMesh);

void TextMesh::Reflect(TypeBuilder<TextMesh>& t) {
    t.Field("text", &TextMesh::text)
        .Field("font", &TextMesh::font)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("color", &TextMesh::color)
        .Field("anchor", &TextMesh::anchor)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("sortingOrder", &TextMesh::sortingOrder);
}
