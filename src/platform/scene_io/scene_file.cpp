/*
 * Reads JSON files and builds game objects from them, either the root objects of a scene or one
 * template in the runtime's template library. The work has two passes: Builder::Object creates the
 * whole tree and queues each component entry, then Builder::Fields sets the queued fields, when
 * all objects exist to be referred to. Problems are added to a list and building goes on where it
 * can, so one load reports many of them. Success means that the list did not grow. Thread-local
 * lists of template names carry the nesting from one template build to the next, to stop cycles
 * and repeated failures.
 */
#include "platform/scene_io/scene_file.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/layers.h"
#include "platform/core/runtime.h"
#include "platform/files/regular_file.h"
#include "platform/scene_io/json_depth.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

// Both ways to fail put the file name in `error`, so callers can pass the message on as it is.
bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error) {
    std::string text, reason;
    if (!ReadRegularFile(file, kMaxDataFileBytes, text, reason)) {
        error = file.string() + ": cannot be read: " + reason;
        return false;
    }
    return ParseJsonText(text, file.string(), out, error);
}

bool ParseJsonText(std::string_view text, const std::string& source, Json& out, std::string& error) {
    // The parser gives a byte offset; people read lines.
    auto lineOf = [&](std::size_t at) {
        at = std::min(at, text.size());
        return 1 +
               static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    };
    // Done before parsing, so text nested beyond the limit never reaches the parser.
    if (const auto deep = FindJsonTooDeep(text)) {
        error = source + ":" + std::to_string(lineOf(*deep)) + ": nested deeper than " + std::to_string(kMaxJsonDepth) +
                " levels";
        return false;
    }
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::parse_error& e) {
        std::string message = e.what();
        // Drops the library's bracketed exception name, which stands before the words "parse
        // error".
        if (auto p = message.find("parse error"); p != std::string::npos) message = message.substr(p);
        // The library counts bytes from 1 and lineOf from 0, hence the subtraction; 0 is kept as
        // it is because the unsigned value would wrap.
        error = source + ":" + std::to_string(lineOf(e.byte > 0 ? e.byte - 1 : 0)) + ": not valid JSON: " + message;
        return false;
    } catch (const Json::exception& e) {
        // Not a syntax fault but a value the parser cannot hold (a number like 2E1112):
        // still bad input, never an exception out of a load.
        error = source + ": not valid JSON: " + e.what();
        return false;
    }
}

namespace {

// Finds an object by a path such as "A/B/C": "A" is compared with the root names and "B/C" is
// looked up below the match. One leading slash is allowed and ignored. Returns null when nothing
// matches.
GameObject* FindIn(const Scene& scene, std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : scene.rootObjects()) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        // Roots can share a name, so a miss under this one moves on to the next root and does not
        // end the search.
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// Names resolve inside the scene being built (not findable through the runtime yet), then
// among the objects kept across loads, then as templates; never in the scene being
// replaced, whose objects (copies of templates carry their template's name) die with it.
class SceneContext final : public LoadContext {
public:
    SceneContext(Runtime& runtime, Scene& scene) : LoadContext(runtime), scene_(scene) {}
    GameObject* ResolveObject(std::string_view path) override {
        if (GameObject* o = FindIn(scene_, path)) return o;
        if (GameObject* o = FindIn(runtime().keptScene(), path)) return o;
        return runtime().FindTemplate(path);
    }

private:
    Scene& scene_;
};

// Objects nested deeper than this in one file are refused: every walk of a hierarchy
// (placement, showing, copying, teardown) follows its depth.
constexpr int kMaxObjectDepth = 100;
// Templates including templates, deeper than this, are refused too.
constexpr std::size_t kMaxTemplateNesting = 16;

// One value for the whole process, read each time a builder counts objects.
std::size_t maxObjectsPerFile = SceneFile::kDefaultMaxObjects;

// Counts the root and everything below it, using its own stack in place of recursion, so a deep
// hierarchy does not use up the call stack. A root with two children, one of which has a child,
// gives 4.
std::size_t CountTree(const GameObject& root) {
    std::size_t count = 0;
    std::vector<const Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        ++count;
        for (const Transform* child : t->children()) stack.push_back(child);
    }
    return count;
}

// The templates being built right now, outermost first: a template that includes one
// of them would include itself.
thread_local std::vector<std::string> templatesBeingBuilt;

// Templates that failed to build during the current outermost build, each with the
// chain it was included through: built again from the same place it fails the same way,
// so it is not (a template included eight times by each of eight others would be
// rebuilt, and reported, 64 times).
thread_local std::set<std::string> templatesFailedHere;

// Joins the names being built and the new one with newlines: with A and then B under way, C gives
// "A\nB\nC". The same template included along another route has another key and gets its own
// attempt.
std::string IncludeKey(const std::string& name) {
    std::string key;
    for (const std::string& outer : templatesBeingBuilt) key += outer + '\n';
    return key + name;
}

