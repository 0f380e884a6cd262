/*
 * Names nine places for text in a box and turns each into a fraction across and a fraction up.
 * Both helpers compute from the enum's numbers, so the values must keep running row by row, three
 * to a row.
 */
#pragma once
#include <span>

#include "platform/assets/FieldTraits.h"

// Where text sits in its box: row (upper, middle, lower) then column (left, centre, right).
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

inline std::span<const EnumEntry<TextAnchor>> ReflectEnum(TextAnchor) {
    static constexpr EnumEntry<TextAnchor> entries[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"},
    };
    return entries;
}

// 0 left, 0.5 centre, 1 right.
inline float AnchorColumn(TextAnchor anchor) {
    // MiddleRight is 5: 5 % 3 = 2, times 0.5 gives 1, the right edge.
    return (static_cast<int>(anchor) % 3) * 0.5f;
}
// 0 bottom, 0.5 middle, 1 top.
inline float AnchorRow(TextAnchor anchor) {
    // Whole-number division gives the row from the top: LowerLeft, 6 / 3 = 2, gives 1 - 1 = 0.
    return 1.f - (static_cast<int>(anchor) / 3) * 0.5f;
}
