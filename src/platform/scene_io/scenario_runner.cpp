/*
 * Runs a text script against a Runtime: RunText turns the whole text into Commands, then carries
 * them out in order and stops at the first status that is not kPassed. A verb is a pair of
 * functions, found by the line's first word, or by its second for `expect`. The parse half checks
 * word counts, number types and ranges and may store a resolved type or member in the Command. The
 * run half relies on those checks and reads the words without repeating them, so the two must
 * change together. What depends on the live game, such as whether an object exists, is left to the
 * run half.
 */
#include "platform/scene_io/scenario_runner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "platform/core/capture_sink.h"
#include "platform/core/layers.h"
#include "platform/core/runtime.h"
#include "platform/devices/key_code.h"
#include "platform/devices/touch.h"
#include "platform/files/regular_file.h"
#include "platform/scene_io/scenario_asset_verb.h"
#include "platform/scene_io/scenario_clock_verbs.h"
#include "platform/scene_io/scenario_command.h"
#include "platform/scene_io/scenario_expect_forms.h"
#include "platform/scene_io/scenario_verbs.h"
#include "platform/scene_io/type_registry.h"

namespace engine::scenario {

namespace {

constexpr int kPassed = ScenarioRunner::kPassed;

// How long one command may run the game: well past any real script, and every count
// below stays exact in the types that carry it.
constexpr long long kMaxFrames = 10'000'000;
// At the default 1/60 s frame this is about 6,000,000 frames, within kMaxFrames; shorter frames
// can still exceed that, so RunSeconds checks the count again.
constexpr double kMaxSeconds = 100'000;

// --- the world: scenes, objects, components ----------------------------------------------

bool ParseScene(Parsing& p) {
    if (!p.Needs(p.n() == 2, "scene NAME|INDEX")) return false;
    const Json& target = p.w()[1].value;
    // A number that is not an int, such as 1.5, is refused here, because RunScene reads it with
    // get<int>. A word that is not a number is taken as a scene name.
    if (target.is_number() && !FitsInt(target)) return p.Fail("a scene index must be a whole number an int holds");
    return true;
}
int RunScene(Session& s, const Command& c) {
    const ScenarioWord& target = c.words[1];
    const bool byIndex = target.value.is_number_integer();
    const bool ok = byIndex ? s.runtime.LoadScene(target.value.get<int>()) : s.runtime.LoadScene(target.text);
    if (!ok) return s.Failed(c, "no scene \"" + target.text + "\" in the build list");
    // One frame runs before the active scene is compared with the request, so a load that was
    // accepted but did not arrive fails this command and not some later one.
    s.Step(1);
    const bool arrived =
        byIndex ? s.runtime.activeSceneIndex() == target.value.get<int>() : s.runtime.activeSceneName() == target.text;
    if (!arrived) return s.Failed(c, "scene \"" + target.text + "\" did not load (see the log)");
    return kPassed;
}

constexpr std::string_view kObjectShape = "object PATH [tag T] [layer L] [at X Y Z] [inactive]";
bool ParseObject(Parsing& p) {
    const auto& w = p.w();
    const std::size_t n = p.n();
    bool ok = p.Needs(n >= 2, kObjectShape);
    // Each option moves i by its own width: tag and layer by 2, at by 4, inactive by 1. For
    // `object A tag T at 1 2 3` there are 8 words and i goes 2, 4, 8. RunObject walks the words
    // the same way, so a new option must be added to both loops.
    for (std::size_t i = 2; ok && i < n;) {
        const std::string& k = w[i].text;
        if ((k == "tag" || k == "layer") && i + 1 < n) {
            // A name wins over a number: only a word that is no layer name has to be a whole
            // number in range.
            if (k == "layer" && Layers::NameToLayer(w[i + 1].text) < 0) {
                ok = p.Number(w[i + 1], "layer");
                if (ok && !(FitsInt(w[i + 1].value) && w[i + 1].value.get<int>() >= 0 &&
                            w[i + 1].value.get<int>() < Layers::kCount))
                    ok = p.Fail("layer must be a layer name or a number 0 to 31");
            }
            i += 2;
        } else if (k == "at" && i + 3 < n) {
            ok = p.Number(w[i + 1], "x") && p.Number(w[i + 2], "y") && p.Number(w[i + 3], "z");
            i += 4;
        } else if (k == "inactive") {
            ++i;
        } else {
            ok = p.Needs(false, kObjectShape);
        }
    }
    return ok;
}
int RunObject(Session& s, const Command& c) {
    const auto& w = c.words;
    Transform* parent = nullptr;
    std::string name, why;
    if (!s.PlaceUnder(w[1].text, parent, name, why)) return s.Failed(c, why);
    // Held until every option is applied, so the tag, layer, position and inactive state are set
    // before activation is released. The failing return comes before the hold, which keeps hold
    // and release paired.
    s.runtime.HoldActivation();
    GameObject* o = s.runtime.CreateObject(name, parent);
    for (std::size_t i = 2; i < w.size();) {
        if (w[i].text == "tag") {
            o->SetTag(w[i + 1].text);
            i += 2;
        } else if (w[i].text == "layer") {
            const int named = Layers::NameToLayer(w[i + 1].text);
            // The number is read only when the name lookup fails, which is the case ParseObject
            // has range-checked.
            o->SetLayer(named >= 0 ? named : w[i + 1].value.get<int>());
            i += 2;
        } else if (w[i].text == "at") {
            o->transform().SetPosition(
                {w[i + 1].value.get<float>(), w[i + 2].value.get<float>(), w[i + 3].value.get<float>()});
            i += 4;
        } else {
            // Only `inactive` can get here, since ParseObject refuses any other word.
            o->SetActive(false);
            ++i;
        }
    }
    s.runtime.ReleaseActivation();
    return kPassed;
}

bool ParseAdd(Parsing& p) {
    if (!p.Needs(p.n() == 3, "add PATH TYPE")) return false;
    std::string why;
    // The type is looked up while parsing and kept in the Command, so a misspelled type stops the
    // script before its first command runs, and RunAdd needs no lookup.
    p.c.type = TypeRegistry::Instance().Find(p.w()[2].text, &why);
    if (!p.c.type) return p.Needs(false, "a registered type; " + why);
    // A type without a createComponent function is registered but cannot be made by name; RunAdd
    // calls that function unchecked.
    if (!p.c.type->createComponent) return p.Fail(p.c.type->name + " is not a component that can be added");
    return true;
}
int RunAdd(Session& s, const Command& c) {
    GameObject* o = s.Find(c.words[1].text);
    if (!o) return s.Failed(c, "no object \"" + c.words[1].text + "\"");
    o->AddComponent(c.type->createComponent());
    return kPassed;
}

bool ParseSpawn(Parsing& p) {
    const auto& w = p.w();
    const std::size_t n = p.n();
    // With three words there is no position; with seven, word 3 must be `at` and words 4 to 6 are
    // the coordinates. The length is tested first, so w[3] is read only when it exists.
    if (!p.Needs(n == 3 || (n == 7 && w[3].text == "at"), "spawn TEMPLATE PATH [at X Y Z]")) return false;
    return n != 7 || (p.Number(w[4], "x") && p.Number(w[5], "y") && p.Number(w[6], "z"));
}
int RunSpawn(Session& s, const Command& c) {
    const auto& w = c.words;
    GameObject* source = s.runtime.FindTemplate(w[1].text);
    if (!source) return s.Failed(c, "no template \"" + w[1].text + "\"");
    Transform* parent = nullptr;
    std::string name, why;
    if (!s.PlaceUnder(w[2].text, parent, name, why)) return s.Failed(c, why);
    // Used when the script gives no `at`: the position then comes from the template itself.
    Vector3 at = source->transform().localPosition();
    if (w.size() == 7) at = {w[4].value.get<float>(), w[5].value.get<float>(), w[6].value.get<float>()};
    // The copy gets its own name and position while activation is held, so it is not released
    // under the template's name or at the wrong place.
    s.runtime.HoldActivation();
    GameObject* copy = s.runtime.Instantiate(*source, parent);
    copy->SetName(name);
    copy->transform().SetPosition(at);
    s.runtime.ReleaseActivation();
    return kPassed;
}

bool ParseSet(Parsing& p) {
    // The literal word `static` stands where the object path would be, so both forms have four
    // words and the member is word 2 in each.
    p.c.isStatic = p.n() > 1 && p.w()[1].text == "static";
    if (!p.Needs(p.n() == 4, p.c.isStatic ? "set static TYPE.FIELD VALUE" : "set PATH TYPE.FIELD VALUE") ||
        !p.Member(p.w()[2], true, 0))
        return false;
    // Member has filled in c.field by now. Refusing a read-only field here leaves RunSet only
    // errors that come from the value or the object.
    if (p.c.field->readOnly) return p.Fail("\"" + p.c.member + "\" of " + p.c.type->name + " is read-only");
    return true;
}
int RunSet(Session& s, const Command& c) {
    void* target = nullptr;
    std::string why;
    // The object is looked up when the command runs, as earlier commands may have created it. For
    // a static field the target stays null.
    if (!c.isStatic && !(target = s.Self(c, c.words[1].text, why))) return s.Failed(c, why);
    LoadContext context(s.runtime);
    const Json& value = c.words[3].value;
    try {
        // The setter reports a value it cannot take by throwing FieldError. It is caught here so
        // that a bad value fails the command with a message, and e.path() adds the place inside
        // the value.
        c.field->set(target, value, context);
    } catch (const FieldError& e) {
        return s.Failed(c,
                        "cannot set " + c.type->name + "." + c.member + e.path() + ": " + DescribeFieldError(e, value));
    }
    return kPassed;
}

bool ParseCall(Parsing& p) {
    p.c.isStatic = p.n() > 1 && p.w()[1].text == "static";
    // Words after the first three are arguments: `call P T.Op 1 2` has five words, so Member is
    // asked for an operation taking 5 - 3 = 2.
    return p.Needs(p.n() >= 3,
                   p.c.isStatic ? "call static TYPE.OPERATION [VALUE...]" : "call PATH TYPE.OPERATION [VALUE...]") &&
           p.Member(p.w()[2], false, static_cast<int>(p.n() - 3));
}
int RunCall(Session& s, const Command& c) {
    void* target = nullptr;
    std::string why;
    if (!c.isStatic && !(target = s.Self(c, c.words[1].text, why))) return s.Failed(c, why);
    Json result;
    // Arguments are the words from index 3 up to the word count. The result is dropped, so here a
    // call fails only when Invoke does.
    if (!s.Invoke(c, target, 3, c.words.size(), result, why)) return s.Failed(c, why);
    return kPassed;
}

// The word must read as a JSON boolean, because RunActive takes it with get<bool>.
bool ParseActive(Parsing& p) { return p.Needs(p.n() == 3 && p.w()[2].value.is_boolean(), "active PATH true|false"); }
int RunActive(Session& s, const Command& c) {
    GameObject* o = s.Find(c.words[1].text);
    if (!o) return s.Failed(c, "no object \"" + c.words[1].text + "\"");
    o->SetActive(c.words[2].value.get<bool>());
    return kPassed;
}

bool ParseDestroy(Parsing& p) { return p.Needs(p.n() == 2, "destroy PATH"); }
int RunDestroy(Session& s, const Command& c) {
    GameObject* o = s.Find(c.words[1].text);
    if (!o) return s.Failed(c, "no object \"" + c.words[1].text + "\"");
    s.runtime.Destroy(o);
    return kPassed;
}

bool ParseTemplate(Parsing& p) { return p.Needs(p.n() == 3, "template NAME PATH"); }
int RunTemplate(Session& s, const Command& c) {
    GameObject* o = s.Find(c.words[2].text);
    if (!o) return s.Failed(c, "no object \"" + c.words[2].text + "\"");
    s.runtime.AddTemplate(c.words[1].text, *o);
    return kPassed;
}

bool ParsePrint(Parsing& p) { return p.Needs(p.n() == 3, "print PATH TYPE.FIELD") && p.Member(p.w()[2], true, 0); }
int RunPrint(Session& s, const Command& c) {
    std::string why;
    void* target = s.Self(c, c.words[1].text, why);
    if (!target) return s.Failed(c, why);
    // The value is written as JSON, with the script's file and line in front so that each print
    // can be traced to its command.
    s.out << c.file << ":" << c.line << ": " << c.words[1].text << " " << c.words[2].text << " = "
          << c.field->get(target).dump() << "\n";
    return kPassed;
}

// --- time ---------------------------------------------------------------------------------

// VERB NUMBER
bool ParseOneNumber(Parsing& p) {
    // The verb's own word goes into the usage text and the error, which lets dt, timescale, frames
    // and seconds share this check.
    const std::string& verb = p.w()[0].text;
    return p.Needs(p.n() == 2, verb + " NUMBER") && p.Number(p.w()[1], verb);
}

bool ParseDt(Parsing& p) {
    if (!ParseOneNumber(p)) return false;
    const double dt = p.w()[1].value.get<double>();
    // Compared as the float it becomes: a recorded 0.0001 s frame prints as 9.99999975e-05.
    const auto frame = static_cast<float>(dt);
    // The range is tested in the positive and then negated, so a value that compares false with
    // everything, a NaN, is refused as well.
    if (!(frame >= static_cast<float>(ScenarioRunner::kMinFrameTime) &&
          frame <= static_cast<float>(ScenarioRunner::kMaxFrameTime)))
        return p.Fail("dt must be from 0.0001 to 10 seconds");
    return true;
}
int RunDt(Session& s, const Command& c) {
    // Later `seconds` commands divide by this value, so where `dt` stands in the script matters.
    s.dt = c.words[1].value.get<float>();
    return kPassed;
}

int RunTimescale(Session& s, const Command& c) {
    s.runtime.time().SetTimeScale(c.words[1].value.get<float>());
    return kPassed;
}

bool ParseFrames(Parsing& p) {
    if (!ParseOneNumber(p)) return false;
    const Json& count = p.w()[1].value;
    // The JSON library keeps whole numbers as signed or unsigned, so both kinds are accepted, the
    // signed one only from 0 up. A value written as 10.0 is a floating-point number and is
    // refused.
    if (!(count.is_number_unsigned() || (count.is_number_integer() && count.get<long long>() >= 0)))
        return p.Fail("frames must be a whole number, 0 or more");
    // Compared as unsigned, so a count too large for long long is refused here and cannot turn
    // negative in RunFrames.
    if (count.get<unsigned long long>() > static_cast<unsigned long long>(kMaxFrames))
        return p.Fail("frames must be at most 10000000");
    return true;
}

bool ParseSeconds(Parsing& p) {
    if (!ParseOneNumber(p)) return false;
    const double seconds = p.w()[1].value.get<double>();
    if (!(seconds >= 0 && seconds <= kMaxSeconds)) return p.Fail("seconds must be from 0 to 100000");
    return true;
}
int RunFrames(Session& s, const Command& c) {
    s.Step(c.words[1].value.get<long long>());
    return kPassed;
}

int RunSeconds(Session& s, const Command& c) {
    const double seconds = c.words[1].value.get<double>();
    // Part of a frame counts as a whole one: 0.105 s at 0.01 s runs 11 frames. The small
    // subtraction absorbs float rounding: 0.01 as a float is slightly under 0.01, so 0.1 s divides
    // to about 10.0000002, which would round up to 11 frames and now gives 10.
    const double frames = std::ceil(seconds / s.dt - 1e-6);
    // This can only be checked when the command runs, since it depends on the dt in force. With dt
    // at 0.0001, 100000 seconds would be 1,000,000,000 frames.
    if (!(frames <= static_cast<double>(kMaxFrames)))
        return s.Failed(c, "that is more than 10000000 frames of " + std::to_string(s.dt) + " s");
    // For 0 seconds the ceiling above is zero, so no frame is run.
    s.Step(static_cast<long long>(std::max(frames, 0.0)));
    return kPassed;
}

// --- input and the store ------------------------------------------------------------------

bool ParseKey(Parsing& p) {
    const auto& w = p.w();
    if (!p.Needs(p.n() == 3 && (w[1].text == "down" || w[1].text == "up"), "key down|up KEYNAME")) return false;
    // The name is proved good here, which is what lets RunKey dereference the lookup without a
    // test.
    if (!KeyCodeFromName(w[2].text)) return p.Fail("\"" + w[2].text + "\" is not a key name");
    return true;
}
int RunKey(Session& s, const Command& c) {
    s.runtime.devices().QueueKey(*KeyCodeFromName(c.words[2].text), c.words[1].text == "down");
    return kPassed;
}

bool ParseAxis(Parsing& p) { return p.Needs(p.n() == 3, "axis RAWNAME VALUE") && p.Number(p.w()[2], "the axis value"); }
int RunAxis(Session& s, const Command& c) {
    const float v = c.words[2].value.get<float>();
    // The script gives one number, and it is passed for both value arguments.
    s.runtime.devices().QueueAxis(c.words[1].text, v, v);
    return kPassed;
}

// Matches exact lower-case words only. The empty result is how ParseTouch detects a bad phase;
// RunTouch dereferences it unchecked because of that test.
std::optional<TouchPhase> TouchPhaseFromName(std::string_view name) {
    if (name == "began") return TouchPhase::Began;
    if (name == "moved") return TouchPhase::Moved;
    if (name == "stationary") return TouchPhase::Stationary;
    if (name == "ended") return TouchPhase::Ended;
    if (name == "canceled") return TouchPhase::Canceled;
    return std::nullopt;
}

bool ParsePointer(Parsing& p) {
    return p.Needs(p.n() == 3, "pointer X Y") && p.Number(p.w()[1], "x") && p.Number(p.w()[2], "y");
}
int RunPointer(Session& s, const Command& c) {
    s.runtime.devices().QueuePointer({c.words[1].value.get<float>(), c.words[2].value.get<float>()});
    return kPassed;
}

bool ParseTouch(Parsing& p) {
    const auto& w = p.w();
    const std::size_t n = p.n();
    // The word count is tested first, so w[1] and w[2] are read only when they exist. Five words
    // leave the movement out; seven add DX and DY.
    if (!p.Needs((n == 5 || n == 7) && w[1].value.is_number_integer() && TouchPhaseFromName(w[2].text),
                 "touch FINGER began|moved|stationary|ended|canceled X Y [DX DY]"))
        return false;
    return p.Number(w[3], "x") && p.Number(w[4], "y") && (n == 5 || (p.Number(w[5], "dx") && p.Number(w[6], "dy")));
}
int RunTouch(Session& s, const Command& c) {
    const auto& w = c.words;
    Touch t;
    t.fingerId = w[1].value.get<int>();
    t.phase = *TouchPhaseFromName(w[2].text);
    t.position = {w[3].value.get<float>(), w[4].value.get<float>()};
    // Without DX and DY the movement keeps the value a new Touch starts with.
    if (w.size() == 7) t.deltaPosition = {w[5].value.get<float>(), w[6].value.get<float>()};
    s.runtime.devices().QueueTouch(t);
    return kPassed;
}

bool ParsePrefs(Parsing& p) {
    const auto& w = p.w();
    const std::size_t n = p.n();
    if (n >= 2 && w[1].text == "set") {
        if (!p.Needs(n == 5 && (w[3].text == "int" || w[3].text == "float" || w[3].text == "string"),
                     "prefs set KEY int|float|string VALUE"))
            return false;
        if (w[3].text != "string" && !p.Number(w[4], "the value")) return false;
        // 3.5 stops at this check, while 2147483648 is whole but fails the next one, because
        // RunPrefs stores the value through get<int>.
        if (w[3].text == "int" && !w[4].value.is_number_integer()) return p.Fail("an int value must be a whole number");
        if (w[3].text == "int" && !FitsInt(w[4].value))
            return p.Fail("an int value must be from -2147483648 to 2147483647");
        return true;
    }
    if (n >= 2 && w[1].text == "delete") return p.Needs(n == 3, "prefs delete KEY");
    // Reached by a bare `prefs` and by any other second word, so `clear` is the only word accepted
    // here.
    return p.Needs(n == 2 && w[1].text == "clear", "prefs set|delete|clear ...");
}
int RunPrefs(Session& s, const Command& c) {
    const auto& w = c.words;
    PrefsStore& prefs = s.runtime.prefs();
    // The last branch stores the word's text and not its JSON value, so `prefs set K string 12`
    // stores the two characters 12. ParsePrefs admits no fourth type, so that branch is only for
    // strings.
    if (w[1].text == "clear")
        prefs.DeleteAll();
    else if (w[1].text == "delete")
        prefs.DeleteKey(w[2].text);
    else if (w[3].text == "int")
        prefs.SetInt(w[2].text, w[4].value.get<int>());
    else if (w[3].text == "float")
        prefs.SetFloat(w[2].text, w[4].value.get<float>());
    else
        prefs.SetString(w[2].text, w[4].text);
    return kPassed;
}

// Every verb of the language. A new verb is a parse and a run function above and one
// line here; docs/scripting.md lists it for script writers.
constexpr Verb kVerbs[] = {
    {"scene", ParseScene, RunScene},
    {"object", ParseObject, RunObject},
    {"add", ParseAdd, RunAdd},
    {"spawn", ParseSpawn, RunSpawn},
    {"set", ParseSet, RunSet},
    {"call", ParseCall, RunCall},
    {"active", ParseActive, RunActive},
    {"destroy", ParseDestroy, RunDestroy},
    {"dt", ParseDt, RunDt},
    {"timescale", ParseOneNumber, RunTimescale},
    {"frames", ParseFrames, RunFrames},
    {"seconds", ParseSeconds, RunSeconds},
    {"key", ParseKey, RunKey},
    {"axis", ParseAxis, RunAxis},
    {"pointer", ParsePointer, RunPointer},
    {"touch", ParseTouch, RunTouch},
    {"prefs", ParsePrefs, RunPrefs},
    {"template", ParseTemplate, RunTemplate},
    {"print", ParsePrint, RunPrint},
    {"clock", ParseClock, RunClock},
    {"asset", ParseAsset, RunAsset},
};

// The forms of `expect`, by its second word; a new one is one line here.
constexpr Verb kExpectForms[] = {
    {"prefs", ParseExpectPrefs, RunExpectPrefs},
    {"exists", ParseExpectPresence, RunExpectPresence},
    {"missing", ParseExpectPresence, RunExpectPresence},
    {"active", ParseExpectActive, RunExpectActive},
    {"timescale", ParseExpectTimescale, RunExpectTimescale},
    {"log", ParseExpectLog, RunExpectLog},
    {"nolog", ParseExpectLog, RunExpectLog},
    {"static", ParseExpectStatic, RunExpectStatic},
    {"call", ParseExpectCall, RunExpectCall},
    {"clock", ParseExpectClock, RunExpectClock},
};
// Used when the word after `expect` names no form. Form words are matched first, so `expect log`
// always means the log form, even if an object has that name.
constexpr Verb kExpectField = {"expect", ParseExpectField, RunExpectField};

// The array size is deduced from the table, so a new row is searched with no count to update. The
// result points into a table that lives as long as the program, so a Command can keep it.
template <std::size_t N>
const Verb* FindVerb(const Verb (&table)[N], std::string_view name) {
    for (const Verb& v : table)
        if (v.name == name) return &v;
    return nullptr;
}

// The verb of a split line, or null when there is none. The tables above come first,
// then the verbs that higher folders added (scenario_verbs.h).
const Verb* Resolve(const std::vector<ScenarioWord>& words) {
    // Needs at least one word; Parse skips empty lines before calling. Null can only come back for
    // a first word other than `expect`.
    if (words[0].text != "expect") {
        const Verb* verb = FindVerb(kVerbs, words[0].text);
        return verb ? verb : FindAddedVerb(words[0].text);
    }
    if (words.size() > 1) {
        if (const Verb* form = FindVerb(kExpectForms, words[1].text)) return form;
        if (const Verb* form = FindAddedExpectForm(words[1].text)) return form;
    }
    return &kExpectField;
}

}  // namespace

}  // namespace engine::scenario

