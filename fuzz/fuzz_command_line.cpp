// Bytes as the game's command line: NUL-separated arguments, parsed with a fixed
// environment, and the help and error texts built from the result.

#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"cryptshot"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv;
    for (const auto& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);
    const char* envp[] = {"HOME=/tmp/fuzz-home", "XDG_DATA_HOME=/tmp/fuzz-xdg", nullptr};
    const CommandLineResult result = ParseCommandLine(static_cast<int>(words.size()), argv.data(), envp);
    if (!result.ok()) CommandLineErrorText(result.error);
    return 0;
}
