#pragma once
// Writes "prefix" + a decimal number into a label. Labels are refreshed every frame,
// so the text is only touched when it would change, and then assigned into the
// label's own buffer: a steady frame builds no string.

#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/ui/text.h"

inline void SetLabelNumber(engine::Text& label, std::string_view prefix, long long value) {
    char buffer[64];
    if (prefix.size() > sizeof buffer - 24) prefix = prefix.substr(0, sizeof buffer - 24);
    std::memcpy(buffer, prefix.data(), prefix.size());
    char* end = std::to_chars(buffer + prefix.size(), buffer + sizeof buffer, value).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    if (label.text != text) label.text.assign(text);
}
