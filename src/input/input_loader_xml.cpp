#include "input/input_loader_xml.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "platform/xml/xml_document.h"

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string FailureText(const engine::XmlResult& result, const std::string& source) {
    return "Cannot read input configurations from " + source + ": " + result.error;
}

std::unique_ptr<AxisConfiguration> ReadEntry(engine::XmlElement element) {
    auto e = std::make_unique<AxisConfiguration>(std::string(element.Attribute("name", "Unnamed Axis")));
    for (engine::XmlElement child : element.Children()) {
        const std::string_view field = child.localName();
        const std::string text = child.Text();
        if (field == "description")
            e->description = text;
        else if (field == "positive")
            e->positive = AxisConfiguration::StringToKey(text);
        else if (field == "altPositive")
            e->altPositive = AxisConfiguration::StringToKey(text);
        else if (field == "negative")
            e->negative = AxisConfiguration::StringToKey(text);
        else if (field == "altNegative")
            e->altNegative = AxisConfiguration::StringToKey(text);
        else if (field == "deadZone")
            e->deadZone = InputLoaderXML::ParseNumber(text).value_or(0.0f);
        else if (field == "gravity")
            e->gravity = InputLoaderXML::ParseNumber(text).value_or(1.0f);
        else if (field == "sensitivity")
            e->sensitivity = InputLoaderXML::ParseNumber(text).value_or(1.0f);
        else if (field == "snap")
            e->snap = InputLoaderXML::ParseBool(text).value_or(false);
        else if (field == "invert")
            e->invert = InputLoaderXML::ParseBool(text).value_or(false);
        else if (field == "type")
            e->type = AxisConfiguration::StringToInputType(text);
        else if (field == "axis")
            e->axis = InputLoaderXML::ParseInteger(text).value_or(0);
        else if (field == "joystick")
            e->joystick = InputLoaderXML::ParseInteger(text).value_or(0);
    }
    return e;
}

std::shared_ptr<InputConfiguration> ReadConfiguration(engine::XmlElement element) {
    auto config = std::make_shared<InputConfiguration>(std::string(element.Attribute("name", "Unnamed Configuration")));
    for (engine::XmlElement child : element.Children("AxisConfiguration")) config->axes.push_back(ReadEntry(child));
    return config;
}

}  // namespace

InputLoaderXML::InputLoaderXML(std::filesystem::path filename) : _filename(std::move(filename)) {}
InputLoaderXML::InputLoaderXML(std::istream& inputStream) : _inputStream(&inputStream) {}

InputLoaderXML InputLoaderXML::FromText(std::string text) {
    InputLoaderXML loader;
    loader._textReader = std::move(text);
    return loader;
}

namespace {

// Parses the loader's source; false when no source is set. Throws on failure.
bool ReadDocument(const std::filesystem::path& filename, std::istream* stream, const std::optional<std::string>& text,
                  engine::XmlDocument& doc) {
    if (!filename.empty()) {
        const engine::XmlResult r = doc.LoadFile(filename);
        if (!r.opened) throw std::runtime_error(r.error);
        if (!r) throw std::runtime_error(FailureText(r, "'" + filename.string() + "'"));
        return true;
    }
    if (stream) {
        if (const engine::XmlResult r = doc.LoadStream(*stream); !r)
            throw std::runtime_error(FailureText(r, "the stream"));
        return true;
    }
    if (text) {
        if (const engine::XmlResult r = doc.LoadText(*text); !r) throw std::runtime_error(FailureText(r, "the text"));
        return true;
    }
    return false;
}

}  // namespace

std::optional<SaveLoadParameters> InputLoaderXML::Load() {
    SaveLoadParameters record;
    engine::XmlDocument doc;
    if (!ReadDocument(_filename, _inputStream, _textReader, doc)) return record;
    const engine::XmlElement root = doc.root();
    record.playerOneDefault = root.Attribute("playerOneDefault");
    record.playerTwoDefault = root.Attribute("playerTwoDefault");
    record.playerThreeDefault = root.Attribute("playerThreeDefault");
    record.playerFourDefault = root.Attribute("playerFourDefault");
    for (engine::XmlElement c : root.Children("InputConfiguration"))
        record.inputConfigurations.push_back(ReadConfiguration(c));
    return record;
}

std::shared_ptr<InputConfiguration> InputLoaderXML::LoadSelective(std::string_view inputConfigName) {
    if (inputConfigName.empty()) return nullptr;
    engine::XmlDocument doc;
    if (!ReadDocument(_filename, _inputStream, _textReader, doc)) return nullptr;
    for (engine::XmlElement c : doc.root().Children("InputConfiguration"))
        if (c.Attribute("name") == inputConfigName) return ReadConfiguration(c);
    return nullptr;
}

std::optional<float> InputLoaderXML::ParseNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    // Only what a number written by hand looks like: no "inf", "nan" or hex.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> InputLoaderXML::ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> InputLoaderXML::ParseBool(std::string_view text) {
    text = Trim(text);
    auto is = [text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}
