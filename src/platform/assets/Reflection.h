#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/assets/FieldTraits.h"
#include "platform/core/Component.h"

// One reflected field: the single declaration that serves loading, copying and dumps.
struct FieldInfo {
    std::string name;
    std::function<nlohmann::json(const Component&, const SaveContext&)> save;
    std::function<std::string(Component&, const nlohmann::json&, LoadContext&)> load;
};

// A named operation that buttons, delayed calls and scripts can call: with no argument or one int.
struct OperationInfo {
    std::function<void(Component&)> call;
    std::function<void(Component&, int)> callWithInt;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, OperationInfo, std::less<>> operations;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
};

template <typename T>
class TypeBuilder {
public:
    using Type = T;

    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // Any data member of T or of one of its bases.
    template <typename C, typename M>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        _info.fields.push_back(
            FieldInfo{std::move(name),
                      [member](const Component& c, const SaveContext& ctx) {
                          return FieldTraits<M>::Save(static_cast<const T&>(c).*member, ctx);
                      },
                      [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                          return FieldTraits<M>::Load(j, static_cast<T&>(c).*member, ctx);
                      }});
        return *this;
    }

    // A value reached through a getter and a setter (e.g. a flag whose change has effects).
    template <typename V>
    TypeBuilder& Property(std::string name, std::function<V(const T&)> get,
                          std::function<void(T&, V)> set) {
        _info.fields.push_back(
            FieldInfo{std::move(name),
                      [get](const Component& c, const SaveContext& ctx) {
                          return FieldTraits<V>::Save(get(static_cast<const T&>(c)), ctx);
                      },
                      [set](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                          // Shared: a reference inside the value resolves later, then the
                          // setter runs with the resolved value.
                          auto value = std::make_shared<V>();
                          std::size_t pending = ctx.deferred.size();
                          std::string error = FieldTraits<V>::Load(j, *value, ctx);
                          bool loaded = error.empty();
                          if (ctx.deferred.size() == pending) {
                              if (loaded) set(static_cast<T&>(c), *value);
                          } else {
                              ctx.deferred.push_back([set, value, &c, loaded](const RefResolver&) {
                                  if (loaded) set(static_cast<T&>(c), *value);
                              });
                          }
                          return error;
                      }});
        return *this;
    }

    template <typename C>
    TypeBuilder& Operation(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        _info.operations[std::move(name)].call = [method](Component& c) {
            (static_cast<T&>(c).*method)();
        };
        return *this;
    }

    template <typename C>
    TypeBuilder& Operation(std::string name, void (C::*method)(int)) {
        static_assert(std::is_base_of_v<C, T>);
        _info.operations[std::move(name)].callWithInt = [method](Component& c, int arg) {
            (static_cast<T&>(c).*method)(arg);
        };
        return *this;
    }

private:
    TypeInfo& _info;
};

// Every component type the game can load by name.
class ComponentRegistry final {
public:
    ComponentRegistry() = delete;

    // T declares `static void Reflect(TypeBuilder<T>&)`.
    template <typename T>
    static bool Register(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
        TypeBuilder<T> builder(info);
        T::Reflect(builder);
        return true;
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Of(const Component& component) { return Find(typeid(component)); }
    static std::vector<const TypeInfo*> All();

    // Reads one field as JSON (for scripts and dumps); null when there is no such field.
    static nlohmann::json ReadField(const Component& component, std::string_view field);

private:
    static TypeInfo& Add(std::string name, std::type_index type,
                         std::function<std::unique_ptr<Component>()> create);
};

// Registers a component type under its own name at start-up. Use once, in the type's .cpp file.
// Fields and operations under their members' own names, each name written once:
//     RIDDLEBOX_FIELDS(t, mode, first, success).Field("_Star", &LevelManager::m_Star);
//     RIDDLEBOX_OPERATIONS(t, ShowSuccess, SuccessPoint);
// are t.Field("mode", &LevelManager::mode).Field("first", ...)... (up to 64 names).
#define RIDDLEBOX_FIELDS(builder, ...) RIDDLEBOX_EACH(Field, builder, __VA_ARGS__)
#define RIDDLEBOX_OPERATIONS(builder, ...) RIDDLEBOX_EACH(Operation, builder, __VA_ARGS__)
#define RIDDLEBOX_EACH(kind, builder, ...) \
    (builder) __VA_OPT__(RIDDLEBOX_EXPAND(RIDDLEBOX_EACH_NEXT(kind, builder, __VA_ARGS__)))
#define RIDDLEBOX_EACH_NEXT(kind, builder, name, ...)                     \
    .kind(#name, &std::remove_reference_t<decltype(builder)>::Type::name) \
        __VA_OPT__(RIDDLEBOX_EACH_AGAIN RIDDLEBOX_PARENS(kind, builder, __VA_ARGS__))
#define RIDDLEBOX_EACH_AGAIN() RIDDLEBOX_EACH_NEXT
#define RIDDLEBOX_PARENS ()
// Each level rescans four times: 4 x 4 x 4 passes, one per name.
#define RIDDLEBOX_EXPAND(...) \
    RIDDLEBOX_EXPAND3(RIDDLEBOX_EXPAND3(RIDDLEBOX_EXPAND3(RIDDLEBOX_EXPAND3(__VA_ARGS__))))
#define RIDDLEBOX_EXPAND3(...) \
    RIDDLEBOX_EXPAND2(RIDDLEBOX_EXPAND2(RIDDLEBOX_EXPAND2(RIDDLEBOX_EXPAND2(__VA_ARGS__))))
#define RIDDLEBOX_EXPAND2(...) \
    RIDDLEBOX_EXPAND1(RIDDLEBOX_EXPAND1(RIDDLEBOX_EXPAND1(RIDDLEBOX_EXPAND1(__VA_ARGS__))))
#define RIDDLEBOX_EXPAND1(...) __VA_ARGS__

#define RIDDLEBOX_COMPONENT(T) \
    [[maybe_unused]] static const bool riddleboxRegistered##T = ComponentRegistry::Register<T>(#T)
