#pragma once
// The words of one scenario line: split on spaces, with "quoted" words (JSON strings)
// and [bracketed] / {braced} words that may hold spaces; `#` starts a comment.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_io/json.h"

namespace engine {

struct ScenarioWord {
    std::string text;
    bool quoted = false;
    Json value;  // the word read as a VALUE: JSON when it is, else the text as a string
};

// Appends the words of `line`; false with `error` set when the line cannot be split.
bool SplitScenarioWords(std::string_view line, std::vector<ScenarioWord>& words, std::string& error);

// Whether `text` is a JSON number, and which.
bool ParseScenarioNumber(const std::string& text, double& out);

}  // namespace engine
