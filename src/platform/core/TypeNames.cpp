/*
 * Maps types to short names and stores the demangled fallback on first request.
 */
#include "platform/core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace {
std::unordered_map<std::type_index, std::string>& Names() {
    // Local to the function, so a registration during another file's static initialisation finds
    // the map constructed.
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> raw(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && raw ? raw.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace

void RegisterTypeName(std::type_index type, std::string name) {
    Names()[type] = std::move(name);
}

std::string_view TypeNameOf(std::type_index type) {
    auto& names = Names();
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, Demangle(type.name())).first;
    // Map nodes do not move when the table grows, so the returned view holds until that type is
    // registered again.
    return it->second;
}
