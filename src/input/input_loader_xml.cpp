/*
 * Turns an XML bindings document into input configurations. Load and LoadSelective share
 * ReadDocument, which picks the source, parses it and checks its shape; ReadConfiguration and
 * ReadEntry then build the objects. Problems with the whole document throw, while a bad value in
 * one field is replaced and logged by EntryReader. The public Parse functions do the text
 * conversion for it without depending on the locale.
 */
#include "input/input_loader_xml.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/core/runtime.h"
#include "platform/devices/key_code.h"
#include "platform/xml/xml_document.h"

namespace {

// Highest joystick and axis numbers a raw axis name can carry ("joy_10_axis_27").
constexpr int kMaxJoystick = 10;
// Both limits are inclusive, as Whole compares with <=.
constexpr int kMaxAxis = 27;

// Returns a view into the caller's text, so that text has to outlive the result. Text made of
// nothing but whitespace comes back empty. The casts matter because isspace is undefined for
// negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string FailureText(const engine::XmlResult& result, const std::string& source) {
    return "Cannot read input configurations from " + source + ": " + result.error;
}

// A value the game can't use keeps its default, and the player hears about it: a
// binding that silently vanished is worse than a warning.
class EntryReader {
public:
    // Holds a reference and two views, not copies: the source text, the configuration name and the
    // entry name must outlive the reader.
    EntryReader(const std::string& source, std::string_view config, std::string_view entry)
        : source_(source), config_(config), entry_(entry) {}

    engine::KeyCode Key(std::string_view field, const std::string& text) const {
        const std::string_view trimmed = Trim(text);
        // An empty element is a deliberate "no key" and gives None without a warning; just unknown
        // names are reported.
        if (trimmed.empty()) return engine::KeyCode::None;
        if (auto key = engine::KeyCodeFromName(trimmed, true)) return *key;
        Warn(field, text, "not a key name", "None");
        return engine::KeyCode::None;
    }

    float Number(std::string_view field, const std::string& text, float fallback) const {
        const std::optional<float> value = InputLoaderXML::ParseNumber(text);
        // "1e99" does not fit a float, so ParseNumber returns nothing and the fallback is used
        // with a warning.
        if (value && std::isfinite(*value)) return *value;
        Warn(field, text, "not a finite number in range", std::to_string(fallback));
        return fallback;
    }

    bool Bool(std::string_view field, const std::string& text) const {
        if (auto value = InputLoaderXML::ParseBool(text)) return *value;
        Warn(field, text, "not true or false", "false");
        return false;
    }

    int Whole(std::string_view field, const std::string& text, int maximum) const {
        const std::optional<int> value = InputLoaderXML::ParseInteger(text);
        // With maximum 27, "27" is accepted, while "28" and "-1" parse as integers but fail the
        // range test and become 0.
        if (value && *value >= 0 && *value <= maximum) return *value;
        // The temporary string behind c_str() lives until the end of this statement, which covers
        // the call to Warn.
        Warn(field, text, ("not a whole number from 0 to " + std::to_string(maximum)).c_str(), "0");
        return 0;
    }

private:
    void Warn(std::string_view field, const std::string& text, const char* what, const std::string& used) const {
        engine::Runtime* runtime = engine::Runtime::Current();
        // Without a running runtime there is no log to write to; the replacement value is still
        // used.
        if (!runtime) return;
        // Long text is cut to its first 40 characters so that a damaged field can't flood the log.
        const std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
        runtime->log().Warning(source_ + ": binding '" + std::string(entry_) + "' of '" + std::string(config_) +
                               "': <" + std::string(field) + "> holds '" + shown + "', " + what + "; using " + used);
    }

    const std::string& source_;
    std::string_view config_;
    std::string_view entry_;
};

std::unique_ptr<AxisConfiguration> ReadEntry(engine::XmlElement element, const std::string& source,
                                             std::string_view config) {
    // Entries without a name attribute share this default name. Two of them in one configuration
    // collide in InputManager::Initialize, which indexes the first and warns about the second.
    auto e = std::make_unique<AxisConfiguration>(std::string(element.Attribute("name", "Unnamed Axis")));
    // The reader views e->name, so the name must not be changed while fields are being read.
    const EntryReader read(source, config, e->name);
    for (engine::XmlElement child : element.Children()) {
        const std::string_view field = child.localName();
        const std::string text = child.Text();
        // Fields may come in any order, and a repeated one overwrites the earlier value. An absent
        // element never reaches this chain and keeps what AxisConfiguration started with; the
        // fallbacks here replace unreadable numbers. Unknown element names are ignored.
        if (field == "description")
            e->description = text;
        else if (field == "positive")
            e->positive = read.Key(field, text);
        else if (field == "altPositive")
            e->altPositive = read.Key(field, text);
        else if (field == "negative")
            e->negative = read.Key(field, text);
        else if (field == "altNegative")
            e->altNegative = read.Key(field, text);
        else if (field == "deadZone")
            e->deadZone = read.Number(field, text, 0.0f);
        else if (field == "gravity")
            e->gravity = read.Number(field, text, 1.0f);
        else if (field == "sensitivity")
            e->sensitivity = read.Number(field, text, 1.0f);
        else if (field == "snap")
            e->snap = read.Bool(field, text);
        else if (field == "invert")
            e->invert = read.Bool(field, text);
        else if (field == "type")
            e->type = AxisConfiguration::StringToInputType(text);
        else if (field == "axis")
            e->axis = read.Whole(field, text, kMaxAxis);
        else if (field == "joystick")
            e->joystick = read.Whole(field, text, kMaxJoystick);
    }
    // The entry holds settings but has not been initialised; InputManager::Initialize does that
    // once the configuration is in its list.
    return e;
}

