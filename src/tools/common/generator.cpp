/*
 * Carries a generator from its arguments to an exit code. Main reads the table through the
 * generate callback, tests the result against committed files, then either compares or writes the
 * generated files. Each stage returns early on failure, so a bad table or a failed check is
 * reported before any file is touched.
 */
#include "tools/common/generator.h"

#include <cstdio>
#include <fstream>
#include <string_view>

#include "tools/common/text_file.h"

namespace tools {
namespace {

bool Write(const char* name, const std::filesystem::path& file, const std::string& text) {
    if (TextFile::Write(file, text)) return true;
    std::fprintf(stderr, "%s: cannot write %s\n", name, file.string().c_str());
    return false;
}

// A file that cannot be read counts as different. TextFile reads in binary, so even a changed line
// ending is a mismatch.
bool Matches(const std::filesystem::path& file, const std::string& text) {
    std::string committed;
    return TextFile::Read(file, committed) && committed == text;
}

}  // namespace

int Generator::Main(int argc, char** argv) const {
    const bool check = argc == 4 && std::string_view(argv[1]) == "--check";
    if (argc != 3 && !check) {
        std::fprintf(stderr, "usage: %s [--check] TABLE CONTENT_DIR\n", name);
        return 2;
    }
    const char* tablePath = argv[check ? 2 : 1];
    const std::filesystem::path content = argv[check ? 3 : 2];
    std::ifstream in(tablePath);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", name, tablePath);
        return 1;
    }
    Generated generated;
    std::string error;
    if (!generate(in, tablePath, generated, error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return 1;
    }
    for (const Generated::Check& c : generated.checks) {
        const std::filesystem::path file = content / c.path;
        std::string text;
        if (!TextFile::Read(file, text)) {
            std::fprintf(stderr, "%s: cannot read %s\n", name, file.string().c_str());
            return 1;
        }
        if (!c.agrees(text, error)) {
            std::fprintf(stderr, "%s: %s: %s\n", name, file.string().c_str(), error.c_str());
            return 1;
        }
    }
    if (check) {
        // The loop goes on past a difference, so one run names each stale file with the command
        // that renews it.
        bool same = true;
        for (const Generated::File& file : generated.files) {
            if (Matches(content / file.path, file.text)) continue;
            std::fprintf(stderr, "%s: %s differs from %s: run %s %s %s\n", name, (content / file.path).string().c_str(),
                         tablePath, name, tablePath, content.string().c_str());
            same = false;
        }
        return same ? 0 : 1;
    }
    // Stops at the first failed write; files written before it stay in place, and the summary is
    // not printed.
    for (const Generated::File& file : generated.files)
        if (!Write(name, content / file.path, file.text)) return 1;
    std::printf("%s: %s\n", name, generated.summary.c_str());
    return 0;
}

}  // namespace tools
