/*
 * Gives each supported field type three static functions: Expected() supplies the words for an
 * error, Read() checks a JSON value and stores it or throws FieldError, and Write() produces the
 * JSON again. Codecs nest: the list codec calls its item type's codec, and the event codec writes
 * its arguments through theirs. Paths and asset names are resolved by the LoadContext handed to
 * Read, so what can be found depends on who is loading. The readers defined inline assign the
 * field only after the value has passed its checks, so a throw leaves the old value; the event
 * reader instead clears its wired calls first.
 */
#pragma once
// Codecs turn a field's C++ value into JSON and back. One specialisation per kind of
// value; the registry picks the codec from the field's type, so a field is declared
// once and scene files, scripts and tools all read and write it the same way.
//
//   numbers, bools, strings       1.5, true, "text"
//   enums                         "MemberName"
//   Vector2/3/4, Quaternion       [x, y, z] / [x, y, z, w]
//   Color                         [r, g, b] or [r, g, b, a]
//   AnimationCurve                [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, ...]
//   Ref<GameObject>               "Canvas/CTFPanel" (scene path) or a template name
//   Ref<SomeComponent>            the path of its object (the component of that type on it)
//   shared_ptr<SomeAsset>         the asset's name
//   std::vector<T>                [ ... ]
//   Event<...>                    [{"target": "Path", "call": "Type.Operation", "args": [...]}]

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/component_types.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/animation_curve.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/scene_io/asset.h"
#include "platform/scene_io/field_error.h"
#include "platform/scene_io/json.h"
#include "platform/scene_io/load_context.h"