std::shared_ptr<InputConfiguration> ReadConfiguration(engine::XmlElement element, const std::string& source) {
    auto config = std::make_shared<InputConfiguration>(std::string(element.Attribute("name", "Unnamed Configuration")));
    for (engine::XmlElement child : element.Children("AxisConfiguration"))
        config->axes.push_back(ReadEntry(child, source, config->name));
    return config;
}

}  // namespace

// Stores the path without opening it, so a missing file shows up as an exception from Load or
// LoadSelective.
InputLoaderXML::InputLoaderXML(std::filesystem::path filename) : _filename(std::move(filename)) {}
// The stream is borrowed: it has to stay alive for as long as the loader is used.
InputLoaderXML::InputLoaderXML(std::istream& inputStream) : _inputStream(&inputStream) {}

// The loader takes ownership of the text, so the caller need not keep it.
InputLoaderXML InputLoaderXML::FromText(std::string text) {
    InputLoaderXML loader;
    loader._textReader = std::move(text);
    return loader;
}

namespace {

std::string SourceName(const std::filesystem::path& filename, std::istream* stream) {
    if (!filename.empty()) return "'" + filename.string() + "'";
    return stream ? "the stream" : "the text";
}

// A well-formed document that is not a bindings document (another program's XML, an
// emptied file) would silently leave the game without a single binding.
void CheckIsBindings(const engine::XmlDocument& doc, const std::string& source) {
    // Checking the root before its children lets the message name the element that was found.
    const engine::XmlElement root = doc.root();
    if (root.localName() != "Input")
        throw std::runtime_error("Cannot read input configurations from " + source + ": the root element is <" +
                                 std::string(root.name()) + ">, not <Input>");
    if (!root.FirstChild("InputConfiguration"))
        throw std::runtime_error("Cannot read input configurations from " + source +
                                 ": <Input> holds no <InputConfiguration>");
}

// Parses the loader's source; false when no source is set. Throws on failure.
bool ReadDocument(const std::filesystem::path& filename, std::istream* stream, const std::optional<std::string>& text,
                  engine::XmlDocument& doc) {
    const std::string source = SourceName(filename, stream);
    // The sources are tried in a fixed order: a non-empty filename, then the stream, then the
    // text.
    if (!filename.empty()) {
        const engine::XmlResult r = doc.LoadFile(filename);
        // A file that can't be opened reports the platform's message as it is; a parse failure
        // gets the source name in front.
        if (!r.opened) throw std::runtime_error(r.error);
        if (!r) throw std::runtime_error(FailureText(r, source));
    } else if (stream) {
        if (const engine::XmlResult r = doc.LoadStream(*stream); !r) throw std::runtime_error(FailureText(r, source));
    } else if (text) {
        if (const engine::XmlResult r = doc.LoadText(*text); !r) throw std::runtime_error(FailureText(r, source));
    } else {
        return false;
    }
    // Runs for all three kinds of source, before either caller reads a configuration.
    CheckIsBindings(doc, source);
    return true;
}

}  // namespace

std::optional<SaveLoadParameters> InputLoaderXML::Load() {
    SaveLoadParameters record;
    engine::XmlDocument doc;
    if (!ReadDocument(_filename, _inputStream, _textReader, doc)) return record;
    const engine::XmlElement root = doc.root();
    // These are names only. Whether such a configuration exists is settled later, when
    // InputManager::Initialize looks them up.
    record.playerOneDefault = root.Attribute("playerOneDefault");
    record.playerTwoDefault = root.Attribute("playerTwoDefault");
    record.playerThreeDefault = root.Attribute("playerThreeDefault");
    record.playerFourDefault = root.Attribute("playerFourDefault");
    const std::string source = SourceName(_filename, _inputStream);
    for (engine::XmlElement c : root.Children("InputConfiguration"))
        record.inputConfigurations.push_back(ReadConfiguration(c, source));
    return record;
}

std::shared_ptr<InputConfiguration> InputLoaderXML::LoadSelective(std::string_view inputConfigName) {
    if (inputConfigName.empty()) return nullptr;
    engine::XmlDocument doc;
    if (!ReadDocument(_filename, _inputStream, _textReader, doc)) return nullptr;
    // The whole document is parsed, but only the first match is built, so field warnings come from
    // that configuration alone.
    for (engine::XmlElement c : doc.root().Children("InputConfiguration"))
        if (c.Attribute("name") == inputConfigName) return ReadConfiguration(c, SourceName(_filename, _inputStream));
    return nullptr;
}

std::optional<float> InputLoaderXML::ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus, so one is dropped here: " +1.5 " is trimmed to
    // "+1.5", then read as 1.5. A second plus is refused on the next line.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    // Only what a number written by hand looks like: no "inf", "nan" or hex.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text has to be consumed. "1.5.2" passes the character test, but parsing stops at
    // the second point and the result is nullopt; "1,5" already failed on the comma.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> InputLoaderXML::ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "3.0" stops at the point and is refused rather than cut to 3; a number too large for int is
    // refused through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> InputLoaderXML::ParseBool(std::string_view text) {
    text = Trim(text);
    // Compares without regard to case by lowering the text alone, so word must be given in lower
    // case. The length test also keeps text[i] within bounds.
    auto is = [text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (is("true")) return true;
    if (is("false")) return false;
    // Other spellings such as "1" or "yes" are not accepted.
    return std::nullopt;
}
