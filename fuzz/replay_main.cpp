// Runs a fuzz target's entry point over files and folders of inputs, without libFuzzer:
// CTest replays the seed corpora and every committed crash this way in normal builds.
//   fuzz_replay NAME INPUT...   (NAME: a fuzz target, as in fuzz/CMakeLists.txt)

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Every target's entry point, renamed by the build (fuzz_entries.inc lists them).
#define X(name) extern "C" int FuzzEntry_##name(const std::uint8_t* data, std::size_t size);
#include "fuzz_entries.inc"
#undef X

namespace {

struct Entry {
    const char* name;
    int (*run)(const std::uint8_t*, std::size_t);
};

constexpr Entry kEntries[] = {
#define X(name) {#name, FuzzEntry_##name},
#include "fuzz_entries.inc"
#undef X
};

}  // namespace

int main(int argc, char** argv) {
    const Entry* entry = nullptr;
    if (argc >= 2)
        for (const Entry& e : kEntries)
            if (std::strcmp(e.name, argv[1]) == 0) entry = &e;
    if (!entry) {
        std::fprintf(stderr, "usage: fuzz_replay NAME INPUT...   (NAME:");
        for (const Entry& e : kEntries) std::fprintf(stderr, " %s", e.name);
        std::fprintf(stderr, ")\n");
        return 2;
    }
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& file : std::filesystem::directory_iterator(arg))
                if (file.is_regular_file()) inputs.push_back(file.path());
        } else if (std::filesystem::is_regular_file(arg, ec)) {
            inputs.push_back(arg);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& file : inputs) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::printf("replaying %s (%zu bytes)\n", file.string().c_str(), bytes.size());
        std::fflush(stdout);
        entry->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return 0;
}
