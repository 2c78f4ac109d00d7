/*
 * Compares the gun screen in a scene's JSON with the gun catalog and reports the first difference.
 * Walk searches the parsed tree depth first, and CheckScreen hands each screen found to CheckList
 * once per field, with a function giving the value expected for a gun. A false result passes
 * straight back up, so the error describes a single mismatch.
 */
#include "tools/gun_gen/gun_screen_check.h"

#include "game/gun_catalog.h"
#include "platform/scene_io/json.h"

namespace {

using engine::Json;

bool CheckList(const Json& screen, const char* field, std::string& error, auto expected) {
    const std::string where = std::string("VehicleSelect.") + field;
    auto list = screen.find(field);
    // The size is settled before any element is read, because the loop below indexes the list by
    // gun index.
    if (list == screen.end() || !list->is_array() || list->size() != static_cast<std::size_t>(GunCatalog::kCount)) {
        error = where + ": expected a list of the gun catalog's " + std::to_string(GunCatalog::kCount) + " guns";
        return false;
    }
    for (const GunRecord& gun : GunCatalog::Guns()) {
        // Converting to Json lets one comparison serve both strings and prices.
        const Json want = expected(gun);
        const Json& have = (*list)[static_cast<std::size_t>(gun.index)];
        if (have == want) continue;
        error = where + "[" + std::to_string(gun.index) + "]: the gun catalog has " + want.dump() + " for gun " +
                std::to_string(gun.index) + " (" + std::string(gun.name) + "), the scene " + have.dump();
        return false;
    }
    return true;
}

bool CheckScreen(const Json& screen, std::string& error) {
    return CheckList(screen, "vehicles", error,
                     [](const GunRecord& g) { return "GunModel" + std::to_string(g.index); }) &&
           CheckList(screen, "Values", error, [](const GunRecord& g) { return g.price; }) &&
           CheckList(screen, "gunNames", error, [](const GunRecord& g) { return std::string(g.name); });
}

// Every VehicleSelect component anywhere below `node`; false on the first that disagrees.
bool Walk(const Json& node, int& screens, std::string& error) {
    if (node.is_object() && node.value("type", "") == "VehicleSelect") {
        ++screens;
        if (!CheckScreen(node, error)) return false;
    }
    // The search also goes on below a matching component, and iterating an object visits its
    // values.
    if (node.is_object() || node.is_array())
        for (const Json& child : node)
            if (!Walk(child, screens, error)) return false;
    return true;
}

}  // namespace

bool GunScreenCheck::Agrees(const std::string& json, std::string& error) {
    // The false turns exceptions off, so bad text comes back as a discarded value.
    const Json scene = Json::parse(json, nullptr, false);
    if (scene.is_discarded()) return error = "not valid JSON", false;
    int screens = 0;
    if (!Walk(scene, screens, error)) return false;
    // Without this count, a scene that holds no screen would pass, as nothing in it disagrees.
    if (screens == 0) return error = "no VehicleSelect: the gun screen is missing", false;
    return true;
}
