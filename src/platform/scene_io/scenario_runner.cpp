#include "platform/scene_io/scenario_runner.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/core/capture_sink.h"
#include "platform/core/layers.h"
#include "platform/core/runtime.h"
#include "platform/devices/key_code.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {

struct Word {
    std::string text;
    bool quoted = false;
    Json value;  // the word read as a VALUE
};

enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Near, Contains };

bool ParseOp(std::string_view text, Op& op) {
    static const std::pair<std::string_view, Op> kOps[] = {
        {"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt},    {"<=", Op::Le},
        {">", Op::Gt},  {">=", Op::Ge}, {"~=", Op::Near}, {"contains", Op::Contains}};
    for (const auto& [name, value] : kOps)
        if (name == text) {
            op = value;
            return true;
        }
    return false;
}

bool JsonEqual(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number())
        return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!JsonEqual(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (const auto& [k, v] : a.items())
            if (!b.contains(k) || !JsonEqual(v, b[k])) return false;
        return true;
    }
    return a == b;
}

bool JsonNear(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= 1e-4;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!JsonNear(a[i], b[i])) return false;
        return true;
    }
    return JsonEqual(a, b);
}

// Whether `actual OP expected` holds; `why` explains a comparison that cannot be made.
bool Compare(const Json& actual, Op op, const Json& expected, std::string& why) {
    switch (op) {
        case Op::Eq: return JsonEqual(actual, expected);
        case Op::Ne: return !JsonEqual(actual, expected);
        case Op::Near: return JsonNear(actual, expected);
        case Op::Contains: {
            const std::string needle = expected.is_string() ? expected.get<std::string>() : expected.dump();
            return actual.dump().find(needle) != std::string::npos;
        }
        default: break;
    }
    if (!actual.is_number() || !expected.is_number()) {
        why = "ordering needs two numbers";
        return false;
    }
    const double a = actual.get<double>(), b = expected.get<double>();
    switch (op) {
        case Op::Lt: return a < b;
        case Op::Le: return a <= b;
        case Op::Gt: return a > b;
        case Op::Ge: return a >= b;
        default: return false;
    }
}

Json ReadValueWord(const std::string& text, bool quoted, bool& ok) {
    ok = true;
    if (quoted) return Json(text);
    if (!text.empty() && (text.front() == '[' || text.front() == '{')) {
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded()) ok = false;
        return j;
    }
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || j.is_string()) return Json(text);
    return j;
}

bool SplitWords(std::string_view line, std::vector<Word>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        Word w;
        if (c == '"') {
            std::size_t j = i + 1;
            bool escaped = false;
            for (; j < line.size(); ++j) {
                if (escaped)
                    escaped = false;
                else if (line[j] == '\\')
                    escaped = true;
                else if (line[j] == '"')
                    break;
            }
            if (j >= line.size()) {
                error = "a quoted word has no closing quote";
                return false;
            }
            Json s = Json::parse(line.substr(i, j - i + 1), nullptr, false);
            if (s.is_discarded()) {
                error = "a quoted word is not a valid JSON string";
                return false;
            }
            w.text = s.get<std::string>();
            w.quoted = true;
            i = j + 1;
        } else if (c == '[' || c == '{') {
            int depth = 0;
            bool inString = false, escaped = false;
            std::size_t j = i;
            for (; j < line.size(); ++j) {
                const char d = line[j];
                if (inString) {
                    if (escaped)
                        escaped = false;
                    else if (d == '\\')
                        escaped = true;
                    else if (d == '"')
                        inString = false;
                    continue;
                }
                if (d == '"')
                    inString = true;
                else if (d == '[' || d == '{')
                    ++depth;
                else if (d == ']' || d == '}') {
                    if (--depth == 0) break;
                }
            }
            if (j >= line.size()) {
                error = "a bracket is not closed";
                return false;
            }
            w.text = std::string(line.substr(i, j - i + 1));
            i = j + 1;
        } else {
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
            w.text = std::string(line.substr(i, j - i));
            i = j;
        }
        bool ok = true;
        w.value = ReadValueWord(w.text, w.quoted, ok);
        if (!ok) {
            error = "\"" + w.text + "\" is not valid JSON";
            return false;
        }
        words.push_back(std::move(w));
    }
    return true;
}

