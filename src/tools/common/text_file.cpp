/*
 * Moves whole files between disk and strings in binary mode, so line endings pass through
 * unchanged.
 */
#include "tools/common/text_file.h"

#include <fstream>
#include <iterator>

namespace tools {

bool TextFile::Read(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool TextFile::Write(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a late write error still reaches the stream state tested
    // next.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace tools