// Keeps a name on the list for exactly as long as its build lasts, on every way out. Copying is
// disabled because a second destructor would remove another build's name.
struct TemplateBuildMark {
    explicit TemplateBuildMark(const std::string& name) { templatesBeingBuilt.push_back(name); }
    ~TemplateBuildMark() {
        templatesBeingBuilt.pop_back();
        // The failures are forgotten when the outermost build ends, so a later build tries those
        // templates afresh.
        if (templatesBeingBuilt.empty()) templatesFailedHere.clear();
    }
    TemplateBuildMark(const TemplateBuildMark&) = delete;
    TemplateBuildMark& operator=(const TemplateBuildMark&) = delete;
};

// "A -> B -> A" for a template named `name` included while building the ones above.
std::string IncludeChain(const std::string& name) {
    // A name that is not being built has no starting point in the list, so the result is just that
    // name.
    std::string chain;
    auto from = std::find(templatesBeingBuilt.begin(), templatesBeingBuilt.end(), name);
    for (auto it = from; it != templatesBeingBuilt.end(); ++it) chain += *it + " -> ";
    return chain + name;
}

// A component entry waiting for Fields. It only points at its JSON, so the document must stay
// alive and unchanged until Fields has run.
struct PendingComponent {
    const TypeInfo* type;
    Component* component;
    const Json* json;
    std::string path;
};

// Serves one file: call Object for each root, then Fields once. The object count and the queue
// belong to that file, while the error list is the caller's.
class Builder {
public:
    Builder(Runtime& runtime, Scene& scene, std::string file, std::vector<std::string>& errors)
        : runtime_(runtime), scene_(scene), file_(std::move(file)), errors_(errors) {}

