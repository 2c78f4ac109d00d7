#pragma once
// The template machinery behind TypeBuilder (type_registry.h): how a value of each C++
// type travels to and from JSON, how references are pointed at copies, and how member
// functions and their arguments are called from JSON. Nothing here is for callers.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/scene_io/codec.h"

namespace engine {

// --- how values of each C++ type travel ---------------------------------------------------

namespace detail {

// Parameters and getters may use plain pointers to scene things; they travel as refs.
template <class V>
struct Travel {
    using Stored = std::decay_t<V>;
    static Stored ToStored(const Stored& v) { return v; }
    static Stored FromStored(const Stored& s) { return s; }
};
// Views travel as the strings they view; the decoded argument lives until the call ends.
template <>
struct Travel<std::string_view> {
    using Stored = std::string;
    static Stored ToStored(std::string_view v) { return Stored(v); }
    static std::string_view FromStored(const Stored& s) { return s; }
};
template <class X>
struct Travel<X*> {
    using Stored = Ref<std::remove_const_t<X>>;
    static Stored ToStored(X* v) { return Stored(const_cast<std::remove_const_t<X>*>(v)); }
    static X* FromStored(const Stored& s) { return s.get(); }
};

template <class V>
using StoredOf = typename Travel<std::decay_t<V>>::Stored;

template <class V>
std::string ExpectedOf() {
    return Codec<StoredOf<V>>::Expected();
}
// "from 0 to 600", for the messages of a ranged field.
inline std::string RangeText(double lowest, double highest) {
    auto text = [](double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.10g", v);
        return std::string(buffer);
    };
    return "from " + text(lowest) + " to " + text(highest);
}
template <class V>
Json WriteValue(const V& v) {
    return Codec<StoredOf<V>>::Write(Travel<std::decay_t<V>>::ToStored(v));
}
template <class V>
std::decay_t<V> ReadValue(const Json& j, LoadContext& context) {
    StoredOf<V> stored{};
    Codec<StoredOf<V>>::Read(j, stored, context);
    return Travel<std::decay_t<V>>::FromStored(stored);
}

// References inside an instantiated tree are pointed at the copies.
template <class V>
struct Remapper {
    static constexpr bool kAny = false;
    static void Remap(V&, const CloneMap&) {}
};
template <class X>
struct Remapper<Ref<X>> {
    static constexpr bool kAny = true;
    static void Remap(Ref<X>& r, const CloneMap& map) {
        const Object* original = nullptr;
        if constexpr (std::is_base_of_v<Object, X>)
            original = r.get();
        else
            original = dynamic_cast<const Object*>(r.get());
        if (!original) return;
        if (Object* copy = map.Find(original)) {
            if constexpr (std::is_base_of_v<Object, X>)
                r = static_cast<X*>(copy);
            else
                r = dynamic_cast<X*>(copy);
        }
    }
};
template <class X>
struct Remapper<std::vector<X>> {
    static constexpr bool kAny = Remapper<X>::kAny;
    static void Remap(std::vector<X>& list, const CloneMap& map) {
        for (auto& item : list) Remapper<X>::Remap(item, map);
    }
};
template <class... A>
struct Remapper<Event<A...>> {
    static constexpr bool kAny = true;
    static void Remap(Event<A...>& e, const CloneMap& map) { e.RemapWired(map); }
};

// Member function traits.
template <class F>
struct Method;
template <class C, class R, class... A>
struct Method<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr bool kConst = false;
};
template <class C, class R, class... A>
struct Method<R (C::*)(A...) const> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr bool kConst = true;
};
template <class C, class R, class... A>
struct Method<R (C::*)(A...) noexcept> : Method<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct Method<R (C::*)(A...) const noexcept> : Method<R (C::*)(A...) const> {};
template <class F>
struct Function;
template <class R, class... A>
struct Function<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class R, class... A>
struct Function<R (*)(A...) noexcept> : Function<R (*)(A...)> {};

template <class Tuple, std::size_t... I>
std::vector<std::string> ParameterTexts(std::index_sequence<I...>) {
    return {ExpectedOf<std::tuple_element_t<I, Tuple>>()...};
}

template <class Tuple, std::size_t... I>
auto DecodeArgs(const Json& args, LoadContext& context, std::index_sequence<I...>) {
    [[maybe_unused]] auto one = [&](std::size_t index, auto tag) {
        using P = typename decltype(tag)::type;
        try {
            StoredOf<P> stored{};
            Codec<StoredOf<P>>::Read(args[index], stored, context);
            return stored;
        } catch (const FieldError& e) {
            throw FieldError(e.Located() + " (argument " + std::to_string(index + 1) + ")");
        }
    };
    return std::tuple<StoredOf<std::tuple_element_t<I, Tuple>>...>{
        one(I, std::type_identity<std::tuple_element_t<I, Tuple>>{})...};
}

// Calls `f` with the decoded arguments turned back into the parameter types.
template <class Tuple, class Stored, class F, std::size_t... I>
decltype(auto) CallWith(F&& f, Stored& stored, std::index_sequence<I...>) {
    return f(Travel<std::decay_t<std::tuple_element_t<I, Tuple>>>::FromStored(std::get<I>(stored))...);
}

template <class R, class Call>
Json CallAndWrite(Call&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return Json();
    } else {
        return WriteValue<std::decay_t<R>>(call());
    }
}

void CheckArity(const Json& args, std::size_t arity);

}  // namespace detail

}  // namespace engine
