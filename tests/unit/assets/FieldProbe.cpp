/*
 * Describes FieldProbe to the template loader: the component is registered, its enum gets a table
 * of names, and Reflect ties each JSON key to a member. A field the tests want to load must be
 * listed in Reflect, under the key their templates use.
 */
#include "unit/assets/AssetsTest.h"

RIDDLEBOX_COMPONENT(FieldProbe);

namespace {
// Light has the value 3 but is the second entry, so looking a number up by its place in the table
// would give the wrong answer.
constexpr EnumEntry<Shade> kShades[] = {{Shade::Dark, "Dark"}, {Shade::Light, "Light"}};
}  // namespace

// The argument is unnamed because only its type matters: it selects the overload for this enum.
// The span stays valid since the table is static.
std::span<const EnumEntry<Shade>> ReflectEnum(Shade) {
    return kShades;
}

void FieldProbe::Reflect(TypeBuilder<FieldProbe>& type) {
    type.Field("flag", &FieldProbe::flag)
        .Field("count", &FieldProbe::count)
        .Field("ratio", &FieldProbe::ratio)
        .Field("label", &FieldProbe::label)
        .Field("shadeByName", &FieldProbe::shadeByName)
        .Field("shadeByNumber", &FieldProbe::shadeByNumber)
        .Field("offset", &FieldProbe::offset)
        .Field("point", &FieldProbe::point)
        .Field("tint", &FieldProbe::tint)
        .Field("hexTint", &FieldProbe::hexTint)
        .Field("hexTintAlpha", &FieldProbe::hexTintAlpha)
        .Field("target", &FieldProbe::target)
        .Field("self", &FieldProbe::self)
        .Field("recorder", &FieldProbe::recorder)
        .Field("targets", &FieldProbe::targets)
        .Field("recorders", &FieldProbe::recorders)
        .Field("numbers", &FieldProbe::numbers)
        .Field("notes", &FieldProbe::notes)
        .Property<Ref<GameObject>>(
            "anchor", [](const FieldProbe& p) { return p.anchor; },
            [](FieldProbe& p, Ref<GameObject> value) {
                // The count rises on every write, even of an equal or empty reference, so a test
                // can see how often the loader called the setter.
                p.anchor = value;
                ++p.anchorSets;
            });
}
