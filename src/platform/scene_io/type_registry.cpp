/*
 * Keeps the table of known types and uses it to find, copy, describe and call components by name.
 * Registration fills TypeInfo entries through Add; loading code later looks them up with Find and
 * reaches fields and operations through the callbacks stored in them. Those callbacks take an
 * untyped pointer, which selfOf produces from a component. BindWiredCall combines these lookups
 * into a call that is checked at load and run later. Bad data is signalled by throwing FieldError,
 * which DescribeFieldError turns into text.
 */
#include "platform/scene_io/type_registry.h"

#include <algorithm>

#include "platform/core/runtime.h"
#include "platform/scene_io/asset_database.h"

namespace engine {

namespace {
// Created on first use, so a static initializer in another source file can register an enum
// whatever the order of initialization. TypeRegistry::Instance works the same way.
std::map<std::type_index, EnumTable>& Enums() {
    static std::map<std::type_index, EnumTable> enums;
    return enums;
}

// "engine::Transform" gives "Transform"; a name without "::" is its own short name.
std::string ShortName(const std::string& name) {
    const auto at = name.rfind("::");
    return at == std::string::npos ? name : name.substr(at + 2);
}
}  // namespace

// --- registry ------------------------------------------------------------------------------

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

// Registers a type, or starts it afresh if its name or its type is already known. The returned
// reference stays valid as more types are added, because the list holds pointers and growing it
// does not move the entries.
TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, TypeKind kind) {
    for (auto& existing : types_)
        if (existing->name == name || existing->type == type) {
            // Reset in place: copy hooks installed earlier hold a reference to the entry.
            TypeInfo& info = *existing;
            // Clears fields, operations and callbacks along with the names, so the caller has to
            // register them again.
            info = TypeInfo{};
            info.name = std::move(name);
            info.shortName = ShortName(info.name);
            info.type = type;
            info.kind = kind;
            return info;
        }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->shortName = ShortName(info->name);
    info->type = type;
    info->kind = kind;
    types_.push_back(std::move(info));
    return *types_.back();
}

// Registering the same type again replaces the table inside its map node, so a pointer from
// FindEnumTable stays valid and sees the new content.
void TypeRegistry::AddEnum(std::type_index type, EnumTable table) { Enums()[type] = std::move(table); }

