// Whole text files for the tools: read one into a string, write one (making its folder).
#pragma once

#include <filesystem>
#include <string>

namespace tools {

struct TextFile {
    // False when the file cannot be opened.
    static bool Read(const std::filesystem::path& file, std::string& text);
    // False when the file cannot be written in full.
    static bool Write(const std::filesystem::path& file, const std::string& text);
};

}  // namespace tools
