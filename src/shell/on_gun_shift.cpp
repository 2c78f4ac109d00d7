/*
 * At start, each flag that is set runs two steps: choose a variant by the gun tags found in the
 * scene, then hide the launcher's popup if a non-standard gun is there. With no flag set neither
 * step runs, so the popup stays whatever the gun.
 */
#include "shell/on_gun_shift.h"

#include "game/gun_catalog.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/popup_database.h"
#include "shell/pop_up_script.h"

void OnGunShift::ApplyThreshold(int firstGun2Tag) {
    auto present = [this](int from, int to) {
        for (int n = from; n <= to; ++n)
            if (runtime().FindWithTag(GunCatalog::StandardTag(n))) return true;
        return false;
    };
    auto show = [](engine::Ref<engine::GameObject>& o, bool shown) {
        if (o) o->SetActive(shown);
    };
    // The upper range is tested first, so it wins if guns from both are found. A threshold of 4
    // looks for guns 4 to 10, then 1 to 3; if neither is there, both variants keep their state.
    if (present(firstGun2Tag, 10)) {
        show(Gun2Level, true);
        show(Gun1Level, false);
    } else if (present(1, firstGun2Tag - 1)) {
        show(Gun1Level, true);
        show(Gun2Level, false);
    }
}

void OnGunShift::PopupRule() {
    bool special = false;
    // The special guns and the snipers: every tag outside "Player" .. "Player10".
    for (const GunTag& tag : GunCatalog::Tags())
        special = special || (tag.family != GunTagFamily::Standard && runtime().FindWithTag(tag.name) != nullptr);
    // No launcher, or nothing shown by it: nothing to take away.
    if (!special || !popRef || !popRef->m_popup) return;
    engine::PopupDatabase::Of(runtime()).Hide(popRef->m_popup.get());
    log().Info("PopUpRemoved", &gameObject());
}

void OnGunShift::OnStart() {
    // The order matters, as each set flag overrides the one before. With L3 and L10 set and gun 3
    // in use, threshold 2 shows Gun2Level, then threshold 4 switches to Gun1Level.
    const std::pair<bool, int> rules[] = {{L3, 2},  {L7, 3},  {L10, 4}, {L13, 5}, {L16, 6},
                                          {L23, 7}, {L30, 8}, {L37, 9}, {L43, 10}};
    for (const auto& [set, threshold] : rules) {
        if (!set) continue;
        ApplyThreshold(threshold);
        PopupRule();
    }
}

void OnGunShift::Register(engine::TypeRegistry& r) {
    r.Component<OnGunShift>("OnGunShift")
        .Field("Gun1Level", &OnGunShift::Gun1Level)
        .Field("Gun2Level", &OnGunShift::Gun2Level)
        .Field("popRef", &OnGunShift::popRef)
        .Field("L3", &OnGunShift::L3)
        .Field("L7", &OnGunShift::L7)
        .Field("L10", &OnGunShift::L10)
        .Field("L13", &OnGunShift::L13)
        .Field("L16", &OnGunShift::L16)
        .Field("L23", &OnGunShift::L23)
        .Field("L30", &OnGunShift::L30)
        .Field("L37", &OnGunShift::L37)
        .Field("L43", &OnGunShift::L43);
}