namespace engine {

// Enum member names, registered with TypeRegistry::Enum.
struct EnumTable {
    std::string name;
    // Searched front to back, so when two names share one value, Read accepts both and Write gives
    // the one listed first. The order also decides which names an error message shows.
    std::vector<std::pair<std::string, long long>> members;
};
// Null when the enum was never registered, so callers test the result before using it.
const EnumTable* FindEnumTable(std::type_index type);

// A short description of what a JSON value is, for error messages.
std::string DescribeJson(const Json& j);
// What a loader says after "file: path": "expected WHAT, got WHAT STOOD THERE" for a fault
// reading `value` (the inner value's description when the fault lies deeper), or a
// plain error's own words.
std::string DescribeFieldError(const FieldError& e, const Json& value);

// Enable exists so that a partial specialisation can cover a whole family of types: when its
// enable_if condition is false, that specialisation drops out instead of failing to compile.
template <class T, class Enable = void>
struct Codec;  // no codec: the field's type cannot be registered

// --- numbers, bools, strings ------------------------------------------------------

template <>
struct Codec<bool> {
    static std::string Expected() { return "true or false"; }
    static void Read(const Json& j, bool& out, LoadContext&) {
        // Nothing is converted: 1, 0 and "true" are refused, only a JSON true or false passes.
        if (!j.is_boolean()) throw FieldError(Expected());
        out = j.get<bool>();
    }
    static Json Write(const bool& v) { return v; }
};

// Covers the built-in integer types of either sign, so the range checks rest on numeric_limits<T>
// and compare in the widest type before narrowing.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Expected() { return "an integer"; }
    static void Read(const Json& j, T& out, LoadContext&) {
        if (j.is_number_integer() || j.is_number_unsigned()) {
            if (j.is_number_unsigned()) {
                const auto v = j.get<unsigned long long>();
                // Checked before the cast because narrowing would wrap without a word: 300 for an
                // unsigned char field is above 255 and throws here, where a bare cast would store
                // 44.
                if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
                    throw FieldError(Expected() + " in range");
                out = static_cast<T>(v);
                return;
            }
            // Parsed negatives arrive here, as do positive values that code built from signed
            // integers, hence both bounds. For an unsigned T the minimum is 0, so -1 throws. The v
            // > 0 test comes first so that a negative number is never cast to unsigned, where it
            // would look huge.
            const auto v = j.get<long long>();
            if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                (v > 0 &&
                 static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
                throw FieldError(Expected() + " in range");
            out = static_cast<T>(v);
            return;
        }
        // Whole numbers written with a point or exponent are taken too: 3.0 becomes 3, while 3.5
        // differs from its floor and falls through to the error below.
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (std::floor(d) == d && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                d <= static_cast<double>(std::numeric_limits<T>::max())) {
                out = static_cast<T>(d);
                return;
            }
        }
        throw FieldError(Expected());
    }
    static Json Write(const T& v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Expected() { return "a number"; }
    static void Read(const Json& j, T& out, LoadContext&) {
        if (!j.is_number()) throw FieldError(Expected());
        // 1e308 would quietly become infinity here, then NaN positions later.
        const double d = j.get<double>();
        // The isfinite test is needed beside the size test because comparisons with NaN are false,
        // so NaN would pass the second one alone. When T is double, a finite value cannot fail the
        // size test.
        if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            throw FieldError(Expected() + " within the range of a float");
        out = static_cast<T>(d);
    }
    static Json Write(const T& v) { return v; }
};

template <>
struct Codec<std::string> {
    static std::string Expected() { return "a string"; }
    static void Read(const Json& j, std::string& out, LoadContext&) {
        // A number is not turned into text: 5 is refused where "5" is expected.
        if (!j.is_string()) throw FieldError(Expected());
        out = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};

// --- enums ------------------------------------------------------------------------

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    // For reading, where a missing table is an error; Expected() looks the table up itself so that
    // it can still give a text without one.
    static const EnumTable& Table() {
        const EnumTable* table = FindEnumTable(typeid(T));
        if (!table) throw FieldError("a registered enumeration");
        return *table;
    }
    static std::string Expected() {
        const EnumTable* table = FindEnumTable(typeid(T));
        if (!table) return "a member of an unregistered enumeration";
        std::string names;
        // At most 12 names go into the message: an enum with 15 members lists the first 12 and
        // then ", ...", one with 12 or fewer lists them all without the dots.
        const std::size_t shown = table->members.size() < 12 ? table->members.size() : 12;
        for (std::size_t i = 0; i < shown; ++i) names += (i ? ", " : "") + table->members[i].first;
        if (shown < table->members.size()) names += ", ...";
        return "one of " + table->name + " (" + names + ")";
    }
    static void Read(const Json& j, T& out, LoadContext&) {
        const EnumTable& table = Table();
        if (j.is_string()) {
            const auto& text = j.get_ref<const std::string&>();
            // The match is exact, case included. Text that matches no member, like a value that is
            // not a string, reaches the throw at the end.
            for (const auto& [name, value] : table.members)
                if (name == text) {
                    out = static_cast<T>(value);
                    return;
                }
        }
        throw FieldError(Expected());
    }
    static Json Write(const T& v) {
        if (const EnumTable* table = FindEnumTable(typeid(T)))
            for (const auto& [name, value] : table->members)
                if (value == static_cast<long long>(v)) return name;
        return static_cast<long long>(v);
    }
};

// --- vectors, quaternions, colours, curves ------------------------------------------

namespace detail {
// Reads between `minimum` and N numbers into `out`, which must have room for N. Entries the array
// does not give are left as they were, so a caller that allows a shorter array must preset them. A
// throw may come after some entries were written, which is why callers pass a local buffer and not
// the field itself.
template <std::size_t N>
void ReadFloats(const Json& j, float* out, const char* expected, std::size_t minimum = N) {
    if (!j.is_array() || j.size() < minimum || j.size() > N) throw FieldError(expected);
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw FieldError(expected);
        // Fetched as double so that the range is tested before narrowing; 1e39 is a fine double
        // but is above the largest float, and throws.
        const double d = j[i].get<double>();
        if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            throw FieldError(std::string(expected) + " of numbers within the range of a float");
        out[i] = static_cast<float>(d);
    }
}
}  // namespace detail