// An exact full name wins over short names, so a type named plainly "Door" is found even when
// "a::Door" exists. If only "a::Door" and "b::Door" exist, "Door" is ambiguous: the result is null
// and the error lists both. `error` may be null and is written only on failure.
const TypeInfo* TypeRegistry::Find(std::string_view name, std::string* error) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    const TypeInfo* found = nullptr;
    std::string candidates;
    int count = 0;
    for (const auto& t : types_)
        if (t->shortName == name) {
            found = t.get();
            candidates += (count++ ? ", " : "") + t->name;
        }
    if (count == 1) return found;
    if (error) {
        if (count == 0)
            *error = "no registered type is called \"" + std::string(name) + "\"";
        else
            *error = "\"" + std::string(name) + "\" could be any of " + candidates + "; use the qualified name";
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (const auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

// A negative arity matches on the name alone. The pointers lead into this entry's own list and do
// not outlive a reset by Add.
std::vector<const OperationInfo*> TypeInfo::FindOperations(std::string_view operation, int arity) const {
    std::vector<const OperationInfo*> result;
    for (const auto& op : operations)
        if (op.name == operation && (arity < 0 || static_cast<int>(op.parameters.size()) == arity))
            result.push_back(&op);
    return result;
}

const EnumTable* FindEnumTable(std::type_index type) {
    auto& enums = Enums();
    auto it = enums.find(type);
    return it == enums.end() ? nullptr : &it->second;
}

void InstallComponentCopying(TypeInfo& info) {
    // The hooks keep the entry's address and read it on each copy, so fields registered after this
    // call are copied too.
    TypeInfo* entry = &info;
    ComponentTypes::Set(info.type, {[entry](const Component& original) -> std::unique_ptr<Component> {
                                        if (!entry->createComponent) return nullptr;
                                        std::unique_ptr<Component> copy = entry->createComponent();
                                        void* to = entry->selfOf(copy.get());
                                        const void* from = entry->selfOf(const_cast<Component*>(&original));
                                        // Copies values field by field. Class-wide fields are
                                        // skipped because the original and the copy already share
                                        // them.
                                        for (const FieldInfo& f : entry->fields)
                                            if (f.copy && !f.isStatic) f.copy(to, from);
                                        return copy;
                                    },
                                    [entry](Component& copy, const CloneMap& map) {
                                        void* self = entry->selfOf(&copy);
                                        // A separate step from copying: it hands each field that
                                        // can be remapped the CloneMap, so references can be
                                        // switched over to the clones.
                                        for (const FieldInfo& f : entry->fields)
                                            if (f.remap && !f.isStatic) f.remap(self, map);
                                    }});
}

// --- codecs -------------------------------------------------------------------------------

namespace {

// A short, bounded picture of a value for an error message: it stops once it has
// enough characters and never descends more than a few levels, whatever the input.
void WriteBrief(const Json& j, std::string& out, int depth) {
    // Larger than the 60 characters DescribeJson keeps, so a picture that was stopped early is
    // still long enough to be cut there and marked with dots.
    constexpr std::size_t kEnough = 64;
    constexpr int kLevels = 8;
    if (out.size() > kEnough) return;
    if (j.is_array() || j.is_object()) {
        const bool array = j.is_array();
        if (depth >= kLevels) {
            out += array ? "[...]" : "{...}";
            return;
        }
        out += array ? '[' : '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() <= kEnough; ++it) {
            if (!first) out += ", ";
            first = false;
            if (!array) {
                // Cutting at a byte count can split a UTF-8 character. With the replace handler
                // dump substitutes the broken bytes, where the default would throw while an error
                // is being described.
                out += Json(it.key().substr(0, kEnough)).dump(-1, ' ', false, Json::error_handler_t::replace);
                out += ": ";
            }
            WriteBrief(*it, out, depth + 1);
        }
        out += array ? ']' : '}';
    } else if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        out += Json(s.substr(0, kEnough)).dump(-1, ' ', false, Json::error_handler_t::replace);
    } else {
        out += j.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

std::string DescribeJson(const Json& j) {
    std::string text;
    WriteBrief(j, text, 0);
    // 57 characters plus three dots make 60. A string of 80 letters is cut to 64, becomes 66 with
    // its quotes and ends up as its first 57 characters and the dots.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    switch (j.type()) {
        case Json::value_t::string: return "the string " + text;
        case Json::value_t::array: return "the list " + text;
        case Json::value_t::object: return "the object " + text;
        case Json::value_t::null: return "null";
        default: return text;
    }
}

// A plain error is already a full sentence. Otherwise the message names what was expected, and
// what was found comes from the error itself or, failing that, from `value`.
std::string DescribeFieldError(const FieldError& e, const Json& value) {
    if (e.plain()) return e.what();
    return "expected " + std::string(e.what()) + ", got " + (e.got().empty() ? DescribeJson(value) : e.got());
}

// Accepts keys as lists of two to four numbers or as objects. [0, 1] sets time 0 and value 1 and
// leaves both tangents at the Keyframe defaults; a third and fourth number set them. The curve is
// assembled aside and moved in at the end, so a bad key leaves the old one intact.
void Codec<AnimationCurve>::Read(const Json& j, AnimationCurve& curve, LoadContext&) {
    if (!j.is_array()) throw FieldError(Expected());
    AnimationCurve result;
    for (const Json& k : j) {
        Keyframe key;
        if (k.is_array() && k.size() >= 2 && k.size() <= 4 &&
            std::all_of(k.begin(), k.end(), [](const Json& v) { return v.is_number(); })) {
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            if (k.size() > 2) key.inTangent = k[2].get<float>();
            if (k.size() > 3) key.outTangent = k[3].get<float>();
        } else if (k.is_object()) {
            auto number = [&](const char* name, float& out, bool required) {
                auto it = k.find(name);
                if (it == k.end()) {
                    if (required) throw FieldError(Expected());
                    return;
                }
                if (!it->is_number()) throw FieldError(Expected());
                out = it->get<float>();
            };
            number("time", key.time, true);
            number("value", key.value, true);
            number("inTangent", key.inTangent, false);
            number("outTangent", key.outTangent, false);
        } else {
            throw FieldError(Expected());
        }
        result.AddKey(key);
    }
    curve = std::move(result);
}

// Writes the object form with all four numbers, which Read accepts.
Json Codec<AnimationCurve>::Write(const AnimationCurve& curve) {
    Json a = Json::array();
    for (int i = 0; i < curve.length(); ++i) {
        const Keyframe& k = curve[i];
        a.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    }
    return a;
}

namespace detail {

void CheckArity(const Json& args, std::size_t arity) {
    // Anything but a list counts as no arguments, so null satisfies an arity of 0.
    const std::size_t given = args.is_array() ? args.size() : 0;
    if (given != arity)
        throw FieldError(std::to_string(arity) + (arity == 1 ? " argument" : " arguments") + ", got " +
                         std::to_string(given));
}

// Turns a JSON call description into a binding that can be fired later. Target, type, component
// and operation are resolved here, and each failure throws a FieldError naming the step that
// failed.
WiredBinding BindWiredCall(const Json& call, std::size_t eventArity, LoadContext& context) {
    static const std::string kExpected = "a call {\"target\": path, \"call\": \"Type.Operation\", \"args\": [...]}";
    if (!call.is_object() || !call.contains("target") || !call["target"].is_string() || !call.contains("call") ||
        !call["call"].is_string())
        throw FieldError(kExpected);
    const std::string& targetPath = call["target"].get_ref<const std::string&>();
    const std::string& callText = call["call"].get_ref<const std::string&>();
    // Splits at the last dot, so "game::Door.Open" gives the type "game::Door" and the operation
    // "Open".
    const auto dot = callText.rfind('.');
    if (dot == std::string::npos) throw FieldError(kExpected + "; \"call\" must read Type.Operation");
    const std::string typeName = callText.substr(0, dot);
    const std::string opName = callText.substr(dot + 1);

    GameObject* object = context.ResolveObject(targetPath);
    if (!object) throw FieldError(kExpected + "; nothing is called \"" + targetPath + "\"");
    std::string why;
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName, &why);
    if (!type) throw FieldError(kExpected + "; " + why);
    if (type->kind != TypeKind::Component) throw FieldError(kExpected + "; " + typeName + " is not a component");

    Component* component = nullptr;
    for (const auto& c : object->components())
        if (type->selfOf(c.get())) {
            component = c.get();
            break;
        }
    if (!component) throw FieldError(kExpected + "; \"" + targetPath + "\" has no " + typeName);

    const bool fixedArgs = call.contains("args");
    Json args = fixedArgs ? call["args"] : Json::array();
    if (!args.is_array()) throw FieldError(kExpected + "; \"args\" must be a list");
    // Fixed arguments decide the arity if present, otherwise the event does. For an event with one
    // argument and no "args", an operation with one parameter is preferred and one with none is
    // the fallback. Explicit "args" get no fallback.
    const int arity = static_cast<int>(fixedArgs ? args.size() : eventArity);
    auto ops = type->FindOperations(opName, arity);
    if (ops.empty() && !fixedArgs) ops = type->FindOperations(opName, 0);
    if (ops.empty())
        throw FieldError(kExpected + "; " + typeName + " has no operation " + opName + " taking " +
                         std::to_string(arity) + (arity == 1 ? " argument" : " arguments"));
    const OperationInfo* op = ops.front();
    // Check the fixed arguments now, so a bad scene fails at load rather than on a click.
    if (fixedArgs && op->check) {
        try {
            op->check(args, context);
        } catch (const FieldError& e) {
            throw FieldError(e.Located() + " for " + typeName + "." + opName);
        }
    }
    // With the fallback to no parameters this is false, and the empty `args` list is passed
    // instead of the event's values.
    const bool passEventArgs = !fixedArgs && !op->parameters.empty();
    WiredBinding binding;
    binding.target = component;
    binding.description = call.dump();
    // The arguments are captured by value, but `type` and `op` are bare pointers into the
    // registry, so the entry must keep its operations for as long as the binding can fire.
    binding.invoke = [type, op, args, passEventArgs](Object& target, const Json& eventArgs) {
        // `target` must be a component, as binding.target is, for this cast to hold. If selfOf
        // gives null or no runtime is current, the call does nothing.
        void* self = type->selfOf(static_cast<Component*>(&target));
        if (!self) return;
        Runtime* runtime = Runtime::Current();
        if (!runtime) return;
        LoadContext context(*runtime);
        try {
            op->invoke(self, passEventArgs ? eventArgs : args, context);
        } catch (const FieldError& e) {
            // Event arguments are first checked when the call runs, so a mismatch is logged here
            // and the FieldError does not reach whoever raised the event.
            runtime->log().Error("A wired call to " + type->name + "." + op->name + " failed: " + e.Located(),
                                 static_cast<Component*>(&target));
        }
    };
    return binding;
}

}  // namespace detail

// --- resolving names ------------------------------------------------------------------------

GameObject* LoadContext::ResolveObject(std::string_view path) {
    if (!runtime_) return nullptr;
    if (GameObject* o = runtime_->FindByPath(path)) return o;
    return runtime_->FindTemplate(path);
}

std::shared_ptr<Asset> LoadContext::ResolveAsset(std::type_index type, std::string_view name) {
    return runtime_ ? AssetDatabase::Of(*runtime_).Find(type, name) : nullptr;
}

}  // namespace engine
