#include "input/input_saver_xml.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

namespace {

void AddText(pugi::xml_node parent, const char* name, std::string_view text) {
    pugi::xml_node element = parent.append_child(name);
    if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

pugi::xml_document BuildDocument(const SaveLoadParameters& p) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node root = doc.append_child("Input");
    root.append_attribute("playerOneDefault") = p.playerOneDefault.c_str();
    root.append_attribute("playerTwoDefault") = p.playerTwoDefault.c_str();
    root.append_attribute("playerThreeDefault") = p.playerThreeDefault.c_str();
    root.append_attribute("playerFourDefault") = p.playerFourDefault.c_str();
    for (const auto& config : p.inputConfigurations) {
        if (!config) continue;
        pugi::xml_node c = root.append_child("InputConfiguration");
        c.append_attribute("name") = config->name.c_str();
        for (const auto& e : config->axes) {
            pugi::xml_node a = c.append_child("AxisConfiguration");
            a.append_attribute("name") = e->name.c_str();
            AddText(a, "description", e->description);
            AddText(a, "positive", engine::KeyCodeName(e->positive));
            AddText(a, "altPositive", engine::KeyCodeName(e->altPositive));
            AddText(a, "negative", engine::KeyCodeName(e->negative));
            AddText(a, "altNegative", engine::KeyCodeName(e->altNegative));
            AddText(a, "deadZone", InputSaverXML::FormatNumber(e->deadZone));
            AddText(a, "gravity", InputSaverXML::FormatNumber(e->gravity));
            AddText(a, "sensitivity", InputSaverXML::FormatNumber(e->sensitivity));
            AddText(a, "snap", e->snap ? "true" : "false");
            AddText(a, "invert", e->invert ? "true" : "false");
            AddText(a, "type", InputTypeName(e->type));
            AddText(a, "axis", std::to_string(e->axis));
            AddText(a, "joystick", std::to_string(e->joystick));
        }
    }
    return doc;
}

constexpr unsigned kFormat = pugi::format_indent | pugi::format_write_bom;

}  // namespace

InputSaverXML::InputSaverXML(std::filesystem::path filename) : _filename(std::move(filename)) {}
InputSaverXML::InputSaverXML(std::ostream& outputStream) : _outputStream(&outputStream) {}
InputSaverXML::InputSaverXML(std::string* output) : _output(output) {}

std::string InputSaverXML::FormatNumber(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

void InputSaverXML::Save(const SaveLoadParameters& parameters) {
    const pugi::xml_document doc = BuildDocument(parameters);
    if (!_filename.empty()) {
        std::ofstream file(_filename, std::ios::binary | std::ios::trunc);
        if (!file) throw std::runtime_error("Cannot open '" + _filename.string() + "' for writing: " + std::strerror(errno));
        doc.save(file, "  ", kFormat, pugi::encoding_utf8);
        file.flush();
        if (!file) throw std::runtime_error("Cannot write '" + _filename.string() + "': " + std::strerror(errno));
        return;
    }
    if (_outputStream) {
        doc.save(*_outputStream, "  ", kFormat, pugi::encoding_utf8);
        if (!*_outputStream) throw std::runtime_error("Cannot write the input configuration stream");
        return;
    }
    if (_output) {
        // Text has no byte-order mark: that belongs to the bytes of a file or stream.
        std::ostringstream text;
        doc.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
        _output->append(text.str());
    }
}