    // Paths follow the keys and indexes of the document, as in /objects/0/children/2, and an empty
    // one is shown as "/".
    void Error(const std::string& path, const std::string& message) {
        errors_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + message);
    }

    // Adds `objects` to what this file makes; past the limit, says so once and refuses.
    bool Count(std::size_t objects, const std::string& path) {
        // Once the limit is passed every later request is refused without another message. With a
        // limit of 10 and 9 made, a template of 3 brings the count to 12 and is refused, and so is
        // a single object after it.
        if (overLimit_) return false;
        made_ += objects;
        if (made_ <= maxObjectsPerFile) return true;
        overLimit_ = true;
        Error(path, "the file makes more than " + std::to_string(maxObjectsPerFile) +
                        " objects (templates included in full); nothing of it is built");
        return false;
    }

    // Creates one object with its settings, components and children, and returns null if it could
    // not be created. Later faults are only reported, and the object stays, so its other entries
    // are still checked.
    GameObject* Object(const Json& j, const std::string& path, Transform* parent, int depth = 1) {
        // Depth counts the nesting written in this file: a root is 1 and each level of children
        // adds one.
        if (depth > kMaxObjectDepth) {
            Error(path, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            return nullptr;
        }
        if (!j.is_object()) {
            Error(path, "expected an object {\"name\": ..., ...}, got " + DescribeJson(j));
            return nullptr;
        }
        static const std::set<std::string> kKeys = {"name",       "tag",      "layer",       "active",
                                                    "position",   "rotation", "eulerAngles", "scale",
                                                    "components", "children", "template"};
        // An unknown key is reported but does not stop the object, so one load can show several
        // spelling mistakes.
        for (const auto& [key, value] : j.items())
            if (!kKeys.count(key))
                Error(path + "/" + key,
                      "unknown key; expected one of name, tag, layer, active, "
                      "position, rotation, eulerAngles, scale, components, children, template");

        GameObject* object = nullptr;
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) {
                Error(path + "/template", "expected the name of a template, got " + DescribeJson(*t));
                return nullptr;
            }
            const std::string& name = t->get_ref<const std::string&>();
            // Tested before the lookup, because a template on this list is still unfinished.
            if (std::find(templatesBeingBuilt.begin(), templatesBeingBuilt.end(), name) != templatesBeingBuilt.end()) {
                Error(path + "/template", "template \"" + name + "\" includes itself: " + IncludeChain(name));
                return nullptr;
            }
            if (templatesBeingBuilt.size() >= kMaxTemplateNesting) {
                Error(path + "/template", "templates included more than " + std::to_string(kMaxTemplateNesting) +
                                              " deep: " + IncludeChain(name));
                return nullptr;
            }
            const std::string key = IncludeKey(name);
            GameObject* source = templatesFailedHere.contains(key) ? nullptr : runtime_.FindTemplate(name);
            if (!source) {
                // Remembered only while a template is being built: the set is emptied when the
                // outermost template build ends, so a failure noted during a plain scene build
                // would stay in it.
                if (!templatesBeingBuilt.empty()) templatesFailedHere.insert(key);
                Error(path + "/template",
                      "expected the name of a template; there is no template \"" + t->get<std::string>() + "\"");
                return nullptr;
            }
            // The whole tree is counted before it is copied, so a template that breaks the limit
            // is never instantiated.
            if (!Count(CountTree(*source), path + "/template")) return nullptr;
            object = runtime_.Instantiate(*source, parent, &scene_);
        } else {
            // A plain object must have a name to be created, while a template instance can do
            // without one and then keeps the name its copy was given.
            auto n = j.find("name");
            if (n == j.end() || !n->is_string()) {
                Error(path + "/name", "expected the object's name (a string)");
                return nullptr;
            }
            if (!Count(1, path)) return nullptr;
            object = runtime_.CreateObjectIn(scene_, n->get<std::string>(), parent);
        }
        // Gives a template instance its own name. For a plain object the string was checked above,
        // and this sets the same name again.
        if (auto n = j.find("name"); n != j.end()) {
            if (n->is_string())
                object->SetName(n->get<std::string>());
            else
                Error(path + "/name", "expected a string, got " + DescribeJson(*n));
        }
        Read<std::string>(j, "tag", path, [&](const std::string& v) { object->SetTag(v); });
        if (auto l = j.find("layer"); l != j.end()) {
            const int layer = l->is_string()           ? Layers::NameToLayer(l->get<std::string>())
                              : l->is_number_integer() ? l->get<int>()
                                                       : -1;
            // An unknown name gives a negative layer and any other kind of value gives -1, so this
            // one test covers them along with numbers out of range.
            if (layer < 0 || layer >= Layers::kCount)
                Error(path + "/layer", "expected a layer name or a number 0 to 31, got " + DescribeJson(*l));
            else
                object->SetLayer(layer);
        }
        Read<bool>(j, "active", path, [&](bool v) { object->SetActive(v); });
        Transform& t = object->transform();
        // Position, rotation and scale are set relative to the parent, which was already given
        // when the object was created.
        Read<Vector3>(j, "position", path, [&](const Vector3& v) { t.SetLocalPosition(v); });
        Read<Quaternion>(j, "rotation", path, [&](const Quaternion& q) { t.SetLocalRotation(q); });
        // Applied after `rotation`, so if an entry has both keys the angles have the last word.
        Read<Vector3>(j, "eulerAngles", path, [&](const Vector3& e) { t.SetLocalEulerAngles(e); });
        Read<Vector3>(j, "scale", path, [&](const Vector3& s) { t.SetLocalScale(s); });

        if (auto cs = j.find("components"); cs != j.end()) {
            if (!cs->is_array())
                Error(path + "/components", "expected a list of components, got " + DescribeJson(*cs));
            else
                for (std::size_t i = 0; i < cs->size(); ++i)
                    Component(*object, (*cs)[i], path + "/components/" + std::to_string(i));
        }
        // The result for each child is ignored: a child that fails has reported its error, and its
        // siblings are still built.
        if (auto ch = j.find("children"); ch != j.end()) {
            if (!ch->is_array())
                Error(path + "/children", "expected a list of objects, got " + DescribeJson(*ch));
            else
                for (std::size_t i = 0; i < ch->size(); ++i)
                    Object((*ch)[i], path + "/children/" + std::to_string(i), &t, depth + 1);
        }
        return object;
    }

    // Finds or creates the component for one entry and sets its enabled state; the other keys are
    // only queued. An entry without a usable type is reported and not queued.
    void Component(GameObject& object, const Json& j, const std::string& path) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            Error(path, "expected a component {\"type\": ..., fields...}, got " + DescribeJson(j));
            return;
        }
        std::string why;
        const TypeInfo* type = TypeRegistry::Instance().Find(j["type"].get<std::string>(), &why);
        if (!type || type->kind != TypeKind::Component) {
            Error(path + "/type", "expected a registered component type; " +
                                      (type ? j["type"].get<std::string>() + " is not a component" : why));
            return;
        }
        // A template instance already has its components: the entry sets their fields.
        engine::Component* component = nullptr;
        // The object's transform is used directly and never created, so a Transform entry only
        // sets fields.
        if (type->type == typeid(Transform)) component = &object.transform();
        // Takes the first component that the type accepts, leaving transforms out; a new one is
        // added only if none matches.
        for (const auto& c : object.components())
            if (!component && !c->isTransform() && type->selfOf(c.get())) component = c.get();
        if (!component) {
            if (!type->createComponent) {
                Error(path + "/type", type->name + " cannot be created from data");
                return;
            }
            component = object.AddComponent(type->createComponent());
        }
        if (auto e = j.find("enabled"); e != j.end()) {
            if (e->is_boolean())
                component->SetEnabled(e->get<bool>());
            else
                Error(path + "/enabled", "expected true or false, got " + DescribeJson(*e));
        }
        pending_.push_back({type, component, &j, path});
    }

    // Fields are set once every object exists, so references may point anywhere.
    void Fields() {
        SceneContext context(runtime_, scene_);
        for (const PendingComponent& p : pending_) {
            // Turns the general Component pointer into the one that the type's field setters work
            // on.
            void* self = p.type->selfOf(p.component);
            for (const auto& [key, value] : p.json->items()) {
                // Component has already dealt with these two keys, and they are not looked up as
                // fields of the type.
                if (key == "type" || key == "enabled") continue;
                const FieldInfo* field = p.type->FindField(key);
                if (!field) {
                    Error(p.path + "/" + key, p.type->name + " has no field \"" + key + "\"");
                    continue;
                }
                // Class-wide fields are refused because an entry describes one object, and such a
                // value would apply to all of them.
                if (field->readOnly || field->isStatic) {
                    Error(p.path + "/" + key,
                          "\"" + key + "\" of " + p.type->name +
                              (field->isStatic ? " is class-wide, not set per object" : " is read-only"));
                    continue;
                }
                try {
                    // A value that does not fit is reported with its place inside the value, and
                    // the loop goes on to the next field.
                    field->set(self, value, context);
                } catch (const FieldError& e) {
                    Error(p.path + "/" + key + e.path(), DescribeFieldError(e, value));
                }
            }
        }
    }

