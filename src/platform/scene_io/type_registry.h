#pragma once
// The type registry: every component, asset and static class that scene data or
// scripts can reach registers here once, beside its class:
//
//   void TargetCount::Register(engine::TypeRegistry& r) {
//       r.Component<TargetCount>("TargetCount")
//           .Field("totalTargetValue", &TargetCount::totalTargetValue)       // data member
//           .Field("Health", &TargetCount::Health, &TargetCount::SetHealth)  // getter + setter
//           .ReadOnly("IsAlive", &TargetCount::IsAlive)                      // run-time state
//           .StaticField("i", &TargetCount::i)                               // class-wide
//           .Operation("GameComplete", &TargetCount::GameComplete);          // bindable
//   }
//
// A field is declared once: loading, saving, printing, scripting and copying an
// instantiated object all go through the same accessors and codecs.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/scene_io/codec.h"
#include "platform/scene_io/detail/type_registry_detail.h"

namespace engine {

class Component;
class GameObject;

struct FieldInfo {
    std::string name;
    std::string expected;  // what a value must look like, for messages
    bool readOnly = false;
    bool isStatic = false;
    std::function<Json(const void* self)> get;
    std::function<void(void* self, const Json& value, LoadContext& context)> set;  // empty when read-only
    std::function<void(void* copy, const void* original)> copy;                    // data fields only
    std::function<void(void* self, const CloneMap& map)> remap;                    // reference fields only
};

struct OperationInfo {
    std::string name;
    std::vector<std::string> parameters;  // expected text of each parameter
    bool isStatic = false;
    bool returnsValue = false;
    // `args` is a JSON array with one value per parameter.
    std::function<Json(void* self, const Json& args, LoadContext& context)> invoke;
    // Decodes `args` without calling: scene data is checked when it loads, not on a click.
    std::function<void(const Json& args, LoadContext& context)> check;
};

enum class TypeKind { Component, Asset, Static };

struct TypeInfo {
    std::string name;       // as registered, qualified for the kit ("Halberd::UI::HUDManager")
    std::string shortName;  // after the last "::"
    std::type_index type = typeid(void);
    TypeKind kind = TypeKind::Static;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<Asset>()> createAsset;
    std::function<void*(Asset*)> selfOfAsset;  // an asset as this type, or null
    std::function<void*(GameObject&)> findOn;  // the component of this type on an object
    std::function<void*(Component*)> selfOf;   // a component as this type, or null
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view field) const;
    // Operations of that name; `arity` -1 matches any.
    std::vector<const OperationInfo*> FindOperations(std::string_view operation, int arity = -1) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    // Types are code, not state: one registry per process.
    static TypeRegistry& Instance();

    template <class T>
    TypeBuilder<T> Component(std::string name);
    template <class T>
    TypeBuilder<T> Asset(std::string name);
    template <class T>
    TypeBuilder<T> Static(std::string name);
    template <class E>
    void Enum(std::string name, std::vector<std::pair<std::string, E>> members);

    // By registered name, or by short name when exactly one type bears it. On failure
    // `error` says why (unknown, or ambiguous with the candidates).
    const TypeInfo* Find(std::string_view name, std::string* error = nullptr) const;
    const TypeInfo* Find(std::type_index type) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

    // Registers (again) and returns the entry; a second registration replaces the first.
    TypeInfo& Add(std::string name, std::type_index type, TypeKind kind);
    void AddEnum(std::type_index type, EnumTable table);

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    TypeInfo& info() { return info_; }

