/*
 * Checks and evaluates the forms of `expect`. Word 0 is `expect` itself and word 1 selects the
 * form or, for a plain field, holds the object's path. A parse tests the word count before it
 * indexes the words, then resolves the comparison and any type or member onto the Command. The
 * matching run reads the live value and ends in Compared or Expectation, or in Failed when the
 * value cannot be reached. The log forms also share the session's log cursor, so their order in a
 * script matters.
 */
#include "platform/scene_io/scenario_expect_forms.h"

#include <string>
#include <string_view>

#include "platform/core/capture_sink.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/store/prefs_store.h"

namespace engine::scenario {

bool ParseExpectPrefs(Parsing& p) { return p.Needs(p.n() == 5, "expect prefs KEY OP VALUE") && p.OpAt(3); }
int RunExpectPrefs(Session& s, const Command& c) {
    const PrefsStore& prefs = s.runtime.prefs();
    const std::string& key = c.words[2].text;
    const Json& expected = c.words[4].value;
    Json actual;
    // The stored kind picks the getter. For a key not in the store the expected value's kind
    // stands in: `expect prefs coins == 0` then compares with what GetInt returns for the absent
    // key.
    switch (prefs.KindOf(key).value_or(expected.is_string()           ? PrefsStore::Kind::String
                                       : expected.is_number_integer() ? PrefsStore::Kind::Int
                                                                      : PrefsStore::Kind::Float)) {
        case PrefsStore::Kind::Int: actual = prefs.GetInt(key); break;
        case PrefsStore::Kind::Float: actual = prefs.GetFloat(key); break;
        case PrefsStore::Kind::String: actual = prefs.GetString(key); break;
    }
    return s.Compared(c, actual, expected);
}

bool ParseExpectPresence(Parsing& p) { return p.Needs(p.n() == 3, "expect exists|missing PATH"); }
int RunExpectPresence(Session& s, const Command& c) {
    GameObject* o = s.Find(c.words[2].text);
    // Comparing two booleans serves both words: with no object, `missing` gives false == false and
    // holds. The found path, or null, is what a failure prints as actual.
    return s.Expectation(c, (o != nullptr) == (c.words[1].text == "exists"), o ? Json(o->path()) : Json());
}

bool ParseExpectActive(Parsing& p) {
    // Requiring a JSON boolean here is what lets the run call get<bool>() without a type error.
    return p.Needs(p.n() == 4 && p.w()[3].value.is_boolean(), "expect active PATH true|false");
}
int RunExpectActive(Session& s, const Command& c) {
    GameObject* o = s.Find(c.words[2].text);
    // A missing object fails even when the script expects false.
    if (!o) return s.Failed(c, "no object \"" + c.words[2].text + "\"");
    return s.Expectation(c, o->activeSelf() == c.words[3].value.get<bool>(), o->activeSelf());
}

bool ParseExpectTimescale(Parsing& p) { return p.Needs(p.n() == 4, "expect timescale OP VALUE") && p.OpAt(2); }
int RunExpectTimescale(Session& s, const Command& c) {
    return s.Compared(c, s.runtime.time().timeScale(), c.words[3].value);
}

bool ParseExpectLog(Parsing& p) {
    const auto& w = p.w();
    // The run treats a level other than info and warning as error, so the words are restricted
    // here.
    return p.Needs(p.n() == 4 && (w[2].text == "info" || w[2].text == "warning" || w[2].text == "error"),
                   "expect log|nolog info|warning|error \"TEXT\"");
}
int RunExpectLog(Session& s, const Command& c) {
    const auto& w = c.words;
    const LogLevel level = w[2].text == "info"      ? LogLevel::Info
                           : w[2].text == "warning" ? LogLevel::Warning
                                                    : LogLevel::Error;
    const bool found = s.log.Contains(level, w[3].text, s.logCursor);
    if (w[1].text == "log") {
        // `log` moves the cursor to the end whether or not the text was found, so with 10 entries
        // the next check starts from 10. `nolog` leaves it alone, so several can examine the same
        // stretch. The search above has to come before this move.
        s.logCursor = s.log.entries().size();
        return s.Expectation(c, found, Json("no such line"));
    }
    return s.Expectation(c, !found, Json("the line was logged"));
}

bool ParseExpectStatic(Parsing& p) {
    // Set before Member runs, because Member refuses a field whose class-wide flag differs from
    // it.
    p.c.isStatic = true;
    return p.Needs(p.n() == 5, "expect static TYPE.FIELD OP VALUE") && p.Member(p.w()[2], true, 0) && p.OpAt(3);
}
// A class-wide field needs no object, hence the null target.
int RunExpectStatic(Session& s, const Command& c) { return s.Compared(c, c.field->get(nullptr), c.words[4].value); }

bool ParseExpectCall(Parsing& p) {
    const std::size_t n = p.n();
    // `static` takes the place of PATH, so TYPE.OPERATION stays at index 3 in both shapes. The
    // count is tested here because Needs has not run yet.
    p.c.isStatic = n > 2 && p.w()[2].text == "static";
    const std::size_t first = 4;  // arguments follow TYPE.OPERATION at index 3
    // The last two words are OP and VALUE. In `expect call Gun Weapon.Fire 1 2 == true` there are
    // 8 words, so the arity is 8 - 4 - 2 = 2 and the comparison is at index 6. Needs must come
    // first, or the unsigned subtraction could wrap.
    return p.Needs(n >= first + 2, "expect call [static] [PATH] TYPE.OPERATION [VALUE...] OP VALUE") &&
           p.Member(p.w()[first - 1], false, static_cast<int>(n - first - 2)) && p.OpAt(n - 2);
}
int RunExpectCall(Session& s, const Command& c) {
    void* target = nullptr;
    std::string why;
    // The target stays null for a static call; otherwise it is looked up and must be found.
    if (!c.isStatic && !(target = s.Self(c, c.words[2].text, why))) return s.Failed(c, why);
    Json result;
    if (!s.Invoke(c, target, 4, c.words.size() - 2, result, why)) return s.Failed(c, why);
    return s.Compared(c, result, c.words.back().value);
}

// TYPE.FIELD, TYPE.FIELD.x (one component of a vector: x, y, z or w) or TYPE.enabled (a
// component's own enabled flag, unless the type has a field of that name).
bool ParseExpectField(Parsing& p) {
    if (!p.Needs(p.n() == 5, "expect PATH TYPE.FIELD OP VALUE") || !p.OpAt(3)) return false;
    // A copy, so cutting off the vector part leaves the command's own words whole.
    ScenarioWord member = p.w()[2];
    const auto first = member.text.find('.');
    const auto last = member.text.rfind('.');
    // Two different dots mean a vector part: "Transform.position.y" gives part 1 and is cut to
    // "Transform.position" for Member.
    if (first != std::string::npos && last != first) {
        static constexpr std::string_view kParts = "xyzw";
        const std::string part = member.text.substr(last + 1);
        // The length test stops a longer suffix such as "xy" from matching by its first letter.
        const auto index = part.size() == 1 ? kParts.find(part[0]) : std::string_view::npos;
        if (index == std::string_view::npos)
            return p.Fail("\"" + part + "\" is not a component of a vector: x, y, z or w");
        p.c.part = static_cast<int>(index);
        member.text.resize(last);
    }
    if (p.c.part < 0 && first != std::string::npos && member.text.substr(first + 1) == "enabled") {
        std::string why;
        const TypeInfo* type = TypeRegistry::Instance().Find(member.text.substr(0, first), &why);
        // A type with its own `enabled` field, an unknown type or a non-component falls through to
        // Member, which resolves it or reports the error.
        if (type && type->kind == TypeKind::Component && !type->FindField("enabled")) {
            p.c.type = type;
            p.c.member = "enabled";
            p.c.enabledFlag = true;
            return true;
        }
    }
    return p.Member(member, true, 0);
}
int RunExpectField(Session& s, const Command& c) {
    const std::string& path = c.words[1].text;
    // Must return before the field code below, since the parse leaves c.field null for this form.
    if (c.enabledFlag) {
        GameObject* o = s.Find(path);
        if (!o) return s.Failed(c, "no object \"" + path + "\"");
        for (const auto& component : o->components())
            if (!component->isTransform() && c.type->selfOf(component.get()))
                return s.Compared(c, Json(component->enabled()), c.words[4].value);
        return s.Failed(c, "\"" + path + "\" has no " + c.type->name);
    }
    std::string why;
    void* target = s.Self(c, path, why);
    if (!target) return s.Failed(c, why);
    const Json value = c.field->get(target);
    if (c.part < 0) return s.Compared(c, value, c.words[4].value);
    // The array and size tests must precede the indexing. Asking for .z (part 2) of a two-element
    // value fails because 2 <= 2.
    if (!value.is_array() || static_cast<int>(value.size()) <= c.part || !value[c.part].is_number())
        return s.Failed(
            c, c.type->name + "." + c.member + " has no component " + "xyzw"[c.part] + ": it is " + value.dump());
    return s.Compared(c, value[c.part], c.words[4].value);
}

}  // namespace engine::scenario