bool ParseNumber(const std::string& text, double& out) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_number()) return false;
    out = j.get<double>();
    return true;
}

}  // namespace

struct ScenarioRunner::Capture {
    std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
};

struct ScenarioRunner::Command {
    std::string file;
    int line = 0;
    std::string text;
    std::vector<Word> words;
    // Resolved while parsing.
    const TypeInfo* type = nullptr;
    const FieldInfo* field = nullptr;
    std::string member;  // field or operation name
    Op op = Op::Eq;
    bool isStatic = false;
};

ScenarioRunner::ScenarioRunner(Runtime& runtime, std::ostream& out)
    : runtime_(runtime), out_(out), capture_(std::make_shared<Capture>()) {
    runtime_.log().AddSink(capture_->sink);
}

ScenarioRunner::~ScenarioRunner() { runtime_.log().RemoveSink(capture_->sink.get()); }

int ScenarioRunner::RunFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out_ << file.string() << ": cannot be opened\n";
        return kUnparsable;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return RunText(buffer.str(), file.string());
}

int ScenarioRunner::RunText(std::string_view text, const std::string& fileName) {
    std::vector<Command> commands;
    if (int status = Parse(text, fileName, commands); status != kPassed) return status;
    if (!runtime_.activeScene() || runtime_.activeScene()->buildIndex() >= 0) runtime_.LoadEmptyScene("Scenario");
    logCursor_ = capture_->sink->entries().size();
    for (const Command& c : commands)
        if (int status = Execute(c); status != kPassed) return status;
    return kPassed;
}

// --- parsing ----------------------------------------------------------------------------------

