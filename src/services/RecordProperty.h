#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/FieldTraits.h"

namespace Analytics {

// The text of one record property as the dispatcher reads it: an enumeration value gives its
// name, a string itself, an absent string nothing.
template <ReflectedEnum E>
std::optional<std::string> PropertyText(E value) {
    std::string_view name = EnumName(value);
    if (name.empty()) return std::to_string(static_cast<long long>(value));
    return std::string(name);
}

inline std::optional<std::string> PropertyText(const std::optional<std::string>& value) {
    return value;
}

}  // namespace Analytics
