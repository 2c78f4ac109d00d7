// Bytes as the player's bindings file, read as the game reads it at start.

#include <exception>
#include <string>

#include "fuzz_game.h"
#include "input/input_loader_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzGame game;  // the log the loader warns to
    const auto file = game.Write("input_config.xml", data, size);
    try {
        InputLoaderXML loader(file);
        loader.Load();
        InputLoaderXML again(file);
        again.LoadSelective("KeyboardAndMouse");
    } catch (const std::exception&) {
        // An unreadable file is an answer, not a finding.
    }
    return 0;
}
