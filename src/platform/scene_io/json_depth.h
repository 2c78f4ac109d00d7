#pragma once
// How deep JSON text nests, found by a flat scan before anything parses it: the parsed
// value is copied, compared and printed by code that recurses, so text nested deeper
// than a scene could ever need is refused up front.

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// Deep enough for any scene (each object level takes two: its entry and its
// "children" list), shallow enough for every recursive walk of a value.
inline constexpr std::size_t kMaxJsonDepth = 256;

// The offset of the first '[' or '{' that opens level `limit + 1`, outside strings;
// nullopt when the text stays within `limit`. Malformed text is the parser's business.
std::optional<std::size_t> FindJsonTooDeep(std::string_view text, std::size_t limit = kMaxJsonDepth);

}  // namespace engine
