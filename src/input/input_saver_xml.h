#pragma once
// Writes the whole set of input configurations as the game's XML bindings document.

#include <filesystem>
#include <iosfwd>
#include <string>

#include "input/i_input_saver.h"

class InputSaverXML final : public IInputSaver {
public:
    // The file is created or overwritten.
    explicit InputSaverXML(std::filesystem::path filename);
    // The document's bytes go to the stream.
    explicit InputSaverXML(std::ostream& outputStream);
    // The document's text is appended to the buffer.
    explicit InputSaverXML(std::string* output);

    // Throws std::runtime_error when the target cannot be written.
    void Save(const SaveLoadParameters& parameters) override;

    // Culture-neutral, up to 7 significant digits: "0.1", "1", "0.3333333", "1E-05".
    static std::string FormatNumber(float value);

private:
    std::filesystem::path _filename;
    std::ostream* _outputStream = nullptr;
    std::string* _output = nullptr;
};