    // A data member.
    template <class V>
    TypeBuilder& Field(std::string name, V T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.expected = detail::ExpectedOf<V>();
        f.get = [member](const void* self) { return detail::WriteValue<V>(static_cast<const T*>(self)->*member); };
        f.set = [member](void* self, const Json& j, LoadContext& c) {
            static_cast<T*>(self)->*member = detail::ReadValue<V>(j, c);
        };
        f.copy = [member](void* copy, const void* original) {
            static_cast<T*>(copy)->*member = static_cast<const T*>(original)->*member;
        };
        if constexpr (detail::Remapper<V>::kAny)
            f.remap = [member](void* self, const CloneMap& map) {
                detail::Remapper<V>::Remap(static_cast<T*>(self)->*member, map);
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A property: getter and setter member functions.
    template <class G, class S>
    TypeBuilder& Field(std::string name, G getter, S setter) {
        using V = std::decay_t<typename detail::Method<G>::Result>;
        FieldInfo f;
        f.name = std::move(name);
        f.expected = detail::ExpectedOf<V>();
        f.get = [getter](const void* self) { return detail::WriteValue<V>((static_cast<const T*>(self)->*getter)()); };
        f.set = [setter](void* self, const Json& j, LoadContext& c) {
            (static_cast<T*>(self)->*setter)(detail::ReadValue<V>(j, c));
        };
        f.copy = [getter, setter](void* copy, const void* original) {
            (static_cast<T*>(copy)->*setter)((static_cast<const T*>(original)->*getter)());
        };
        if constexpr (detail::Remapper<V>::kAny)
            f.remap = [getter, setter](void* self, const CloneMap& map) {
                V value = (static_cast<const T*>(self)->*getter)();
                detail::Remapper<V>::Remap(value, map);
                (static_cast<T*>(self)->*setter)(value);
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Limits the field just added to numbers from `lowest` to `highest`: data outside is
    // refused when it is read (a clip of 1e9 seconds, 2e9 pellets a shot), with the
    // field named, instead of reaching the game.
    TypeBuilder& Range(double lowest, double highest) {
        const std::string range = detail::RangeText(lowest, highest);
        return Check(
            [lowest, highest](const Json& j) {
                if (!j.is_number()) return true;  // the field's own reader says what it wants
                const double v = j.get<double>();
                return v >= lowest && v <= highest;
            },
            "a number " + range);
    }

    // Refuses data for the field just added that `accepts` turns down, as "expected
    // `expected`"; what it accepts goes on to the field's own reader.
    TypeBuilder& Check(std::function<bool(const Json&)> accepts, std::string expected) {
        FieldInfo& f = info_.fields.back();
        f.expected = expected;
        f.set = [inner = std::move(f.set), accepts = std::move(accepts), expected](void* self, const Json& j,
                                                                                   LoadContext& c) {
            if (!accepts(j)) throw FieldError(expected);
            inner(self, j, c);
        };
        return *this;
    }

    // Run-time state that data never sets: a getter or a data member.
    template <class G>
    TypeBuilder& ReadOnly(std::string name, G getter) {
        FieldInfo f;
        f.name = std::move(name);
        f.readOnly = true;
        if constexpr (std::is_member_function_pointer_v<G>) {
            using V = std::decay_t<typename detail::Method<G>::Result>;
            f.expected = detail::ExpectedOf<V>();
            f.get = [getter](const void* self) {
                return detail::WriteValue<V>((static_cast<const T*>(self)->*getter)());
            };
        } else {
            using V = std::decay_t<decltype(std::declval<const T&>().*getter)>;
            f.expected = detail::ExpectedOf<V>();
            f.get = [getter](const void* self) { return detail::WriteValue<V>(static_cast<const T*>(self)->*getter); };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A class-wide variable.
    template <class V>
    TypeBuilder& StaticField(std::string name, V* variable) {
        FieldInfo f;
        f.name = std::move(name);
        f.isStatic = true;
        f.expected = detail::ExpectedOf<V>();
        f.get = [variable](const void*) { return detail::WriteValue<V>(*variable); };
        if constexpr (!std::is_const_v<V>)
            f.set = [variable](void*, const Json& j, LoadContext& c) { *variable = detail::ReadValue<V>(j, c); };
        else
            f.readOnly = true;
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A class-wide property through free (static member) functions; `setter` may be nullptr.
    template <class G, class S = std::nullptr_t>
    TypeBuilder& StaticProperty(std::string name, G getter, S setter = nullptr) {
        using V = std::decay_t<typename detail::Function<G>::Result>;
        FieldInfo f;
        f.name = std::move(name);
        f.isStatic = true;
        f.expected = detail::ExpectedOf<V>();
        f.get = [getter](const void*) { return detail::WriteValue<V>(getter()); };
        if constexpr (std::is_same_v<S, std::nullptr_t>)
            f.readOnly = true;
        else
            f.set = [setter](void*, const Json& j, LoadContext& c) { setter(detail::ReadValue<V>(j, c)); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A bindable member function. Overloads: register each under the same name.
    template <class F>
    TypeBuilder& Operation(std::string name, F method) {
        using M = detail::Method<F>;
        AddOperation<typename M::Args, typename M::Result>(
            std::move(name), false, [method](void* self, auto&&... a) -> decltype(auto) {
                return (static_cast<T*>(self)->*method)(std::forward<decltype(a)>(a)...);
            });
        return *this;
    }

    // A class-wide function.
    template <class F>
    TypeBuilder& StaticOperation(std::string name, F function) {
        using M = detail::Function<F>;
        AddOperation<typename M::Args, typename M::Result>(
            std::move(name), true,
            [function](void*, auto&&... a) -> decltype(auto) { return function(std::forward<decltype(a)>(a)...); });
        return *this;
    }

    // Takes over the fields and operations of a registered base class.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo* base = TypeRegistry::Instance().Find(typeid(B));
        if (!base) return *this;
        auto up = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
        auto upConst = [](const void* self) -> const void* {
            return static_cast<const B*>(static_cast<const T*>(self));
        };
        for (FieldInfo f : base->fields) {
            if (f.get) f.get = [g = f.get, upConst](const void* s) { return g(upConst(s)); };
            if (f.set) f.set = [st = f.set, up](void* s, const Json& j, LoadContext& c) { st(up(s), j, c); };
            if (f.copy) f.copy = [cp = f.copy, up, upConst](void* a, const void* b) { cp(up(a), upConst(b)); };
            if (f.remap) f.remap = [rm = f.remap, up](void* s, const CloneMap& m) { rm(up(s), m); };
            info_.fields.push_back(std::move(f));
        }
        for (OperationInfo op : base->operations) {
            if (!op.isStatic)
                op.invoke = [inv = op.invoke, up](void* s, const Json& a, LoadContext& c) { return inv(up(s), a, c); };
            info_.operations.push_back(std::move(op));
        }
        return *this;
    }

private:
    // Both kinds of operation: `call(self, arguments...)` runs it once the JSON
    // arguments are decoded into the parameter types.
    template <class Args, class Result, class Call>
    void AddOperation(std::string name, bool isStatic, Call call) {
        constexpr std::size_t arity = std::tuple_size_v<Args>;
        OperationInfo op;
        op.name = std::move(name);
        op.isStatic = isStatic;
        op.parameters = detail::ParameterTexts<Args>(std::make_index_sequence<arity>{});
        op.returnsValue = !std::is_void_v<Result>;
        op.invoke = [call](void* self, const Json& args, LoadContext& context) -> Json {
            detail::CheckArity(args, arity);
            auto decoded = detail::DecodeArgs<Args>(args, context, std::make_index_sequence<arity>{});
            return detail::CallAndWrite<Result>([&]() -> decltype(auto) {
                return detail::CallWith<Args>(
                    [&](auto&&... a) -> decltype(auto) { return call(self, std::forward<decltype(a)>(a)...); }, decoded,
                    std::make_index_sequence<arity>{});
            });
        };
        op.check = [](const Json& args, LoadContext& context) {
            detail::CheckArity(args, arity);
            (void)detail::DecodeArgs<Args>(args, context, std::make_index_sequence<arity>{});
        };
        info_.operations.push_back(std::move(op));
    }

    TypeInfo& info_;
};

// Copies an instantiated component through its registered data fields, so a copy gets
// what scene data would give it and none of the original's run-time state.
void InstallComponentCopying(TypeInfo& info);

template <class T>
TypeBuilder<T> TypeRegistry::Component(std::string name) {
    static_assert(std::is_base_of_v<engine::Component, T>);
    TypeInfo& info = Add(std::move(name), typeid(T), TypeKind::Component);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.createComponent = [] { return std::unique_ptr<engine::Component>(std::make_unique<T>()); };
    info.findOn = [](GameObject& o) -> void* { return o.GetComponent<T>(); };
    info.selfOf = [](engine::Component* c) -> void* { return dynamic_cast<T*>(c); };
    InstallComponentCopying(info);
    return TypeBuilder<T>(info);
}

template <class T>
TypeBuilder<T> TypeRegistry::Asset(std::string name) {
    static_assert(std::is_base_of_v<engine::Asset, T>);
    TypeInfo& info = Add(std::move(name), typeid(T), TypeKind::Asset);
    info.createAsset = [] { return std::shared_ptr<engine::Asset>(std::make_shared<T>()); };
    info.selfOfAsset = [](engine::Asset* a) -> void* { return dynamic_cast<T*>(a); };
    return TypeBuilder<T>(info);
}

template <class T>
TypeBuilder<T> TypeRegistry::Static(std::string name) {
    return TypeBuilder<T>(Add(std::move(name), typeid(T), TypeKind::Static));
}

template <class E>
void TypeRegistry::Enum(std::string name, std::vector<std::pair<std::string, E>> members) {
    EnumTable table;
    table.name = std::move(name);
    for (auto& [n, v] : members) table.members.emplace_back(std::move(n), static_cast<long long>(v));
    AddEnum(typeid(E), std::move(table));
}

}  // namespace engine
