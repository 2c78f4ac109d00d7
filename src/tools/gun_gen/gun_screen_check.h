#pragma once
// The menu scene's gun screen lists the guns by hand (VehicleSelect's display models, prices
// and names, scene fields the screen reads): gun_gen checks them against the gun catalog,
// so a gun renamed or repriced in one place cannot drift from the other.

#include <string>

class GunScreenCheck {
public:
    static constexpr const char* kScene = "scenes/menu.json";

    // True when every VehicleSelect in the scene `json` lists the catalog's guns in order:
    // "vehicles" GunModel0 .. GunModel17, "Values" the prices, "gunNames" the names. False
    // with the error ("VehicleSelect.gunNames[3]: the gun catalog names gun 3 ..."), also
    // when the scene is not JSON or has no VehicleSelect.
    static bool Agrees(const std::string& json, std::string& error);
};
