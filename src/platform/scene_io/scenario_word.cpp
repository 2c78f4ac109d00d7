/*
 * Cuts one line of scenario text into words and gives each its JSON value, scanning left to right
 * with a single index. The first character of a word decides how its end is found: a closing
 * quote, a balancing bracket or the next blank. ReadValueWord then turns the cut text into a
 * value, and the first failure ends the scan with a message. ParseScenarioNumber stands apart as a
 * stricter test on bare text.
 */
#include "platform/scene_io/scenario_word.h"

namespace engine {

namespace {

// Only bracketed text can fail here. Other unquoted text that is not JSON falls back to a string:
// 12 becomes a number and true a boolean, but 007 and door become the strings "007" and "door".
Json ReadValueWord(const std::string& text, bool quoted, bool& ok) {
    ok = true;
    if (quoted) return Json(text);
    if (!text.empty() && (text.front() == '[' || text.front() == '{')) {
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded()) ok = false;
        return j;
    }
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || j.is_string()) return Json(text);
    return j;
}

}  // namespace

bool SplitScenarioWords(std::string_view line, std::vector<ScenarioWord>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A # counts only where a word would start, so a#b stays one word.
        if (c == '#') break;
        ScenarioWord w;
        if (c == '"') {
            std::size_t j = i + 1;
            bool escaped = false;
            for (; j < line.size(); ++j) {
                if (escaped)
                    escaped = false;
                else if (line[j] == '\\')
                    escaped = true;
                else if (line[j] == '"')
                    break;
            }
            if (j >= line.size()) {
                error = "a quoted word has no closing quote";
                return false;
            }
            // The slice keeps both quotes, so the JSON parser itself decodes the escapes.
            Json s = Json::parse(line.substr(i, j - i + 1), nullptr, false);
            if (s.is_discarded()) {
                error = "a quoted word is not a valid JSON string";
                return false;
            }
            w.text = s.get<std::string>();
            w.quoted = true;
            i = j + 1;
        } else if (c == '[' || c == '{') {
            int depth = 0;
            bool inString = false, escaped = false;
            std::size_t j = i;
            for (; j < line.size(); ++j) {
                const char d = line[j];
                if (inString) {
                    if (escaped)
                        escaped = false;
                    else if (d == '\\')
                        escaped = true;
                    else if (d == '"')
                        inString = false;
                    continue;
                }
                if (d == '"')
                    inString = true;
                else if (d == '[' || d == '{')
                    ++depth;
                else if (d == ']' || d == '}') {
                    // Both bracket kinds share one counter, so [1} is cut out as a word here and
                    // refused by ReadValueWord.
                    if (--depth == 0) break;
                }
            }
            if (j >= line.size()) {
                error = "a bracket is not closed";
                return false;
            }
            w.text = std::string(line.substr(i, j - i + 1));
            i = j + 1;
        } else {
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
            w.text = std::string(line.substr(i, j - i));
            i = j;
        }
        bool ok = true;
        w.value = ReadValueWord(w.text, w.quoted, ok);
        if (!ok) {
            error = "\"" + w.text + "\" is not valid JSON";
            return false;
        }
        words.push_back(std::move(w));
    }
    return true;
}

// The whole text must be one JSON number: 1.5 passes, while +5 and 5m fail and leave `out`
// untouched.
bool ParseScenarioNumber(const std::string& text, double& out) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_number()) return false;
    out = j.get<double>();
    return true;
}

}  // namespace engine
