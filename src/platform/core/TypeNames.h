#pragma once
#include <string>
#include <string_view>
#include <typeindex>

// Registered names of component types, filled by the reflection layer. Unregistered types fall
// back to their demangled C++ name without namespaces.
void RegisterTypeName(std::type_index type, std::string name);
std::string_view TypeNameOf(std::type_index type);