private:
    template <class V, class F>
    void Read(const Json& j, const char* key, const std::string& path, F&& apply) {
        // A missing key changes nothing, so the object keeps its default or what its template gave
        // it. `apply` runs only after the value was read in full, so a bad value never reaches the
        // object.
        auto it = j.find(key);
        if (it == j.end()) return;
        V value{};
        LoadContext context(runtime_);
        try {
            Codec<V>::Read(*it, value, context);
            apply(value);
        } catch (const FieldError& e) {
            Error(path + "/" + key + e.path(), DescribeFieldError(e, *it));
        }
    }

    Runtime& runtime_;
    Scene& scene_;
    std::size_t made_ = 0;
    bool overLimit_ = false;
    std::string file_;
    std::vector<std::string>& errors_;
    std::vector<PendingComponent> pending_;
};

}  // namespace

// Adds the file's objects to `scene` and returns whether no error came up. On failure the objects
// already made stay in `scene`, so the caller must deal with them.
bool SceneFile::Build(Runtime& runtime, Scene& scene, const std::filesystem::path& file,
                      std::vector<std::string>& errors) {
    Json document;
    std::string error;
    if (!ReadJsonFile(file, document, error)) {
        errors.push_back(error);
        return false;
    }
    // The caller's list may already hold errors from elsewhere, so success is judged by growth and
    // not by the list being empty.
    const std::size_t before = errors.size();
    Builder builder(runtime, scene, file.string(), errors);
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        builder.Error("", "expected a scene {\"objects\": [...]}");
        return false;
    }
    const Json& objects = document["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
        builder.Object(objects[i], "/objects/" + std::to_string(i), nullptr);
    // Must follow the loop over all roots, since a field in the first object may refer to one in
    // the last.
    builder.Fields();
    return errors.size() == before;
}

std::size_t SceneFile::maxObjects() { return maxObjectsPerFile; }
void SceneFile::SetMaxObjects(std::size_t count) { maxObjectsPerFile = count; }

// Builds the template in the library scene and returns its root, or null after any error at all,
// even an unknown key.
GameObject* SceneFile::BuildTemplate(Runtime& runtime, const std::string& name, const std::filesystem::path& file,
                                     std::vector<std::string>& errors) {
    Json document;
    std::string error;
    if (!ReadJsonFile(file, document, error)) {
        errors.push_back(error);
        return nullptr;
    }
    Scene& library = runtime.templateLibrary();
    const std::size_t before = errors.size();
    // Lasts until the function returns, so the name is on the list during both passes. An
    // unreadable file returns earlier and never gets onto it.
    const TemplateBuildMark building(name);
    Builder builder(runtime, library, file.string(), errors);
    if (!document.is_object() || !document.contains("object")) {
        builder.Error("", "expected a template {\"object\": {...}}");
        return nullptr;
    }
    // A copy, so that the name can be changed. Queued components point into this copy, which is
    // why it has to live until Fields is done.
    Json object = document["object"];
    // The name asked for replaces whatever the file says, so the file can leave it out.
    if (object.is_object()) object["name"] = name;
    GameObject* root = builder.Object(object, "/object", nullptr);
    builder.Fields();
    // A template with errors is not kept: the part already built is destroyed at once. The root
    // can be null here, when the top object itself was refused.
    if (errors.size() != before) {
        if (root) runtime.DestroyImmediate(root);
        return nullptr;
    }
    return root;
}

}  // namespace engine
