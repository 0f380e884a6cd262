#pragma once
#include "platform/assets/Reflection.h"

// A hidden item of a Search level, or the hidden target of an X-ray level (tag "ObjectSearch").
class ItemSearch final : public Component {
public:
    bool done = false;  // found already: an item counts once

    static void Reflect(TypeBuilder<ItemSearch>& t) { t.Field("done", &ItemSearch::done); }
};
