// The command line every content generator shares:
//
//   NAME TABLE CONTENT_DIR           writes the generated files under CONTENT_DIR
//   NAME --check TABLE CONTENT_DIR   compares them with the files there; exit 1 on a difference
//
// A generator only turns its table into files; reading the table file, writing, comparing and
// the exit codes (2 usage, 1 failure or difference, 0 done) are here.
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace tools {

// What a generator made of its table: files relative to the content folder, and the
// summary printed after writing ("18 guns and Grave Machete").
struct Generated {
    struct File {
        std::filesystem::path path;
        std::string text;
    };
    std::vector<File> files;
    std::string summary;
};

struct Generator {
    // Reads the table from `in` (named `source` in errors) into `out`; false with the error.
    using Generate =
        std::function<bool(std::istream& in, const std::string& source, Generated& out, std::string& error)>;

    const char* name;
    Generate generate;

    int Main(int argc, char** argv) const;
};

}  // namespace tools