namespace engine {

using scenario::Command;

// Defined here so that the header does not need the type of the log sink.
struct ScenarioRunner::Capture {
    std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
};

ScenarioRunner::ScenarioRunner(Runtime& runtime, std::ostream& out)
    : runtime_(runtime), out_(out), capture_(std::make_shared<Capture>()) {
    // The sink stays attached for the runner's whole life, so it also gathers what is logged
    // between scripts; RunText moves the cursor past that.
    runtime_.log().AddSink(capture_->sink);
}

// The log is reached through the runtime reference, so the Runtime must outlive the runner.
ScenarioRunner::~ScenarioRunner() { runtime_.log().RemoveSink(capture_->sink.get()); }

int ScenarioRunner::RunFile(const std::filesystem::path& file) {
    std::string text, reason;
    // A file that cannot be read gives the same status as a script that does not parse: in both
    // cases nothing has run.
    if (!ReadRegularFile(file, kMaxDataFileBytes, text, reason)) {
        out_ << file.string() << ": cannot be read: " << reason << "\n";
        return kUnparsable;
    }
    // Editors on some systems start a UTF-8 file with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return RunText(text, file.string());
}

int ScenarioRunner::RunText(std::string_view text, const std::string& fileName) {
    std::vector<Command> commands;
    if (int status = Parse(text, fileName, commands); status != kPassed) return status;
    // With no scene, or one from the build list (index 0 or more), the script starts in an empty
    // scene. A scene with a negative index is kept with its objects, so one script can carry on
    // from another.
    if (!runtime_.activeScene() || runtime_.activeScene()->buildIndex() >= 0) runtime_.LoadEmptyScene("Scenario");
    // Set after the scene change, so the cursor starts beyond what that load and everything
    // earlier logged.
    logCursor_ = capture_->sink->entries().size();
    scenario::Session session{runtime_, out_, dt_, logCursor_, *capture_->sink};
    for (const Command& c : commands)
        if (int status = c.verb->run(session, c); status != kPassed) return status;
    return kPassed;
}

int ScenarioRunner::Parse(std::string_view text, const std::string& fileName, std::vector<Command>& out) {
    int lineNumber = 0;
    std::size_t start = 0;
    // The test is <= so that the end of the text still counts as a line. For "dt 1\n", of size 5,
    // the first line ends at 4 and start becomes 5; the second is empty, ends at 5 and leaves
    // through the break.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        Command c;
        c.file = fileName;
        c.line = lineNumber;
        c.text = std::string(line);
        while (!c.text.empty() && (c.text.back() == '\r' || c.text.back() == ' ')) c.text.pop_back();
        // Parsing works on c itself, so what a verb's parse function stores ends up in the
        // command. The move into `out` must therefore come after that call.
        scenario::Parsing parsing{c, {}};
        auto fail = [&](const std::string& why) {
            out_ << fileName << ":" << lineNumber << ": cannot parse: " << why << "\n  " << c.text << "\n";
            return kUnparsable;
        };
        if (!SplitScenarioWords(line, c.words, parsing.error)) return fail(parsing.error);
        // A blank line or one holding only a comment has no words. The end test is repeated here
        // because `continue` skips the one at the bottom of the loop.
        if (c.words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        c.verb = scenario::Resolve(c.words);
        if (!c.verb) return fail("unknown command \"" + c.words[0].text + "\"");
        if (!c.verb->parse(parsing)) return fail(parsing.error);
        out.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return kPassed;
}

}  // namespace engine