// The vector codecs require the exact number of entries, since ReadFloats takes N as its minimum
// unless told otherwise: [1, 2, 3] is refused for a Vector2.
template <>
struct Codec<Vector2> {
    static std::string Expected() { return "[x, y]"; }
    static void Read(const Json& j, Vector2& v, LoadContext&) {
        float f[2];
        detail::ReadFloats<2>(j, f, "[x, y]");
        v = {f[0], f[1]};
    }
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct Codec<Vector3> {
    static std::string Expected() { return "[x, y, z]"; }
    static void Read(const Json& j, Vector3& v, LoadContext&) {
        float f[3];
        detail::ReadFloats<3>(j, f, "[x, y, z]");
        v = {f[0], f[1], f[2]};
    }
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct Codec<Vector4> {
    static std::string Expected() { return "[x, y, z, w]"; }
    static void Read(const Json& j, Vector4& v, LoadContext&) {
        float f[4];
        detail::ReadFloats<4>(j, f, "[x, y, z, w]");
        v = {f[0], f[1], f[2], f[3]};
    }
    static Json Write(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct Codec<Quaternion> {
    static std::string Expected() { return "a quaternion [x, y, z, w]"; }
    static void Read(const Json& j, Quaternion& q, LoadContext&) {
        float f[4];
        detail::ReadFloats<4>(j, f, "a quaternion [x, y, z, w]");
        // Hand-written values need not have unit length: [0, 0, 0, 2] is stored as [0, 0, 0, 1].
        // Write therefore gives the normalised numbers, not those first typed.
        q = Quaternion{f[0], f[1], f[2], f[3]}.normalized();
    }
    static Json Write(const Quaternion& q) { return Json::array({q.x, q.y, q.z, q.w}); }
};

template <>
struct Codec<Color> {
    static std::string Expected() { return "a colour [r, g, b] or [r, g, b, a]"; }
    static void Read(const Json& j, Color& c, LoadContext&) {
        // Alpha is preset to 1 because a three-entry colour leaves f[3] untouched: [1, 0.5, 0]
        // reads as opaque, (1, 0.5, 0, 1).
        float f[4] = {0, 0, 0, 1};
        detail::ReadFloats<4>(j, f, "a colour [r, g, b] or [r, g, b, a]", 3);
        c = {f[0], f[1], f[2], f[3]};
    }
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <>
struct Codec<AnimationCurve> {
    static std::string Expected() {
        return "a curve: [{\"time\": t, \"value\": v, \"inTangent\": a, \"outTangent\": b}, ...]";
    }
    static void Read(const Json& j, AnimationCurve& curve, LoadContext&);
    static Json Write(const AnimationCurve& curve);
};

// --- references ----------------------------------------------------------------------

template <>
struct Codec<Ref<GameObject>> {
    static std::string Expected() { return "the path of a scene object or the name of a template"; }
    static void Read(const Json& j, Ref<GameObject>& out, LoadContext& context) {
        // Null means "no reference" and is what Write gives for an empty one, so an unset field
        // survives a round trip. An unknown name is an error rather than an empty reference.
        if (j.is_null()) {
            out.Reset();
            return;
        }
        if (!j.is_string()) throw FieldError(Expected());
        GameObject* o = context.ResolveObject(j.get_ref<const std::string&>());
        if (!o) throw FieldError(Expected() + "; nothing is called \"" + j.get<std::string>() + "\"");
        out = o;
    }
    static Json Write(const Ref<GameObject>& r) { return r ? Json(r->path()) : Json(); }
};

// Components and interfaces: the path of the object that carries one.
template <class T>
struct Codec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject> && !std::is_base_of_v<Asset, T>>> {
    static std::string Expected() { return "the path of a scene object with the component"; }
    static void Read(const Json& j, Ref<T>& out, LoadContext& context) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        if (!j.is_string()) throw FieldError(Expected());
        const std::string& path = j.get_ref<const std::string&>();
        GameObject* o = context.ResolveObject(path);
        if (!o) throw FieldError(Expected() + "; nothing is called \"" + path + "\"");
        // The object must exist already and carry the component at this moment, so a loader has to
        // add components before it reads fields that refer to them.
        T* c = o->GetComponent<T>();
        if (!c) throw FieldError(Expected() + "; \"" + path + "\" has none of the needed type");
        out = c;
    }
    static Json Write(const Ref<T>& r) {
        if (!r) return Json();
        // T may be an interface that does not derive from Component, so the cast looks for the
        // Component part of the real object. An object without one, or a component not attached to
        // a game object, has no path and is written as null.
        if (auto* c = dynamic_cast<const Component*>(r.get()); c && c->attached()) return c->gameObject().path();
        return Json();
    }
};

template <class T>
struct Codec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static std::string Expected() { return "the name of an asset"; }
    static void Read(const Json& j, std::shared_ptr<T>& out, LoadContext& context) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) throw FieldError(Expected());
        // The lookup asks for type T by name and the cast checks what came back, so a missing
        // asset and one of another type both end as null and give the same error.
        auto asset = std::dynamic_pointer_cast<T>(context.ResolveAsset(typeid(T), j.get_ref<const std::string&>()));
        if (!asset) throw FieldError(Expected() + "; there is no such asset: \"" + j.get<std::string>() + "\"");
        out = std::move(asset);
    }
    static Json Write(const std::shared_ptr<T>& a) { return a ? Json(a->name) : Json(); }
};

// --- lists ---------------------------------------------------------------------------------

template <class T>
struct Codec<std::vector<T>> {
    // Built from the item's own text, so a nested list of numbers reads "a list of a list of a
    // number".
    static std::string Expected() { return "a list of " + Codec<T>::Expected(); }
    static void Read(const Json& j, std::vector<T>& out, LoadContext& context) {
        if (!j.is_array()) throw FieldError(Expected());
        // Items are decoded into a separate list that replaces `out` only at the end, so one bad
        // item leaves the field's former list whole.
        std::vector<T> result(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                Codec<T>::Read(j[i], result[i], context);
            } catch (const FieldError& e) {
                // Adds the item's index to the path as the fault travels outwards. For [[1, "x"]]
                // read as lists of integers, the inner list makes the path "/1" and the outer one
                // "/0/1", while the description of "x" from the innermost level is kept.
                throw e.At(std::to_string(i), DescribeJson(j[i]));
            }
        }
        out = std::move(result);
    }
    static Json Write(const std::vector<T>& v) {
        // Made an array from the start: a default Json is null, which Read would refuse for an
        // empty list.
        Json a = Json::array();
        for (const auto& item : v) a.push_back(Codec<T>::Write(item));
        return a;
    }
};

