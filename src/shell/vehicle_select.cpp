/*
 * Steps an index through the gun models and fits the lock, buy, price, name and arrow controls to
 * the gun on show. ID is the current gun and CarID its saved copy; a step saves the new index,
 * removes the old model, reads the index back and spawns the new one. BuyCar pays with coins
 * through T_Money, while the Spl controls open when a gun's video counter matches its catalog
 * target. specialGunIsActive picks the group the screen opens on, so it must be set before OnStart
 * or InstaWeapons runs.
 */
#include "shell/vehicle_select.h"

#include "game/ad_hooks.h"
#include "game/flag_store.h"
#include "game/save_keys.h"
#include "input/input_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/scene_io/type_registry.h"
#include "shell/pop_up_script.h"
#include "shell/t_money.h"

namespace {

const engine::Vector3 kFirstModelSpot{2391.7f, -74.076f, 833.8f};  // where the opening model appears

// Accepts null, which lets the arrow lookups and unset scene references be passed straight in.
void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void Show(const engine::Ref<engine::GameObject>& o, bool shown) { Show(o.get(), shown); }

// Bounds-checked lookup for all the scene lists, whose lengths may differ. In a list of 3, indexes
// 3 and -1 both give null. The pointer leads into the list itself, so it must not be kept while
// the list changes.
template <class T>
const T* At(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

// --- helpers -------------------------------------------------------------------------------

int VehicleSelect::SpecialTarget(int gun) {
    // A gun missing from the catalog gives -1, which callers can tell from a real target.
    const GunRecord* record = GunCatalog::Find(gun);
    return record ? record->videos : -1;
}

bool VehicleSelect::Owned(int gun) const { return prefs().GetInt(SaveKeys::Car.Name(gun)) == SaveKeys::kOwned; }

// Slot 0 is the arrow of the normal guns and slot 1 that of the special ones. A missing slot and
// an unset reference both come back as null.
engine::GameObject* VehicleSelect::PrevAt(int i) const {
    auto* ref = At(PrevBtn, i);
    return ref ? ref->get() : nullptr;
}

engine::GameObject* VehicleSelect::NextAt(int i) const {
    auto* ref = At(NextBtn, i);
    return ref ? ref->get() : nullptr;
}

void VehicleSelect::SpawnModel(const engine::Vector3& at) {
    auto* model = At(vehicles, ID);
    // Two cases end here: an index outside the list, and a slot in the list with no model set.
    if (!model || !*model) return;
    const engine::Quaternion rotation = point ? point->rotation() : engine::Quaternion::identity();
    runtime().Instantiate(**model, at, rotation);
}

// Finds the model by its tag, not by a kept pointer, so the templates must be tagged "Player" to
// be removed when the gun changes.
void VehicleSelect::RemoveModel() {
    if (auto* shown = runtime().FindWithTag("Player")) runtime().Destroy(shown);
}

void VehicleSelect::SetPrice(int gun) {
    if (!vehiclePriceText) return;
    const int* price = At(Values, gun);
    // A gun with no price still gets the sign, so the text of the gun before it does not stay on
    // show.
    vehiclePriceText->text = price ? std::to_string(*price) + " $" : std::string(" $");
}

void VehicleSelect::SetName(int gun) {
    if (!gunPriceText) return;
    const std::string* name = At(gunNames, gun);
    gunPriceText->text = name ? *name : std::string();
}

void VehicleSelect::StoreAndReadID(int id) {
    SaveKeys::SetInt(prefs(), SaveKeys::CarID, id);
    // Reading back keeps ID equal to what the save now holds, which is what the level's loader
    // will use.
    ID = SaveKeys::GetInt(prefs(), SaveKeys::CarID);
}

// --- lifecycle -----------------------------------------------------------------------------

void VehicleSelect::OnCreate() {
    const std::string key(SaveKeys::DialogueAlreadyShown.name);
    if (FlagStore::GetBool(key)) {
        log().Info("Seen", &gameObject());
        return;
    }
    // The flag is set before the greeting and even when no pop-up is linked, so the greeting is
    // tried only once per save.
    FlagStore::SetBool(key, true);
    if (_popRef) _popRef->Welcome();
}

void VehicleSelect::OnStart() {
    Show(PrevAt(1), false);
    Show(NextAt(0), true);
    tMoney = runtime().FindObjectOfType<T_Money>();
    auto& store = prefs();
    // The free grant of gun 0 happens once per save. The flag is shared with the special-gun
    // screen, so the second screen to open finds it done.
    if (SaveKeys::GetInt(store, SaveKeys::FirstRun) != SaveKeys::kFirstRunDone) {
        store.SetInt(SaveKeys::Car.Name(0), SaveKeys::kOwned);
        SaveKeys::SetInt(store, SaveKeys::FirstRun, SaveKeys::kFirstRunDone);
    }
    // The screen opens on the first gun of the active group, and this replaces the index saved
    // earlier.
    StoreAndReadID(specialGunIsActive ? kFirstSpecialGun : 0);
    if (tMoney) tMoney->UpdateDisplay();
    if (vehiclePriceText) vehiclePriceText->text = "FREE $";
    SetName(ID);
    if (ID <= kLastNormalGun) {
        // Only normal guns take their controls from coin ownership here; the special branch just
        // hides its back arrow, as there is nothing before the first special gun.
        GunCall();
        if (ID == 0) Show(PrevAt(0), false);
    } else if (ID == kFirstSpecialGun) {
        Show(PrevAt(1), false);
    }
}

// --- views ---------------------------------------------------------------------------------

void VehicleSelect::GunCall() {
    const bool owned = Owned(ID);
    Show(Lock, !owned);
    Show(Buy, !owned);
    Show(Unlock, owned);
    Show(NextButton, owned);
}

void VehicleSelect::InstaWeapons() {
    Show(NextAt(0), true);
    if (specialGunIsActive) {
        ID = kFirstSpecialGun;
    } else {
        ID = 0;
        // Gun 0 is the free one, so its controls are set to owned without asking the save.
        Show(PrevAt(0), false);
        Show(Buy, false);
        Show(Lock, false);
        Show(Unlock, true);
        Show(NextButton, true);
        SetName(0);
        if (vehiclePriceText) vehiclePriceText->text = "FREE";
    }
    StoreAndReadID(ID);
    // The model is spawned a moment later, and DelayCreate uses the ID that holds when it runs,
    // not the one at this call.
    CallLater(0.01f, [this] { DelayCreate(); });
}

void VehicleSelect::SpecialInstaWeapons() {
    ID = kFirstSpecialGun;
    // The counter has to equal the target exactly. When it does not, the three special controls
    // stay as they were.
    if (AdHooks::Of(runtime()).SpecialCounter(kFirstSpecialGun) == SpecialTarget(kFirstSpecialGun)) {
        Show(SplLock, false);
        Show(SplBuyBtn, false);
        Show(SplNextButton, true);
    }
    SetName(kFirstSpecialGun);
    StoreAndReadID(kFirstSpecialGun);
    CallLater(0.01f, [this] { DelayCreate(); });
}

void VehicleSelect::DelayCreate() { SpawnModel(kFirstModelSpot); }

// Shared by both arrows for special guns and expects ID to be updated and the old model removed
// already. It clears specialGunIsActive at the end, whichever arrow was used.
void VehicleSelect::SpecialNextGuns() {
    if (point) SpawnModel(point->position());
    const bool owned = Owned(ID);
    Show(Lock, !owned);
    Show(Unlock, owned);
    // Buy is only ever hidden here; for a gun not owned it keeps the state it had.
    if (owned) Show(Buy, false);
    if (Enchant) Enchant->Play();
    specialGunIsActive = false;
    SetName(ID);
}

// --- arrows --------------------------------------------------------------------------------

void VehicleSelect::NextCar() {
    InputManager::SetMultiTouchEnabled(false);
    // Both pairs of arrows are shown first, and the branches below then hide the ones at a limit.
    for (int i = 0; i < 2; ++i) {
        Show(NextAt(i), true);
        Show(PrevAt(i), true);
    }
    // At the last gun the arrow does not move: it hides, and the model on show stays the
    // only one.
    if (ID >= static_cast<int>(vehicles.size()) - 1) {
        if (ID == 17) Show(NextAt(1), false);
        return;
    }
    // ID itself changes only when it is read back below; the test above has made sure that ID + 1
    // is still in the list.
    SaveKeys::SetInt(prefs(), SaveKeys::CarID, ID + 1);
    RemoveModel();
    ID = SaveKeys::GetInt(prefs(), SaveKeys::CarID);
    if (ID <= kLastNormalGun) {
        // The last normal gun ends its group, so the first pair's next arrow goes away there.
        if (ID == kLastNormalGun) Show(NextAt(0), false);
        if (point) SpawnModel(point->position());
        GunCall();
        if (Enchant) Enchant->Play();
        SetPrice(ID);
        SetName(ID);
        return;
    }
    if (ID == GunCatalog::kCount - 1) Show(NextAt(1), false);
    SpecialNextGuns();
}

void VehicleSelect::PrevCar() {
    InputManager::SetMultiTouchEnabled(false);
    // These two checks use the gun still on show, before the index moves.
    if (ID == kFirstSpecialGun && specialGunIsActive) Show(PrevAt(1), false);
    if (ID == 0 && !specialGunIsActive) Show(PrevAt(0), false);
    // Stepping back from gun 1 brings both arrows up, moves to 0 and hides the back arrow again.
    // At 0 neither branch applies, so the index stays.
    if (ID >= 1 && ID <= kLastNormalGun) {
        Show(PrevAt(0), true);
        --ID;
        Show(NextAt(0), true);
        if (ID == 0) Show(PrevAt(0), false);
    } else if (ID >= kFirstSpecialGun) {
        Show(PrevAt(1), true);
        --ID;
        Show(NextAt(1), true);
        if (ID == kFirstSpecialGun) Show(PrevAt(1), false);
        if (ID == 15 || ID == 16) specialGunIsActive = true;
    }
    SaveKeys::SetInt(prefs(), SaveKeys::CarID, ID);
    RemoveModel();
    ID = SaveKeys::GetInt(prefs(), SaveKeys::CarID);
    if (ID > kLastNormalGun) {
        SpecialNextGuns();
    } else if (!specialGunIsActive) {
        if (point) SpawnModel(point->position());
        GunCall();
        if (Enchant) Enchant->Play();
        // Gun 0 shows the word in place of its entry in the price list.
        if (ID == 0) {
            if (vehiclePriceText) vehiclePriceText->text = "FREE";
        } else {
            SetPrice(ID);
        }
        SetName(ID);
    }
}

// --- choosing and buying -------------------------------------------------------------------

void VehicleSelect::SelectCar() {
    if (Owned(ID)) SaveKeys::SetInt(prefs(), SaveKeys::CarID, ID);
}

// The tests run from missing data to ownership to balance, so nothing is written unless the sale
// goes through. With 1200 coins and a price of 500, the gun is marked owned and the wallet drops
// to 700.
void VehicleSelect::BuyCar() {
    const int* price = At(Values, ID);
    if (!price || !tMoney) return;
    // A gun already owned is not sold twice.
    if (Owned(ID)) return;
    if (tMoney->GetMoney() < *price) return;
    prefs().SetInt(SaveKeys::Car.Name(ID), SaveKeys::kOwned);
    // The wallet adds what it is given, hence the minus sign; it also saves the new balance.
    tMoney->SetMoney(-*price);
    Show(Lock, false);
    Show(Unlock, true);
    Show(Buy, false);
    Show(NextButton, true);
    tMoney->UpdateDisplay();
}

void VehicleSelect::SplGunSelect() {
    SaveKeys::SetInt(prefs(), SaveKeys::CarID, kFirstSpecialGun);
    // The choice is flushed at once. No model is spawned here, only the index and the special
    // arrows are set.
    prefs().Flush();
    ID = SaveKeys::GetInt(prefs(), SaveKeys::CarID);
    if (ID == kFirstSpecialGun) {
        Show(PrevAt(1), false);
        Show(NextAt(1), true);
    }
}

void VehicleSelect::NormalGunSelect() { specialGunIsActive = false; }

void VehicleSelect::SplGunChecking() {
    const int target = SpecialTarget(ID);
    // Without the first test, a gun missing from the catalog would have its counter compared with
    // -1.
    if (target < 0 || AdHooks::Of(runtime()).SpecialCounter(ID) != target) return;
    Show(SplLock, false);
    Show(SplBuyBtn, false);
    Show(SplNextButton, true);
}

void VehicleSelect::DestroyWeapons() {
    // Clearing the flag makes the next opening start from gun 0 instead of the first special gun.
    specialGunIsActive = false;
    RemoveModel();
}

// Changes only the index in memory; the saved CarID stays until something stores it again.
void VehicleSelect::ResetIDforBack() {
    if (ID > 0) ID = 0;
}

// Undoes the switch-off that both arrows make on each press.
void VehicleSelect::EnableMultiTouch() { InputManager::SetMultiTouchEnabled(true); }

void VehicleSelect::OpenCustomizeMenu() {
    if (!Owned(ID)) return;
    Show(mainMenu, false);
    Show(customizeMenu, true);
    Show(selectButtons, false);
}

// The target comes from the control that calls this, and it is hidden only for an owned gun.
void VehicleSelect::GoToCustomize(engine::GameObject* target) {
    if (Owned(ID)) Show(target, false);
}

// The strings are the names scenes use for these members, so renaming a member in code must leave
// its string alone. tMoney is read-only because OnStart looks it up.
void VehicleSelect::Register(engine::TypeRegistry& r) {
    r.Component<VehicleSelect>("VehicleSelect")
        .Field("vehicles", &VehicleSelect::vehicles)
        .Field("point", &VehicleSelect::point)
        .Field("Values", &VehicleSelect::Values)
        .Field("gunNames", &VehicleSelect::gunNames)
        .Field("Lock", &VehicleSelect::Lock)
        .Field("Unlock", &VehicleSelect::Unlock)
        .Field("Buy", &VehicleSelect::Buy)
        .Field("NextButton", &VehicleSelect::NextButton)
        .Field("SplLock", &VehicleSelect::SplLock)
        .Field("SplBuyBtn", &VehicleSelect::SplBuyBtn)
        .Field("SplNextButton", &VehicleSelect::SplNextButton)
        .Field("PrevBtn", &VehicleSelect::PrevBtn)
        .Field("NextBtn", &VehicleSelect::NextBtn)
        .Field("vehiclePriceText", &VehicleSelect::vehiclePriceText)
        .Field("gunPriceText", &VehicleSelect::gunPriceText)
        .Field("Enchant", &VehicleSelect::Enchant)
        .Field("_popRef", &VehicleSelect::_popRef)
        .Field("mainMenu", &VehicleSelect::mainMenu)
        .Field("customizeMenu", &VehicleSelect::customizeMenu)
        .Field("selectButtons", &VehicleSelect::selectButtons)
        .Field("customValues", &VehicleSelect::customValues)
        .Field("levelName", &VehicleSelect::levelName)
        .Field("Loading", &VehicleSelect::Loading)
        .Field("ID", &VehicleSelect::ID)
        .Field("specialGunIsActive", &VehicleSelect::specialGunIsActive)
        .ReadOnly("tMoney", &VehicleSelect::tMoney)
        .Operation("InstaWeapons", &VehicleSelect::InstaWeapons)
        .Operation("SpecialInstaWeapons", &VehicleSelect::SpecialInstaWeapons)
        .Operation("NextCar", &VehicleSelect::NextCar)
        .Operation("PrevCar", &VehicleSelect::PrevCar)
        .Operation("SelectCar", &VehicleSelect::SelectCar)
        .Operation("BuyCar", &VehicleSelect::BuyCar)
        .Operation("SplGunSelect", &VehicleSelect::SplGunSelect)
        .Operation("NormalGunSelect", &VehicleSelect::NormalGunSelect)
        .Operation("SplGunChecking", &VehicleSelect::SplGunChecking)
        .Operation("DestroyWeapons", &VehicleSelect::DestroyWeapons)
        .Operation("ResetIDforBack", &VehicleSelect::ResetIDforBack)
        .Operation("EnableMultiTouch", &VehicleSelect::EnableMultiTouch)
        .Operation("OpenCustomizeMenu", &VehicleSelect::OpenCustomizeMenu)
        .Operation("GoToCustomize", &VehicleSelect::GoToCustomize)
        .Operation("DelayCreate", &VehicleSelect::DelayCreate);
}
