/*
 * Keeps the verbs and `expect` forms registered from outside the runner in two separate tables,
 * one word being allowed in both, and finds them by linear search on the name.
 */
#include "platform/scene_io/scenario_verbs.h"

#include <deque>

namespace engine::scenario {

namespace {

// A deque: parsed commands point at their verb, so entries never move.
std::deque<Verb>& Added(bool expectForms) {
    // Built on the first call, so registration works even during static initialisation.
    static std::deque<Verb> verbs, forms;
    return expectForms ? forms : verbs;
}

void Add(std::deque<Verb>& table, const Verb& verb) {
    for (Verb& v : table)
        if (v.name == verb.name) {
            // Overwritten in place, so pointers already handed out see the new functions.
            v = verb;
            return;
        }
    table.push_back(verb);
}

const Verb* Find(const std::deque<Verb>& table, std::string_view name) {
    for (const Verb& v : table)
        if (v.name == name) return &v;
    return nullptr;
}

}  // namespace

void AddVerb(const Verb& verb) { Add(Added(false), verb); }
void AddExpectForm(const Verb& form) { Add(Added(true), form); }
const Verb* FindAddedVerb(std::string_view name) { return Find(Added(false), name); }
const Verb* FindAddedExpectForm(std::string_view name) { return Find(Added(true), name); }

}  // namespace engine::scenario