// --- scene-wired events ---------------------------------------------------------------------

namespace detail {
// Binds one wired call: finds the target component and the operation; the returned
// invoker calls it with the fixed arguments, or with the event's own when none are given.
struct WiredBinding {
    Ref<Object> target;
    std::function<void(Object& target, const Json& eventArgs)> invoke;
    std::string description;  // the JSON text the call was read from
};
// `eventArity` is the number of arguments the event itself passes, 2 for an Event<int, bool>.
WiredBinding BindWiredCall(const Json& call, std::size_t eventArity, LoadContext& context);
}  // namespace detail

// Wired calls run through JSON: raising the event encodes its arguments and hands them to the
// bound invoker. Each argument type therefore needs a codec of its own, or the event does not
// compile as a field.
template <class... Args>
struct Codec<Event<Args...>> {
    static std::string Expected() {
        return "a list of calls [{\"target\": path, \"call\": \"Type.Operation\", \"args\": [...]}]";
    }
    static void Read(const Json& j, Event<Args...>& event, LoadContext& context) {
        if (!j.is_array()) throw FieldError(Expected());
        // Reading replaces the wired calls instead of adding to them. Calls are added one at a
        // time, so if a later one throws while binding, the earlier ones are already on the event.
        event.ClearWired();
        for (const Json& call : j) {
            detail::WiredBinding binding = detail::BindWiredCall(call, sizeof...(Args), context);
            // Copied out so that the lambda holds only the function; the target is given to
            // AddWired separately and comes back as a parameter on each call.
            auto invoke = binding.invoke;
            event.AddWired(
                binding.target,
                [invoke](Object& target, Args... args) {
                    invoke(target, Json::array({Codec<std::decay_t<Args>>::Write(args)...}));
                },
                binding.description);
        }
    }
    static Json Write(const Event<Args...>& event) {
        Json a = Json::array();
        // Writes back the text each call was read from, not something rebuilt from the binding.
        // The last argument turns parse exceptions off, so unreadable text yields a discarded
        // value instead of a throw.
        for (const auto& w : event.wired()) a.push_back(Json::parse(w.description, nullptr, false));
        return a;
    }
};

}  // namespace engine
