#pragma once
// Reads input configurations from the game's XML bindings document. Missing fields keep
// their defaults; unreadable ones (not a number, NaN, infinite or out of range, an
// unknown key name) keep them too, with a warning to the running game's log naming the
// binding. A document that cannot be read at all, or is not a bindings document (its
// root is not <Input>, or it holds no <InputConfiguration>), throws std::runtime_error
// with the reason.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "input/i_input_loader.h"

class InputLoaderXML final : public IInputLoader {
public:
    explicit InputLoaderXML(std::filesystem::path filename);
    explicit InputLoaderXML(std::istream& inputStream);
    // A document held in memory.
    static InputLoaderXML FromText(std::string text);

    std::optional<SaveLoadParameters> Load() override;
    std::shared_ptr<InputConfiguration> LoadSelective(std::string_view inputConfigName) override;

    // The culture-neutral readers; nullopt for text that is not such a value.
    static std::optional<float> ParseNumber(std::string_view text);
    static std::optional<int> ParseInteger(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);

private:
    InputLoaderXML() = default;

    std::filesystem::path _filename;
    std::istream* _inputStream = nullptr;
    std::optional<std::string> _textReader;
};
