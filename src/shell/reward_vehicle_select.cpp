/*
 * Steps an index, HD, through a list of models and keeps the saved CarHD, the lock and buy
 * controls and the price text in line with it. The arrows go through Move, which saves the index,
 * removes the old model and spawns the next one at the point. OnStart only loads the state and
 * fills the controls; the opening model appears when InstaWeapons is called. Purchases take coins
 * from the T_Money found at the start and mark the gun's own ownership key.
 */
#include "shell/reward_vehicle_select.h"

#include <algorithm>

#include "game/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"
#include "shell/t_money.h"

namespace {
const engine::Vector3 kFirstModelSpot{2391.7f, -74.076f, 833.8f};
// References left unset in the scene are skipped, so callers need no check of their own.
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

// Each index has its own key, built from the number, so ownership follows HD as it changes.
bool SpecialVehicleSelect::Owned() const { return prefs().GetInt(SaveKeys::Car.Name(HD)) == SaveKeys::kOwned; }

void SpecialVehicleSelect::ShowOwnership() {
    const bool owned = Owned();
    Show(Lock, !owned);
    Show(Buy, !owned);
}

void SpecialVehicleSelect::SetPrice() {
    if (!vehiclePriceText) return;
    // An index without a price leaves just the sign: a value of 1500 shows "1500 $", a missing one
    // " $".
    const bool known = HD >= 0 && HD < static_cast<int>(Values.size());
    vehiclePriceText->text = (known ? std::to_string(Values[static_cast<std::size_t>(HD)]) : std::string()) + " $";
}

void SpecialVehicleSelect::Spawn(const engine::Vector3& at) {
    // Models and prices are separate lists, so each is checked against its own length.
    if (HD < 0 || HD >= static_cast<int>(vehicles.size())) return;
    auto& model = vehicles[static_cast<std::size_t>(HD)];
    if (!model) return;
    runtime().Instantiate(*model, at, point ? point->rotation() : engine::Quaternion::identity());
}

void SpecialVehicleSelect::OnStart() {
    tMoney = runtime().FindObjectOfType<T_Money>();
    auto& store = prefs();
    // Runs once per save: gun 0 is given free, then the flag is set so later starts skip the
    // grant. The gun screen tests the same flag, so whichever opens first does it.
    if (SaveKeys::GetInt(store, SaveKeys::FirstRun) != SaveKeys::kFirstRunDone) {
        store.SetInt(SaveKeys::Car.Name(0), SaveKeys::kOwned);
        SaveKeys::SetInt(store, SaveKeys::FirstRun, SaveKeys::kFirstRunDone);
    }
    HD = SaveKeys::GetInt(store, SaveKeys::CarHD);
    if (tMoney) tMoney->UpdateDisplay();
    SetPrice();
    ShowOwnership();
}

void SpecialVehicleSelect::Move(int step) {
    const int last = static_cast<int>(vehicles.size()) - 1;
    if (last < 0) return;
    // Stops at both ends instead of wrapping: with 4 models, stepping +1 from 3 stays at 3, and
    // the same model is removed and spawned again.
    HD = std::clamp(HD + step, 0, last);
    SaveKeys::SetInt(prefs(), SaveKeys::CarHD, HD);
    // The old model goes before the new one is spawned, because it is found by tag and the new one
    // could be found in its place.
    DestroyWeapons();
    HD = SaveKeys::GetInt(prefs(), SaveKeys::CarHD);
    if (point) Spawn(point->position());
    ShowOwnership();
    SetPrice();
}

void SpecialVehicleSelect::NextCar() { Move(+1); }
void SpecialVehicleSelect::PrevCar() { Move(-1); }

void SpecialVehicleSelect::SelectCar() {
    if (Owned()) SaveKeys::SetInt(prefs(), SaveKeys::CarHD, HD);
}

void SpecialVehicleSelect::BuyCar() {
    // Without a wallet, a price or something left to buy, nothing is charged. Testing ownership
    // here keeps a second press from paying twice.
    if (!tMoney || HD < 0 || HD >= static_cast<int>(Values.size()) || Owned()) return;
    const int price = Values[static_cast<std::size_t>(HD)];
    if (tMoney->GetMoney() < price) return;
    prefs().SetInt(SaveKeys::Car.Name(HD), SaveKeys::kOwned);
    // SetMoney adds, so the price goes in negated: a balance of 800 and a price of 300 leave 500.
    tMoney->SetMoney(-price);
    Show(Lock, false);
    Show(Buy, false);
    tMoney->UpdateDisplay();
}

// Places the model at a fixed spot, not at the point, and does not remove one already on show.
void SpecialVehicleSelect::InstaWeapons() { Spawn(kFirstModelSpot); }

void SpecialVehicleSelect::DestroyWeapons() {
    if (auto* shown = runtime().FindWithTag("SpecialPlayer")) runtime().Destroy(shown);
}

void SpecialVehicleSelect::OpenCustomizeMenu() {
    if (!Owned()) return;
    Show(mainMenu, false);
    Show(customizeMenu, true);
    Show(selectButtons, false);
}

void SpecialVehicleSelect::GoToCustomize(engine::GameObject* target) {
    if (Owned() && target) target->SetActive(false);
}

void SpecialVehicleSelect::Register(engine::TypeRegistry& r) {
    r.Component<SpecialVehicleSelect>("SpecialVehicleSelect")
        .Field("vehicles", &SpecialVehicleSelect::vehicles)
        .Field("point", &SpecialVehicleSelect::point)
        .Field("Values", &SpecialVehicleSelect::Values)
        .Field("Lock", &SpecialVehicleSelect::Lock)
        .Field("Buy", &SpecialVehicleSelect::Buy)
        .Field("vehiclePriceText", &SpecialVehicleSelect::vehiclePriceText)
        .Field("mainMenu", &SpecialVehicleSelect::mainMenu)
        .Field("customizeMenu", &SpecialVehicleSelect::customizeMenu)
        .Field("selectButtons", &SpecialVehicleSelect::selectButtons)
        .Field("HD", &SpecialVehicleSelect::HD)
        .Field("levelName", &SpecialVehicleSelect::levelName)
        .Field("customValues", &SpecialVehicleSelect::customValues)
        .Field("cusButtons", &SpecialVehicleSelect::cusButtons)
        .Field("Loading", &SpecialVehicleSelect::Loading)
        .Operation("InstaWeapons", &SpecialVehicleSelect::InstaWeapons)
        .Operation("NextCar", &SpecialVehicleSelect::NextCar)
        .Operation("PrevCar", &SpecialVehicleSelect::PrevCar)
        .Operation("SelectCar", &SpecialVehicleSelect::SelectCar)
        .Operation("BuyCar", &SpecialVehicleSelect::BuyCar)
        .Operation("OpenCustomizeMenu", &SpecialVehicleSelect::OpenCustomizeMenu)
        .Operation("GoToCustomize", &SpecialVehicleSelect::GoToCustomize)
        .Operation("DestroyWeapons", &SpecialVehicleSelect::DestroyWeapons);
}
