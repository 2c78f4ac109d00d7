/*
 * Gives level tests a ready scene and the means to add skulls to it. The constructor fills the
 * type registry, BuildLevel creates the objects and stores them in the fixture's pointers, and
 * MakeSkull adds a target that reports to the tally. BuildLevel therefore has to run before
 * MakeSkull, or the skull gets a null tally. Both hold activation while they wire objects
 * together, so that creation steps find their references already set.
 */
#pragma once
// A level built in code the way its scene file wires it: tally, win, witch, labels,
// panels, a stand-in player rig carrying the gun tag, and the destruction effects as
// templates.

#include <memory>
#include <string>

#include "game/register_game_types.h"
#include "level/destructable.h"
#include "level/register_level_types.h"
#include "level/target_count.h"
#include "level/win_level.h"
#include "level/witch_hit.h"
#include "platform/anim/animation.h"
#include "platform/anim/register_anim_types.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/register_audio_types.h"
#include "platform/core/runtime.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/register_fx_types.h"
#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/runtime_fixture.h"

namespace level_test {

// Only the name and length are set, which is enough for tests that ask what is playing and for how
// long.
inline std::shared_ptr<engine::AudioClip> Clip(const char* name, float length) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

class LevelFixture : public engine::test::RuntimeFixture {
protected:
    LevelFixture() {
        // The registry is shared by the whole process while this constructor runs for each test,
        // so the registrations have to tolerate being repeated.
        auto& r = engine::TypeRegistry::Instance();
        engine::RegisterEngineTypes(r);
        engine::RegisterUiTypes(r);
        engine::RegisterAudioTypes(r);
        engine::RegisterFxTypes(r);
        engine::RegisterAnimTypes(r);
        RegisterGameTypes(r);
        RegisterLevelTypes(r);
        // Audio settings are static, so they are reset to keep one test's changes from reaching
        // the next.
        engine::AudioSettings::Reset();
    }

    // --- the level ---------------------------------------------------------------------------
    TargetCount* tally = nullptr;
    // The pointers in this block are null until BuildLevel has run, and the fixture never deletes
    // what they point to.
    WinLevel* win = nullptr;
    WitchHit* witch = nullptr;
    engine::Animation* witchClips = nullptr;
    engine::AudioSource* cry = nullptr;
    // BuildLevel hands totTarg and totCoin to the tally directly, while targetsLabel, totalLabel
    // and coinLabel are only placed under ctfPanel by name.
    engine::Text* targetsLabel = nullptr;
    engine::Text* totalLabel = nullptr;
    engine::Text* coinLabel = nullptr;
    engine::Text* totTarg = nullptr;
    engine::Text* totCoin = nullptr;
    engine::GameObject* ctfPanel = nullptr;
    engine::GameObject* rewardPanel = nullptr;
    engine::GameObject* levelFinish = nullptr;
    engine::GameObject* loadingAds = nullptr;
    engine::GameObject* rig = nullptr;

    engine::Text* Label(const std::string& name, engine::GameObject* parent) {
        return MakeWith<engine::Text>(name, parent);
    }

    engine::Animation* WitchClips(engine::GameObject* o) {
        auto* clips = o->AddComponent<engine::Animation>();
        // Automatic play is switched off so that a clip seen playing was started by the code under
        // test.
        clips->playAutomatically = false;
        clips->SetClips({{"idleBreathe", 3, 1}, {"castSpell1", 5, 1}, {"death", 4, 1}});
        return clips;
    }

