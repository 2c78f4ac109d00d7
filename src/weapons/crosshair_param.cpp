/*
 * Supplies the texts describing the expected shape of a crosshair entry and of the four arm
 * targets.
 */
#include "weapons/crosshair_param.h"

namespace engine {

std::string RecordFields<Halberd::UI::CrosshairParam>::Expected() {
    return "a crosshair entry {\"state\": text, \"force\": factor, \"speed\": units per second}";
}

std::string RecordFields<Halberd::UI::CrosshairVectors>::Expected() {
    return "crosshair arm targets {\"up\", \"down\", \"left\", \"right\": [x, y, z]}";
}

}  // namespace engine
