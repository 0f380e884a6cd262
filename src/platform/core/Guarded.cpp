/*
 * Turns an exception caught by Guarded::Call into one logged error, with Describe supplying the
 * label for Report when Call was given an object instead of text.
 */
#include "platform/core/Guarded.h"

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeNames.h"

std::string Guarded::Describe(const Object* who) {
    if (!who) return "(unknown)";
    if (const auto* component = dynamic_cast<const Component*>(who)) {
        std::string text(component->TypeName());
        if (const GameObject* object = component->gameObject())
            text += " on '" + object->name + "'";
        return text;
    }
    if (const auto* object = dynamic_cast<const GameObject*>(who)) return "'" + object->name + "'";
    // typeid on the dereferenced pointer gives the dynamic type, because Object is polymorphic.
    return std::string(TypeNameOf(typeid(*who)));
}

void Guarded::Report(std::string_view who, std::string_view callback,
                     const std::exception_ptr& error) {
    std::string what;
    try {
        // An exception_ptr can't be inspected directly, so it is rethrown here and sorted by the
        // catch clauses.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "an exception that is not a std::exception";
    }
    Debug::LogError(std::string(who) + ": " + std::string(callback) + " threw: " + what);
}
