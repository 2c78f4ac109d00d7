// The command line every content generator shares:
//
//   NAME TABLE CONTENT_DIR           writes the generated files under CONTENT_DIR
//   NAME --check TABLE CONTENT_DIR   compares them with the files there; exit 1 on a difference
//
// A generator only turns its table into files and checks; reading the table file, running the
// checks, writing, comparing and the exit codes (2 usage, 1 failure or difference, 0 done)
// are here.
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace tools {

// What a generator made of its table: files relative to the content folder, the checks of
// committed files it does not write but must agree with, and the summary printed after
// writing ("18 guns and Grave Machete").
struct Generated {
    struct File {
        std::filesystem::path path;
        std::string text;
    };
    // Run on the text of `path` (relative to the content folder) in both modes, before
    // anything is written; false with the error, which names what disagrees.
    struct Check {
        std::filesystem::path path;
        std::function<bool(const std::string& text, std::string& error)> agrees;
    };
    std::vector<File> files;
    std::vector<Check> checks;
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
