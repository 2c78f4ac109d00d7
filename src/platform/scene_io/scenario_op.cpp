/*
 * Turns an operator's text into a ScenarioOp and applies it to two JSON values. Equality and
 * nearness walk the values recursively, `contains` searches printed text, and the orderings accept
 * numbers only.
 */
#include "platform/scene_io/scenario_op.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

bool JsonEqual(const Json& a, const Json& b) {
    // Narrowing both sides lets a float field match the decimal in a script: 0.1f widened to
    // double is about 0.1000000015, which differs from 0.1 until both are floats again.
    if (a.is_number() && b.is_number())
        return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!JsonEqual(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // With equal sizes, finding each key of `a` in `b` proves that the key sets match.
        if (a.size() != b.size()) return false;
        for (const auto& [k, v] : a.items())
            if (!b.contains(k) || !JsonEqual(v, b[k])) return false;
        return true;
    }
    return a == b;
}

bool JsonNear(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= 1e-4;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!JsonNear(a[i], b[i])) return false;
        return true;
    }
    // Objects land here, so the tolerance does not reach inside them: [2.00005] is near [2], but
    // {"x": 2.00005} is not near {"x": 2}.
    return JsonEqual(a, b);
}

}  // namespace

bool ParseScenarioOp(std::string_view text, ScenarioOp& op) {
    static const std::pair<std::string_view, ScenarioOp> kOps[] = {
        {"==", ScenarioOp::Eq}, {"!=", ScenarioOp::Ne}, {"<", ScenarioOp::Lt},    {"<=", ScenarioOp::Le},
        {">", ScenarioOp::Gt},  {">=", ScenarioOp::Ge}, {"~=", ScenarioOp::Near}, {"contains", ScenarioOp::Contains}};
    for (const auto& [name, value] : kOps)
        if (name == text) {
            op = value;
            return true;
        }
    return false;
}

bool CompareScenarioValues(const Json& actual, ScenarioOp op, const Json& expected, std::string& why) {
    switch (op) {
        case ScenarioOp::Eq: return JsonEqual(actual, expected);
        case ScenarioOp::Ne: return !JsonEqual(actual, expected);
        case ScenarioOp::Near: return JsonNear(actual, expected);
        case ScenarioOp::Contains: {
            // A string is searched for without its quotes, since dump() would add them and "Door"
            // would then miss "Red Door". Other values are searched for as printed, so 5 is found
            // in [1,5] and also in 15.
            const std::string needle = expected.is_string() ? expected.get<std::string>() : expected.dump();
            return actual.dump().find(needle) != std::string::npos;
        }
        default: break;
    }
    // Only the four orderings get this far; the others returned above.
    if (!actual.is_number() || !expected.is_number()) {
        why = "ordering needs two numbers";
        return false;
    }
    const double a = actual.get<double>(), b = expected.get<double>();
    switch (op) {
        case ScenarioOp::Lt: return a < b;
        case ScenarioOp::Le: return a <= b;
        case ScenarioOp::Gt: return a > b;
        case ScenarioOp::Ge: return a >= b;
        default: return false;
    }
}

}  // namespace engine
