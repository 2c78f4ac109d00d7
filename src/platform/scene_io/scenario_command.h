#pragma once
// The pieces a scenario verb works with: the parsed command, the parse-time checks that
// resolve what it names, the run-time session, and the verb itself (a parse and a run).
// The verbs and their table are in scenario_runner.cpp.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_io/scenario_op.h"
#include "platform/scene_io/scenario_word.h"

namespace engine {

class CaptureSink;
class GameObject;
class Runtime;
class Transform;
struct FieldInfo;
struct TypeInfo;

}  // namespace engine

namespace engine::scenario {

struct Verb;

struct Command {
    std::string file;
    int line = 0;
    std::string text;
    std::vector<ScenarioWord> words;
    const Verb* verb = nullptr;  // resolved once, while parsing
    // Resolved while parsing, for the verbs that name a type, a member or a comparison.
    const TypeInfo* type = nullptr;
    const FieldInfo* field = nullptr;
    std::string member;  // field or operation name
    ScenarioOp op = ScenarioOp::Eq;
    bool isStatic = false;
    // `expect` only: the component's own enabled flag instead of a field, and one
    // component of a vector field (0 to 3 for x, y, z, w; -1 for the whole value).
    bool enabledFlag = false;
    int part = -1;
};

// One command being parsed: its words, what it resolves, and the error when it fails.
struct Parsing {
    Command& c;
    std::string error;

    const std::vector<ScenarioWord>& w() const { return c.words; }
    std::size_t n() const { return c.words.size(); }

    bool Needs(bool ok, std::string_view shape);
    bool Fail(std::string why);
    bool Number(const ScenarioWord& word, std::string_view what);
    bool OpAt(std::size_t index);
    // TYPE.FIELD (wantField) or TYPE.OPERATION taking `arity` arguments: the type must be
    // registered and the member must exist.
    bool Member(const ScenarioWord& word, bool wantField, int arity);
};

// What a running command reaches: the runtime, the output, the frame time and the log.
struct Session {
    Runtime& runtime;
    std::ostream& out;
    float& dt;
    std::size_t& logCursor;
    const CaptureSink& log;

    int Failed(const Command& c, const std::string& why) const;
    int Expectation(const Command& c, bool held, const Json& actual, const std::string& why = {}) const;
    int Compared(const Command& c, const Json& actual, const Json& expected) const;
    GameObject* Find(const std::string& path) const;
    // The command's type on the object at `path`.
    void* Self(const Command& c, const std::string& path, std::string& why) const;
    // Calls the command's operation with words [firstArg, endArg) as arguments.
    bool Invoke(const Command& c, void* target, std::size_t firstArg, std::size_t endArg, Json& result,
                std::string& why) const;
    void Step(long long frames) const;
    // "A/B/C": C goes under the existing A/B.
    bool PlaceUnder(const std::string& path, Transform*& parent, std::string& name, std::string& why) const;
};

// A verb: its word, a parse that checks the line's shape and resolves what it names
// (false with p.error set), and a run that acts (kPassed, or kFailed after printing why).
struct Verb {
    std::string_view name;
    bool (*parse)(Parsing& p);
    int (*run)(Session& s, const Command& c);
};

}  // namespace engine::scenario
