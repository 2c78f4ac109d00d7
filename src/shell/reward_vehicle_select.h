#pragma once
// SpecialVehicleSelect, the second special-gun screen: its own list of models (tagged
// "SpecialPlayer"), indexed by "CarHD", sharing the ownership keys with the gun screen.
//
// The file is named for the guns it shows, the ones earned with rewarded videos, rather
// than after its type: the type's name is kept as the scenes spell it.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine
class T_Money;

class SpecialVehicleSelect : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> vehicles;
    engine::Ref<engine::Transform> point;
    std::vector<int> Values;
    engine::Ref<engine::GameObject> Lock, Buy;
    engine::Ref<engine::Text> vehiclePriceText;
    engine::Ref<T_Money> tMoney;
    engine::Ref<engine::GameObject> mainMenu, customizeMenu, selectButtons;
    int HD = 0;                                               // index on show
    std::string levelName = "Day_Scene";                      // declared; unused
    std::vector<int> customValues;                            // declared; unused
    std::vector<engine::Ref<engine::GameObject>> cusButtons;  // declared; unused
    engine::Ref<engine::GameObject> Loading;                  // declared; unused

    void InstaWeapons();
    void NextCar();
    void PrevCar();
    void SelectCar();
    void BuyCar();
    void OpenCustomizeMenu();
    void GoToCustomize(engine::GameObject* target);
    void DestroyWeapons();

    void OnStart() override;

    static void Register(engine::TypeRegistry& r);

private:
    bool Owned() const;
    void Move(int step);
    void ShowOwnership();
    void SetPrice();
    void Spawn(const engine::Vector3& at);
};
