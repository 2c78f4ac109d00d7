#pragma once
// The look of one gun, built from its archetype in the gun catalog: the parts it has
// (barrel, frame, grip, magazine or cylinder, stock, scope, drum, shroud), their
// proportions, varied per gun so no two guns of one archetype look alike, and their
// materials. Special guns are made of glowing, lit metals. Writes the GunModel<index>
// template the rig, the pickup and the gun screen show.

#include <string>

struct GunRecord;

std::string GunModelTemplate(const GunRecord& gun);
