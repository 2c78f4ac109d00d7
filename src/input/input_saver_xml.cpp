/*
 * Turns the input configurations into an XML document and writes it to the one target its
 * constructor chose: a file, a stream or a string. Save builds the whole tree in memory first, so
 * the target is touched only once the document is complete. Floats pass through FormatNumber, and
 * key codes and input types are written as names, so the text depends neither on the locale nor on
 * enum numbers.
 */
#include "input/input_saver_xml.h"

#include <charconv>
#include <stdexcept>

#include "platform/xml/xml_document.h"

namespace {

void AddText(engine::XmlElement parent, std::string_view name, std::string_view text) {
    parent.AppendChild(name).SetText(text);
}

engine::XmlDocument BuildDocument(const SaveLoadParameters& p) {
    engine::XmlDocument doc;
    doc.AppendDeclaration();
    engine::XmlElement root = doc.AppendRoot("Input");
    root.SetAttribute("playerOneDefault", p.playerOneDefault);
    root.SetAttribute("playerTwoDefault", p.playerTwoDefault);
    root.SetAttribute("playerThreeDefault", p.playerThreeDefault);
    root.SetAttribute("playerFourDefault", p.playerFourDefault);
    for (const auto& config : p.inputConfigurations) {
        // A null entry writes nothing, so the document can hold fewer configurations than the
        // list.
        if (!config) continue;
        engine::XmlElement c = root.AppendChild("InputConfiguration");
        c.SetAttribute("name", config->name);
        for (const auto& e : config->axes) {
            engine::XmlElement a = c.AppendChild("AxisConfiguration");
            a.SetAttribute("name", e->name);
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

}  // namespace

InputSaverXML::InputSaverXML(std::filesystem::path filename) : _filename(std::move(filename)) {}
InputSaverXML::InputSaverXML(std::ostream& outputStream) : _outputStream(&outputStream) {}
InputSaverXML::InputSaverXML(std::string* output) : _output(output) {}

std::string InputSaverXML::FormatNumber(float value) {
    char buffer[32];
    // to_chars ignores the locale, so the decimal mark is a point everywhere. Precision 7 in
    // general format turns to an exponent for very small or large values: 1234567 stays as it is,
    // while 10000000 gives "1e+07". The longest result fits easily in 32 bytes.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    // In this output an 'e' can only be the exponent mark, so "1e-05" becomes "1E-05".
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

void InputSaverXML::Save(const SaveLoadParameters& parameters) {
    const engine::XmlDocument doc = BuildDocument(parameters);
    if (!_filename.empty()) {
        if (const engine::XmlResult r = doc.SaveFile(_filename); !r) throw std::runtime_error(r.error);
        return;
    }
    if (_outputStream) {
        if (!doc.SaveStream(*_outputStream)) throw std::runtime_error("Cannot write the input configuration stream");
        return;
    }
    // Earlier content stays, so saving twice to one buffer leaves two documents end to end.
    if (_output) _output->append(doc.ToText());
}
