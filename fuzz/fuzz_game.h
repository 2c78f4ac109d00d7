#pragma once
// What every loader fuzz target shares: one headless runtime with the game's types and
// the shipped content mounted, a scratch folder for the bytes under test, and nothing
// logged (the fuzzer only cares about crashes, hangs and sanitizer findings).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {
class Runtime;
}

namespace fuzz {

class FuzzGame {
public:
    // `dataDir`: give the runtime a store file in the scratch folder (else in memory).
    explicit FuzzGame(bool dataDir = false);
    ~FuzzGame();

    engine::Runtime& runtime() { return *runtime_; }
    const std::filesystem::path& scratch() const { return scratch_; }
    // Writes the input as `name` in the scratch folder and returns its path.
    std::filesystem::path Write(std::string_view name, const std::uint8_t* data, std::size_t size) const;

private:
    std::filesystem::path scratch_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace fuzz