int ScenarioRunner::Parse(std::string_view text, const std::string& fileName, std::vector<Command>& out) {
    int lineNumber = 0;
    std::size_t start = 0;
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
        std::string error;
        auto fail = [&](const std::string& why) {
            out_ << fileName << ":" << lineNumber << ": cannot parse: " << why << "\n  " << c.text << "\n";
            return kUnparsable;
        };
        if (!SplitWords(line, c.words, error)) return fail(error);
        if (c.words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const auto& w = c.words;
        const std::string& verb = w[0].text;
        const std::size_t n = w.size();

        // TYPE.MEMBER: the type must be registered and the member must exist.
        auto member = [&](const Word& word, bool wantField, int arity) -> bool {
            const auto dot = word.text.rfind('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == word.text.size()) {
                error =
                    "expected TYPE." + std::string(wantField ? "FIELD" : "OPERATION") + ", got \"" + word.text + "\"";
                return false;
            }
            std::string why;
            c.type = TypeRegistry::Instance().Find(word.text.substr(0, dot), &why);
            if (!c.type) {
                error = why;
                return false;
            }
            c.member = word.text.substr(dot + 1);
            if (wantField) {
                c.field = c.type->FindField(c.member);
                if (!c.field) {
                    error = c.type->name + " has no field \"" + c.member + "\"";
                    return false;
                }
                if (c.isStatic != c.field->isStatic) {
                    error = "\"" + c.member + "\" of " + c.type->name +
                            (c.field->isStatic ? " is class-wide: use static" : " is not class-wide");
                    return false;
                }
            } else if (c.type->FindOperations(c.member, arity).empty()) {
                error = c.type->name + " has no operation \"" + c.member + "\" taking " + std::to_string(arity) +
                        (arity == 1 ? " argument" : " arguments");
                return false;
            }
            return true;
        };
        auto needs = [&](bool ok, const char* shape) {
            if (!ok) error = std::string("expected: ") + shape;
            return ok;
        };
        auto number = [&](const Word& word, const char* what) {
            double d;
            if (!ParseNumber(word.text, d)) {
                error = std::string(what) + " must be a number, got \"" + word.text + "\"";
                return false;
            }
            return true;
        };
        auto opAt = [&](std::size_t index) {
            if (!ParseOp(w[index].text, c.op)) {
                error = "\"" + w[index].text + "\" is not one of == != < <= > >= ~= contains";
                return false;
            }
            return true;
        };

        bool ok = true;
        if (verb == "scene") {
            ok = needs(n == 2, "scene NAME|INDEX");
        } else if (verb == "object") {
            ok = needs(n >= 2, "object PATH [tag T] [layer L] [at X Y Z] [inactive]");
            for (std::size_t i = 2; ok && i < n;) {
                const std::string& k = w[i].text;
                if ((k == "tag" || k == "layer") && i + 1 < n) {
                    if (k == "layer" && Layers::NameToLayer(w[i + 1].text) < 0) {
                        ok = number(w[i + 1], "layer");
                        if (ok && !(w[i + 1].value.is_number_integer() && w[i + 1].value.get<int>() >= 0 &&
                                    w[i + 1].value.get<int>() < Layers::kCount)) {
                            error = "layer must be a layer name or a number 0 to 31";
                            ok = false;
                        }
                    }
                    i += 2;
                } else if (k == "at" && i + 3 < n) {
                    ok = number(w[i + 1], "x") && number(w[i + 2], "y") && number(w[i + 3], "z");
                    i += 4;
                } else if (k == "inactive") {
                    ++i;
                } else {
                    ok = needs(false, "object PATH [tag T] [layer L] [at X Y Z] [inactive]");
                }
            }
        } else if (verb == "add") {
            ok = needs(n == 3, "add PATH TYPE");
            if (ok) {
                std::string why;
                c.type = TypeRegistry::Instance().Find(w[2].text, &why);
                if (!c.type)
                    ok = needs(false, ("a registered type; " + why).c_str());
                else if (!c.type->createComponent) {
                    error = c.type->name + " is not a component that can be added";
                    ok = false;
                }
            }
        } else if (verb == "spawn") {
            ok = needs(n == 3 || (n == 7 && w[3].text == "at"), "spawn TEMPLATE PATH [at X Y Z]");
            if (ok && n == 7) ok = number(w[4], "x") && number(w[5], "y") && number(w[6], "z");
        } else if (verb == "set") {
            c.isStatic = n > 1 && w[1].text == "static";
            if (c.isStatic)
                ok = needs(n == 4, "set static TYPE.FIELD VALUE") && member(w[2], true, 0);
            else
                ok = needs(n == 4, "set PATH TYPE.FIELD VALUE") && member(w[2], true, 0);
            if (ok && c.field->readOnly) {
                error = "\"" + c.member + "\" of " + c.type->name + " is read-only";
                ok = false;
            }
        } else if (verb == "call") {
            c.isStatic = n > 1 && w[1].text == "static";
            if (c.isStatic)
                ok = needs(n >= 3, "call static TYPE.OPERATION [VALUE...]") &&
                     member(w[2], false, static_cast<int>(n - 3));
            else
                ok = needs(n >= 3, "call PATH TYPE.OPERATION [VALUE...]") &&
                     member(w[2], false, static_cast<int>(n - 3));
        } else if (verb == "active") {
            ok = needs(n == 3 && w[2].value.is_boolean(), "active PATH true|false");
        } else if (verb == "destroy") {
            ok = needs(n == 2, "destroy PATH");
        } else if (verb == "dt" || verb == "timescale" || verb == "frames" || verb == "seconds") {
            ok = needs(n == 2, (verb + " NUMBER").c_str()) && number(w[1], verb.c_str());
            if (ok && verb == "frames" && !(w[1].value.is_number_integer() && w[1].value.get<long long>() >= 0)) {
                error = "frames must be a whole number, 0 or more";
                ok = false;
            }
            if (ok && verb == "dt" && !(w[1].value.get<double>() > 0)) {
                error = "dt must be above 0";
                ok = false;
            }
        } else if (verb == "key") {
            ok = needs(n == 3 && (w[1].text == "down" || w[1].text == "up"), "key down|up KEYNAME");
            if (ok && !KeyCodeFromName(w[2].text)) {
                error = "\"" + w[2].text + "\" is not a key name";
                ok = false;
            }
        } else if (verb == "axis") {
            ok = needs(n == 3, "axis RAWNAME VALUE") && number(w[2], "the axis value");
        } else if (verb == "prefs") {
            if (n >= 2 && w[1].text == "set") {
                ok = needs(n == 5 && (w[3].text == "int" || w[3].text == "float" || w[3].text == "string"),
                           "prefs set KEY int|float|string VALUE");
                if (ok && w[3].text != "string") ok = number(w[4], "the value");
                if (ok && w[3].text == "int" && !w[4].value.is_number_integer()) {
                    error = "an int value must be a whole number";
                    ok = false;
                }
            } else if (n >= 2 && w[1].text == "delete") {
                ok = needs(n == 3, "prefs delete KEY");
            } else {
                ok = needs(n == 2 && w[1].text == "clear", "prefs set|delete|clear ...");
            }
        } else if (verb == "template") {
            ok = needs(n == 3, "template NAME PATH");
        } else if (verb == "print") {
            ok = needs(n == 3, "print PATH TYPE.FIELD") && member(w[2], true, 0);
        } else if (verb == "expect") {
            const std::string sub = n > 1 ? w[1].text : "";
            if (sub == "prefs")
                ok = needs(n == 5, "expect prefs KEY OP VALUE") && opAt(3);
            else if (sub == "exists" || sub == "missing")
                ok = needs(n == 3, "expect exists|missing PATH");
            else if (sub == "active")
                ok = needs(n == 4 && w[3].value.is_boolean(), "expect active PATH true|false");
            else if (sub == "timescale")
                ok = needs(n == 4, "expect timescale OP VALUE") && opAt(2);
            else if (sub == "log" || sub == "nolog") {
                ok = needs(n == 4 && (w[2].text == "info" || w[2].text == "warning" || w[2].text == "error"),
                           "expect log|nolog info|warning|error \"TEXT\"");
            } else if (sub == "static") {
                c.isStatic = true;
                ok = needs(n == 5, "expect static TYPE.FIELD OP VALUE") && member(w[2], true, 0) && opAt(3);
            } else if (sub == "call") {
                c.isStatic = n > 2 && w[2].text == "static";
                const std::size_t first = 4;  // arguments follow TYPE.OPERATION at index 3
                ok = needs(n >= first + 2, "expect call [static] [PATH] TYPE.OPERATION [VALUE...] OP VALUE") &&
                     member(w[first - 1], false, static_cast<int>(n - first - 2)) && opAt(n - 2);
            } else {
                ok = needs(n == 5, "expect PATH TYPE.FIELD OP VALUE") && member(w[2], true, 0) && opAt(3);
            }
        } else {
            error = "unknown command \"" + verb + "\"";
            ok = false;
        }
        if (!ok) return fail(error);
        out.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return kPassed;
}

// --- running ------------------------------------------------------------------------------------

int ScenarioRunner::Execute(const Command& c) {
    const auto& w = c.words;
    const std::string& verb = w[0].text;
    auto failed = [&](const std::string& why) {
        out_ << c.file << ":" << c.line << ": " << why << "\n  " << c.text << "\n";
        return kFailed;
    };
    auto expectation = [&](bool held, const Json& actual, const std::string& why = {}) {
        if (held) return kPassed;
        out_ << c.file << ":" << c.line << ": expectation failed: " << c.text << "\n  actual: " << actual.dump()
             << (why.empty() ? "" : "  (" + why + ")") << "\n";
        return kFailed;
    };
    auto find = [&](const std::string& path) -> GameObject* {
        if (path.rfind("@tag:", 0) == 0) return runtime_.FindWithTag(path.substr(5));
        return runtime_.FindByPath(path);
    };
    auto self = [&](const std::string& path, std::string& why) -> void* {
        GameObject* o = find(path);
        if (!o) {
            why = "no object \"" + path + "\"";
            return nullptr;
        }
        void* s = c.type->findOn ? c.type->findOn(*o) : nullptr;
        if (!s) why = "\"" + path + "\" has no " + c.type->name;
        return s;
    };
    auto invoke = [&](void* target, std::size_t firstArg, std::size_t endArg, Json& result, std::string& why) {
        Json args = Json::array();
        for (std::size_t i = firstArg; i < endArg; ++i) args.push_back(w[i].value);
        LoadContext context(runtime_);
        std::string lastError;
        for (const OperationInfo* op : c.type->FindOperations(c.member, static_cast<int>(args.size()))) {
            try {
                result = op->invoke(target, args, context);
                return true;
            } catch (const FieldError& e) {
                lastError = e.what();
            }
        }
        why = "cannot call " + c.type->name + "." + c.member + ": expected " + lastError;
        return false;
    };
    auto step = [&](long long frames) {
        for (long long i = 0; i < frames; ++i) runtime_.Step(dt_);
    };

    std::string why;
    // "A/B/C": C goes under the existing A/B.
    auto placeUnder = [&](const std::string& path, Transform*& parent, std::string& name) {
        const auto slash = path.rfind('/');
        name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (slash == std::string::npos) return true;
        GameObject* p = runtime_.FindByPath(path.substr(0, slash));
        if (!p) {
            why = "no parent object \"" + path.substr(0, slash) + "\"";
            return false;
        }
        parent = &p->transform();
        return true;
    };
    if (verb == "scene") {
        const bool byIndex = w[1].value.is_number_integer();
        const bool ok = byIndex ? runtime_.LoadScene(w[1].value.get<int>()) : runtime_.LoadScene(w[1].text);
        if (!ok) return failed("no scene \"" + w[1].text + "\" in the build list");
        step(1);
        const bool arrived =
            byIndex ? runtime_.activeSceneIndex() == w[1].value.get<int>() : runtime_.activeSceneName() == w[1].text;
        if (!arrived) return failed("scene \"" + w[1].text + "\" did not load (see the log)");
        return kPassed;
    }
    if (verb == "object") {
        Transform* parent = nullptr;
        std::string name;
        if (!placeUnder(w[1].text, parent, name)) return failed(why);
        runtime_.HoldActivation();
        GameObject* o = runtime_.CreateObject(name, parent);
        for (std::size_t i = 2; i < w.size();) {
            if (w[i].text == "tag")
                o->SetTag(w[i + 1].text), i += 2;
            else if (w[i].text == "layer") {
                const int named = Layers::NameToLayer(w[i + 1].text);
                o->SetLayer(named >= 0 ? named : w[i + 1].value.get<int>());
                i += 2;
            } else if (w[i].text == "at") {
                o->transform().SetPosition(
                    {w[i + 1].value.get<float>(), w[i + 2].value.get<float>(), w[i + 3].value.get<float>()});
                i += 4;
            } else {
                o->SetActive(false);
                ++i;
            }
        }
        runtime_.ReleaseActivation();
        return kPassed;
    }
    if (verb == "add") {
        GameObject* o = find(w[1].text);
        if (!o) return failed("no object \"" + w[1].text + "\"");
        o->AddComponent(c.type->createComponent());
        return kPassed;
    }
    if (verb == "spawn") {
        GameObject* source = runtime_.FindTemplate(w[1].text);
        if (!source) return failed("no template \"" + w[1].text + "\"");
        Transform* parent = nullptr;
        std::string name;
        if (!placeUnder(w[2].text, parent, name)) return failed(why);
        Vector3 at = source->transform().localPosition();
        if (w.size() == 7) at = {w[4].value.get<float>(), w[5].value.get<float>(), w[6].value.get<float>()};
        runtime_.HoldActivation();
        GameObject* copy = runtime_.Instantiate(*source, parent);
        copy->SetName(name);
        copy->transform().SetPosition(at);
        runtime_.ReleaseActivation();
        return kPassed;
    }
    if (verb == "set") {
        void* target = nullptr;
        if (!c.isStatic && !(target = self(w[1].text, why))) return failed(why);
        LoadContext context(runtime_);
        const Json& value = w[3].value;
        try {
            c.field->set(target, value, context);
        } catch (const FieldError& e) {
            return failed("cannot set " + c.type->name + "." + c.member + ": expected " + e.what() + ", got " +
                          DescribeJson(value));
        }
        return kPassed;
    }
    if (verb == "call") {
        void* target = nullptr;
        if (!c.isStatic && !(target = self(w[1].text, why))) return failed(why);
        Json result;
        if (!invoke(target, 3, w.size(), result, why)) return failed(why);
        return kPassed;
    }
    if (verb == "active") {
        GameObject* o = find(w[1].text);
        if (!o) return failed("no object \"" + w[1].text + "\"");
        o->SetActive(w[2].value.get<bool>());
        return kPassed;
    }
    if (verb == "destroy") {
        GameObject* o = find(w[1].text);
        if (!o) return failed("no object \"" + w[1].text + "\"");
        runtime_.Destroy(o);
        return kPassed;
    }
    if (verb == "dt") {
        dt_ = w[1].value.get<float>();
        return kPassed;
    }
    if (verb == "timescale") {
        runtime_.time().SetTimeScale(w[1].value.get<float>());
        return kPassed;
    }
    if (verb == "frames") {
        step(w[1].value.get<long long>());
        return kPassed;
    }
    if (verb == "seconds") {
        const double seconds = w[1].value.get<double>();
        step(static_cast<long long>(std::ceil(seconds / dt_ - 1e-6)));
        return kPassed;
    }
    if (verb == "key") {
        runtime_.touch().QueueKey(*KeyCodeFromName(w[2].text), w[1].text == "down");
        return kPassed;
    }
    if (verb == "axis") {
        const float v = w[2].value.get<float>();
        runtime_.touch().QueueAxis(w[1].text, v, v);
        return kPassed;
    }
    if (verb == "prefs") {
        PrefsStore& prefs = runtime_.prefs();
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
    if (verb == "template") {
        GameObject* o = find(w[2].text);
        if (!o) return failed("no object \"" + w[2].text + "\"");
        runtime_.AddTemplate(w[1].text, *o);
        return kPassed;
    }
    if (verb == "print") {
        void* target = self(w[1].text, why);
        if (!target) return failed(why);
        out_ << c.file << ":" << c.line << ": " << w[1].text << " " << w[2].text << " = " << c.field->get(target).dump()
             << "\n";
        return kPassed;
    }

    // expect ...
    const std::string& sub = w[1].text;
    if (sub == "prefs") {
        const PrefsStore& prefs = runtime_.prefs();
        const std::string& key = w[2].text;
        const Json& expected = w[4].value;
        Json actual;
        switch (prefs.KindOf(key).value_or(expected.is_string()           ? PrefsStore::Kind::String
                                           : expected.is_number_integer() ? PrefsStore::Kind::Int
                                                                          : PrefsStore::Kind::Float)) {
            case PrefsStore::Kind::Int: actual = prefs.GetInt(key); break;
            case PrefsStore::Kind::Float: actual = prefs.GetFloat(key); break;
            case PrefsStore::Kind::String: actual = prefs.GetString(key); break;
        }
        return expectation(Compare(actual, c.op, expected, why), actual, why);
    }
    if (sub == "exists" || sub == "missing") {
        GameObject* o = find(w[2].text);
        return expectation((o != nullptr) == (sub == "exists"), o ? Json(o->path()) : Json());
    }
    if (sub == "active") {
        GameObject* o = find(w[2].text);
        if (!o) return failed("no object \"" + w[2].text + "\"");
        return expectation(o->activeSelf() == w[3].value.get<bool>(), o->activeSelf());
    }
    if (sub == "timescale") {
        const Json actual = runtime_.time().timeScale();
        return expectation(Compare(actual, c.op, w[3].value, why), actual, why);
    }
    if (sub == "log" || sub == "nolog") {
        const LogLevel level = w[2].text == "info"      ? LogLevel::Info
                               : w[2].text == "warning" ? LogLevel::Warning
                                                        : LogLevel::Error;
        const bool found = capture_->sink->Contains(level, w[3].text, logCursor_);
        if (sub == "log") {
            logCursor_ = capture_->sink->entries().size();
            return expectation(found, Json("no such line"));
        }
        return expectation(!found, Json("the line was logged"));
    }
    if (sub == "static") {
        const Json actual = c.field->get(nullptr);
        return expectation(Compare(actual, c.op, w[4].value, why), actual, why);
    }
    if (sub == "call") {
        void* target = nullptr;
        if (!c.isStatic && !(target = self(w[2].text, why))) return failed(why);
        Json result;
        if (!invoke(target, 4, w.size() - 2, result, why)) return failed(why);
        return expectation(Compare(result, c.op, w.back().value, why), result, why);
    }
    void* target = self(w[1].text, why);
    if (!target) return failed(why);
    const Json actual = c.field->get(target);
    return expectation(Compare(actual, c.op, w[4].value, why), actual, why);
}

}  // namespace engine