    // Builds the level in one activation, as a scene load does, and runs no frame.
    void BuildLevel(int totalTargets, int coinsPerTarget, const std::string& gunTag = "Player") {
        // Without the hold, components could run their creation step as soon as they are added,
        // before the fields below are assigned.
        runtime().HoldActivation();
        auto* canvas = Make("Canvas");
        ctfPanel = Make("CTFPanel", canvas);
        // Both text objects are called "Label", so only their parents, Targets and TotalTargets,
        // tell them apart.
        targetsLabel = Label("Label", Make("Targets", ctfPanel));
        totalLabel = Label("Label", Make("TotalTargets", ctfPanel));
        coinLabel = Label("CoinText", ctfPanel);
        rewardPanel = Make("Reward_CoinPanel", canvas);
        // The reward panel starts hidden, whereas levelFinish and loadingAds are left active here.
        rewardPanel->SetActive(false);
        totTarg = Label("Tot_Targ", rewardPanel);
        totCoin = Label("Tot_Coin", rewardPanel);
        levelFinish = Make("LevelFinish", canvas);
        loadingAds = Make("LoadingAds", canvas);

        auto* witchObject = Make("Witch");
        witch = witchObject->AddComponent<WitchHit>();
        witchClips = WitchClips(witchObject);
        witch->witch = witchClips;
        witch->shield = Make("Shield", witchObject);
        witch->shield->SetActive(false);
        auto* laugh = witchObject->AddComponent<engine::AudioSource>();
        // Neither this source nor the cry plays by itself, so a test that hears one knows the
        // level's rules started it.
        laugh->playOnAwake = false;
        laugh->clip = Clip("Laugh", 1.5f);
        witch->witchLaugh = laugh;

        auto* rules = Make("LevelRules");
        cry = rules->AddComponent<engine::AudioSource>();
        cry->playOnAwake = false;
        cry->clip = Clip("WitchCry", 2);
        // The order follows the references: the witch exists before win points to it, and win
        // exists before the tally does.
        win = rules->AddComponent<WinLevel>();
        win->LevelFinish = levelFinish;
        win->witchcry = cry;
        win->LoadingAds = loadingAds;
        win->die = witch;
        tally = rules->AddComponent<TargetCount>();
        tally->totalTargetValue = totalTargets;
        tally->tar_Coins = coinsPerTarget;
        tally->completedLevel = win;
        tally->Tot_Targ = totTarg;
        tally->Tot_Coin = totCoin;
        tally->Reward_CoinPanel = rewardPanel;
        tally->CTFPanel = ctfPanel;

        rig = Make("PlayerRig");
        // This is the only object BuildLevel tags; passing another gunTag gives a level with no
        // object tagged "Player".
        rig->SetTag(gunTag);
        // The creation steps held back above can run from here on, with every reference in place.
        runtime().ReleaseActivation();
    }

    // --- effect templates -------------------------------------------------------------------------
    engine::GameObject* EffectTemplate(const std::string& name) {
        auto* source = Make(name);
        auto* fx = source->AddComponent<engine::ParticleSystem>();
        // The effect does not repeat and its duration is 1, so a test can step past its end.
        fx->loop = false;
        fx->duration = 1;
        auto* t = runtime().AddTemplate(name, *source);
        // The source is removed once the template has been taken from it; otherwise Count would
        // find it beside the copies that were spawned.
        runtime().DestroyImmediate(source);
        return t;
    }

    // A skull wired to the level and to every effect template.
    Destructable* MakeSkull(const std::string& name, float health, float max, float deduct,
                            engine::Vector3 at = {0, 1, 5}) {
        // The templates are made with the first skull and reused by later ones. SkullEffect stands
        // for all six here, so a test that adds its own template of that name has to supply the
        // other five too.
        if (!runtime().FindTemplate("SkullEffect")) {
            for (const char* t : {"SkullEffect", "BoneBurstEffect", "SG1", "SG2", "SG3", "SG4"}) EffectTemplate(t);
        }
        runtime().HoldActivation();
        auto* skull = Make(name);
        skull->transform().SetPosition(at);
        skull->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
        auto* d = skull->AddComponent<Destructable>();
        d->Enemyhealth = health;
        d->maxHealth = max;
        d->deductHealth = deduct;
        // One object carries the slider and also serves as healthBarUI, so hiding the bar hides
        // the slider with it.
        auto* bar = Make("HealthBar", skull);
        d->slider = bar->AddComponent<engine::Slider>();
        d->healthBarUI = bar;
        d->EnemyShield = Make("Shield", skull);
        d->SkullBlastEffect = Make("Blast", skull);
        // All three start hidden, so a test can tell when the skull's own code shows them.
        for (auto* o : {d->healthBarUI.get(), d->EnemyShield.get(), d->SkullBlastEffect.get()}) o->SetActive(false);
        d->targetCount = tally;
        // The base is a separate root object and not a child of the skull, so destroying the skull
        // leaves it in place. A skull named "A" gets "ABase".
        d->_skullDestroyed = Make(name + "Base");
        // This field takes the template's particle system, while the effect fields below take the
        // template object itself.
        d->skullEffect = runtime().FindTemplate("SkullEffect")->GetComponent<engine::ParticleSystem>();
        d->_specialEffect = runtime().FindTemplate("BoneBurstEffect");
        d->SG1_Effect = runtime().FindTemplate("SG1");
        d->SG2_Effect = runtime().FindTemplate("SG2");
        d->SG3_Effect = runtime().FindTemplate("SG3");
        d->SG4_Effect = runtime().FindTemplate("SG4");
        runtime().ReleaseActivation();
        return d;
    }

    // Shown copies of a template in the scene.
    int Count(const std::string& name) {
        int n = 0;
        // Names must match exactly, so a spawned copy is counted only if it bears its template's
        // name unchanged.
        runtime().ForEachObject([&](engine::GameObject& o) { n += o.name() == name ? 1 : 0; }, false);
        return n;
    }
};

}  // namespace level_test
