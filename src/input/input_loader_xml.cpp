#include "input/input_loader_xml.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <istream>
#include <stdexcept>

#include <pugixml.hpp>

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view LocalName(const char* name) {
    std::string_view n(name);
    const auto colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

void AppendText(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
        else if (child.type() == pugi::node_element) AppendText(child, out);
    }
}

std::string Text(pugi::xml_node node) {
    std::string out;
    AppendText(node, out);
    return out;
}

std::string FailureText(const pugi::xml_parse_result& result, const std::string& source) {
    return "Cannot read input configurations from " + source + ": " + result.description() + " at offset " +
           std::to_string(result.offset);
}

std::unique_ptr<AxisConfiguration> ReadEntry(pugi::xml_node element) {
    pugi::xml_attribute nameAttr = element.attribute("name");
    auto e = std::make_unique<AxisConfiguration>(nameAttr ? std::string(nameAttr.value()) : std::string("Unnamed Axis"));
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view field = LocalName(child.name());
        const std::string text = Text(child);
        if (field == "description") e->description = text;
        else if (field == "positive") e->positive = AxisConfiguration::StringToKey(text);
        else if (field == "altPositive") e->altPositive = AxisConfiguration::StringToKey(text);
        else if (field == "negative") e->negative = AxisConfiguration::StringToKey(text);
        else if (field == "altNegative") e->altNegative = AxisConfiguration::StringToKey(text);
        else if (field == "deadZone") e->deadZone = InputLoaderXML::ParseNumber(text).value_or(0.0f);
        else if (field == "gravity") e->gravity = InputLoaderXML::ParseNumber(text).value_or(1.0f);
        else if (field == "sensitivity") e->sensitivity = InputLoaderXML::ParseNumber(text).value_or(1.0f);
        else if (field == "snap") e->snap = InputLoaderXML::ParseBool(text).value_or(false);
        else if (field == "invert") e->invert = InputLoaderXML::ParseBool(text).value_or(false);
        else if (field == "type") e->type = AxisConfiguration::StringToInputType(text);
        else if (field == "axis") e->axis = InputLoaderXML::ParseInteger(text).value_or(0);
        else if (field == "joystick") e->joystick = InputLoaderXML::ParseInteger(text).value_or(0);
    }
    return e;
}

std::shared_ptr<InputConfiguration> ReadConfiguration(pugi::xml_node element) {
    pugi::xml_attribute nameAttr = element.attribute("name");
    auto config = std::make_shared<InputConfiguration>(nameAttr ? std::string(nameAttr.value())
                                                                : std::string("Unnamed Configuration"));
    for (pugi::xml_node child : element.children("AxisConfiguration")) config->axes.push_back(ReadEntry(child));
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
                  pugi::xml_document& doc) {
    constexpr unsigned kParse = pugi::parse_default | pugi::parse_declaration;
    if (!filename.empty()) {
        std::ifstream file(filename, std::ios::binary);
        if (!file) throw std::runtime_error("Cannot open '" + filename.string() + "': " + std::strerror(errno));
        const pugi::xml_parse_result r = doc.load(file, kParse, pugi::encoding_auto);
        if (!r) throw std::runtime_error(FailureText(r, "'" + filename.string() + "'"));
        return true;
    }
    if (stream) {
        const pugi::xml_parse_result r = doc.load(*stream, kParse, pugi::encoding_auto);
        if (!r) throw std::runtime_error(FailureText(r, "the stream"));
        return true;
    }
    if (text) {
        const pugi::xml_parse_result r = doc.load_buffer(text->data(), text->size(), kParse, pugi::encoding_utf8);
        if (!r) throw std::runtime_error(FailureText(r, "the text"));
        return true;
    }
    return false;
}

}  // namespace

std::optional<SaveLoadParameters> InputLoaderXML::Load() {
    SaveLoadParameters record;
    pugi::xml_document doc;
    if (!ReadDocument(_filename, _inputStream, _textReader, doc)) return record;
    pugi::xml_node root = doc.document_element();
    record.playerOneDefault = root.attribute("playerOneDefault").value();
    record.playerTwoDefault = root.attribute("playerTwoDefault").value();
    record.playerThreeDefault = root.attribute("playerThreeDefault").value();
    record.playerFourDefault = root.attribute("playerFourDefault").value();
    for (pugi::xml_node c : root.children("InputConfiguration")) record.inputConfigurations.push_back(ReadConfiguration(c));
    return record;
}

std::shared_ptr<InputConfiguration> InputLoaderXML::LoadSelective(std::string_view inputConfigName) {
    if (inputConfigName.empty()) return nullptr;
    pugi::xml_document doc;
    if (!ReadDocument(_filename, _inputStream, _textReader, doc)) return nullptr;
    for (pugi::xml_node c : doc.document_element().children("InputConfiguration"))
        if (c.attribute("name").value() == inputConfigName) return ReadConfiguration(c);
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
