/*
 * Picks between two variants of a level object once, at start, from the tags of the guns found in
 * the scene. OnStart walks the flags from the lowest threshold to the highest. For each one set,
 * ApplyThreshold switches the variants and PopupRule then looks for a special gun, so a later flag
 * overwrites what an earlier one showed.
 */
#include "shell/on_gun_shift.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/popup_database.h"
#include "shell/pop_up_script.h"

namespace {

// The normal guns' tags by number: 1 "Player", 2 "Player2", ... 10 "Player10".
const char* const kNormalTags[] = {"Player",  "Player2", "Player3", "Player4", "Player5",
                                   "Player6", "Player7", "Player8", "Player9", "Player10"};
const char* const kSpecialTags[] = {"SpecialPlayer", "SpecialPlayer2", "SpecialPlayer3", "SpecialPlayer4", "Snipers"};

}  // namespace

// The threshold must lie from 2 to 10: the tag table is indexed by number minus one, and 1 would
// leave no guns for the lower variant.
void OnGunShift::ApplyThreshold(int firstGun2Tag) {
    auto present = [this](int from, int to) {
        for (int n = from; n <= to; ++n)
            if (runtime().FindWithTag(kNormalTags[n - 1])) return true;
        return false;
    };
    auto show = [](engine::Ref<engine::GameObject>& o, bool shown) {
        if (o) o->SetActive(shown);
    };
    // With L7 the threshold is 3: "Player3" to "Player10" show Gun2Level, "Player" and "Player2"
    // show Gun1Level. The upper range is tested first and wins if guns of both are present. With
    // no normal gun found, both objects keep their state.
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
    // Once one tag is found, the remaining lookups are skipped.
    for (const char* tag : kSpecialTags) special = special || runtime().FindWithTag(tag) != nullptr;
    // No launcher, or nothing shown by it: nothing to take away.
    if (!special || !popRef || !popRef->m_popup) return;
    engine::PopupDatabase::Of(runtime()).Hide(popRef->m_popup.get());
    log().Info("PopUpRemoved", &gameObject());
}

void OnGunShift::OnStart() {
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
