/*
 * Drives the witch's clips, shield and laugh. A hit starts two independent timed sequences, one
 * for the shield and one for the return to the idle clip.
 */
#include "level/witch_hit.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void WitchHit::OnStart() {
    if (witch) witch->Play("idleBreathe");
}

void WitchHit::EnableShield() {
    if (shield) shield->SetActive(true);
    if (witch) witch->Play("castSpell1");
    // Each hit adds its own pair of sequences: after hits at 0 and 1.5 seconds the idle clip
    // starts at 2.0 and again at 3.5.
    StartRoutine(ResumeSpell());
    StartRoutine(Wait());
    if (witchLaugh) witchLaugh->Play();
}

engine::Routine WitchHit::ResumeSpell() {
    co_await engine::WaitForSeconds(2.0f);
    if (witch) witch->Play("idleBreathe");
}

engine::Routine WitchHit::Wait() {
    co_await engine::WaitForSeconds(0.5f);
    if (shield) shield->SetActive(false);
}

void WitchHit::WitchDeath() {
    if (!witch) return;
    witch->Play("death");
    // The speed divides the clip's length, so a 3 second death takes 4 seconds. It is stored in
    // the clip and stays for later plays.
    witch->SetSpeed("death", 0.75f);
}

void WitchHit::Register(engine::TypeRegistry& r) {
    r.Component<WitchHit>("WitchHit")
        .Field("shield", &WitchHit::shield)
        .Field("witch", &WitchHit::witch)
        .Field("witchLaugh", &WitchHit::witchLaugh)
        .Operation("EnableShield", &WitchHit::EnableShield)
        .Operation("WitchDeath", &WitchHit::WitchDeath);
}
