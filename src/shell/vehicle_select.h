#pragma once
// The gun screen of the menu: one display model at a time at the display spot, with
// its name, its price and the controls that depend on whether the player owns it.
// Guns 0 to 13 are bought with coins; 14 to 17 are the special guns of the special
// view, opened by their counters. "CarID" carries the choice into the level scene.

#include <string>
#include <vector>

#include "game/gun_catalog.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/text.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine
class PopUpScript;
class T_Money;

class VehicleSelect : public engine::Component {
public:
    static constexpr int kLastNormalGun = GunCatalog::kLastNormal;
    static constexpr int kFirstSpecialGun = GunCatalog::kFirstSpecial;

    // --- the guns (lists indexed by gun) ----------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> vehicles;  // display models, tagged "Player"
    engine::Ref<engine::Transform> point;                   // display spot
    std::vector<int> Values;                                // prices in coins
    std::vector<std::string> gunNames;

    // --- controls ---------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Lock, Unlock, Buy, NextButton;      // normal view
    engine::Ref<engine::GameObject> SplLock, SplBuyBtn, SplNextButton;  // special view
    std::vector<engine::Ref<engine::GameObject>> PrevBtn, NextBtn;      // [0] normal, [1] special
    engine::Ref<engine::Text> vehiclePriceText;                         // the price
    engine::Ref<engine::Text> gunPriceText;                             // the name
    engine::Ref<engine::ParticleSystem> Enchant;                        // played by the arrows
    engine::Ref<T_Money> tMoney;                                        // found at the start
    engine::Ref<PopUpScript> _popRef;                                   // the welcome popup
    engine::Ref<engine::GameObject> mainMenu, customizeMenu, selectButtons;
    std::vector<int> customValues;            // declared; unused
    std::string levelName = "Day_Scene";      // declared; unused
    engine::Ref<engine::GameObject> Loading;  // declared; unused

    // --- state ------------------------------------------------------------------------------
    int ID = 0;                       // gun on show
    bool specialGunIsActive = false;  // the special view is the current one

    // --- scene controls -----------------------------------------------------------------------
    void InstaWeapons();
    void SpecialInstaWeapons();
    void NextCar();
    void PrevCar();
    void SelectCar();
    void BuyCar();
    void SplGunSelect();
    void NormalGunSelect();
    void SplGunChecking();
    void DestroyWeapons();
    void ResetIDforBack();
    void EnableMultiTouch();
    void OpenCustomizeMenu();
    void GoToCustomize(engine::GameObject* target);

    // --- internal steps -----------------------------------------------------------------------
    void DelayCreate();
    void GunCall();
    void SpecialNextGuns();

    // The counter a special gun (14 to 17) needs to be earned; -1 for other guns.
    static int SpecialTarget(int gun);
    bool Owned(int gun) const;

    void OnCreate() override;
    void OnStart() override;

    static void Register(engine::TypeRegistry& r);

private:
    engine::GameObject* PrevAt(int i) const;
    engine::GameObject* NextAt(int i) const;
    void SpawnModel(const engine::Vector3& at);
    void RemoveModel();
    void SetPrice(int gun);
    void SetName(int gun);
    void StoreAndReadID(int id);
};
