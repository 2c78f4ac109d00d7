/*
 * Carries what the verbs share: parse-time checks that resolve a command's words, and run-time
 * helpers that act on the result. Parsing stores the type, field, member and comparison it finds
 * on the Command, so a run uses them without another lookup. A failed check leaves its message in
 * `error` and returns false. At run time, Find, Self, Invoke and PlaceUnder print nothing and
 * leave reporting to the verb, while Failed and Expectation print the message and return the
 * runner's result code.
 */
#include "platform/scene_io/scenario_command.h"

#include <cfloat>
#include <cmath>
#include <ostream>

#include "platform/core/capture_sink.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/scenario_runner.h"
#include "platform/scene_io/type_registry.h"

namespace engine::scenario {

// Returns `ok` itself so that it can head an && chain: the word count must be settled before later
// checks index into the words.
bool Parsing::Needs(bool ok, std::string_view shape) {
    if (!ok) error = "expected: " + std::string(shape);
    return ok;
}

bool Parsing::Fail(std::string why) {
    error = std::move(why);
    return false;
}

// The finite test is needed beside the range test because NaN > FLT_MAX is false. 1e39 is finite
// as a double but above FLT_MAX (about 3.4e38), so it is refused.
bool Parsing::Number(const ScenarioWord& word, std::string_view what) {
    double d;
    if (!ParseScenarioNumber(word.text, d))
        return Fail(std::string(what) + " must be a number, got \"" + word.text + "\"");
    // Numbers end up as floats; one a float can't hold would convert to nonsense.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
        return Fail(std::string(what) + " is out of range, got \"" + word.text + "\"");
    return true;
}

// Does not check `index` against the word count; callers test the count with Needs first.
bool Parsing::OpAt(std::size_t index) {
    if (ParseScenarioOp(c.words[index].text, c.op)) return true;
    return Fail("\"" + c.words[index].text + "\" is not one of == != < <= > >= ~= contains");
}

// Splits at the last dot, so "Gun.ammo" gives type "Gun" and member "ammo". A field is also
// matched against c.isStatic, which the caller must therefore set beforehand.
bool Parsing::Member(const ScenarioWord& word, bool wantField, int arity) {
    const auto dot = word.text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.text.size())
        return Fail("expected TYPE." + std::string(wantField ? "FIELD" : "OPERATION") + ", got \"" + word.text + "\"");
    std::string why;
    c.type = TypeRegistry::Instance().Find(word.text.substr(0, dot), &why);
    if (!c.type) return Fail(why);
    c.member = word.text.substr(dot + 1);
    if (wantField) {
        c.field = c.type->FindField(c.member);
        if (!c.field) return Fail(c.type->name + " has no field \"" + c.member + "\"");
        if (c.isStatic != c.field->isStatic)
            return Fail("\"" + c.member + "\" of " + c.type->name +
                        (c.field->isStatic ? " is class-wide: use static" : " is not class-wide"));
    } else if (c.type->FindOperations(c.member, arity).empty()) {
        return Fail(c.type->name + " has no operation \"" + c.member + "\" taking " + std::to_string(arity) +
                    (arity == 1 ? " argument" : " arguments"));
    }
    return true;
}

int Session::Failed(const Command& c, const std::string& why) const {
    out << c.file << ":" << c.line << ": " << why << "\n  " << c.text << "\n";
    return ScenarioRunner::kFailed;
}

int Session::Expectation(const Command& c, bool held, const Json& actual, const std::string& why) const {
    if (held) return ScenarioRunner::kPassed;
    out << c.file << ":" << c.line << ": expectation failed: " << c.text << "\n  actual: " << actual.dump()
        << (why.empty() ? "" : "  (" + why + ")") << "\n";
    return ScenarioRunner::kFailed;
}

int Session::Compared(const Command& c, const Json& actual, const Json& expected) const {
    std::string why;
    const bool held = CompareScenarioValues(actual, c.op, expected, why);
    return Expectation(c, held, actual, why);
}

// "@tag:" is five characters long, so "@tag:Player" searches for the tag "Player"; other text is
// taken as a path.
GameObject* Session::Find(const std::string& path) const {
    if (path.rfind("@tag:", 0) == 0) return runtime.FindWithTag(path.substr(5));
    return runtime.FindByPath(path);
}

// Null means failure with `why` set, worded differently for a missing object and for an object
// without the type. A type with no findOn counts as not being on the object.
void* Session::Self(const Command& c, const std::string& path, std::string& why) const {
    GameObject* o = Find(path);
    if (!o) {
        why = "no object \"" + path + "\"";
        return nullptr;
    }
    void* s = c.type->findOn ? c.type->findOn(*o) : nullptr;
    if (!s) why = "\"" + path + "\" has no " + c.type->name;
    return s;
}

bool Session::Invoke(const Command& c, void* target, std::size_t firstArg, std::size_t endArg, Json& result,
                     std::string& why) const {
    Json args = Json::array();
    for (std::size_t i = firstArg; i < endArg; ++i) args.push_back(c.words[i].value);
    LoadContext context(runtime);
    std::string lastError;
    // Overloads with this argument count are tried in turn, and the first that does not throw a
    // FieldError wins. Other exceptions pass through to the caller. When none accepts the
    // arguments, the message carries the refusal of the last one tried.
    for (const OperationInfo* op : c.type->FindOperations(c.member, static_cast<int>(args.size()))) {
        try {
            result = op->invoke(target, args, context);
            return true;
        } catch (const FieldError& e) {
            lastError = e.Located();
        }
    }
    why = "cannot call " + c.type->name + "." + c.member + ": expected " + lastError;
    return false;
}

void Session::Step(long long frames) const {
    // `dt` is a reference to the session's frame time, and a count of zero or less runs nothing.
    for (long long i = 0; i < frames; ++i) runtime.Step(dt);
}

// "A/B/C" gives name "C" and the transform of "A/B". Without a slash `parent` keeps the value the
// caller gave it, so it must be initialised. `name` is already set when a missing parent makes
// this return false.
bool Session::PlaceUnder(const std::string& path, Transform*& parent, std::string& name, std::string& why) const {
    const auto slash = path.rfind('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (slash == std::string::npos) return true;
    GameObject* p = runtime.FindByPath(path.substr(0, slash));
    if (!p) {
        why = "no parent object \"" + path.substr(0, slash) + "\"";
        return false;
    }
    parent = &p->transform();
    return true;
}

}  // namespace engine::scenario
