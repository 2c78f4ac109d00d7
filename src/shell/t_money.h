#pragma once
// The coin wallet of the gun screen: the balance under its key, shown as "N $". Both
// SetMoney and ChangeMoney add (a purchase passes the negated price).

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

class T_Money : public engine::Component {
public:
    int totalMoney = 0;         // the balance, loaded when the wallet starts
    std::string totalMoneyKey;  // scene setting: "Coins" meets the level's rewards
    engine::Ref<engine::Text> totalMoneyText;
    engine::Ref<engine::AudioSource> audioSource;  // the wallet's own, taken at its start
    std::shared_ptr<engine::AudioClip> buyClip;
    std::shared_ptr<engine::AudioClip> errorClip;
    engine::Ref<engine::GameObject> showOfferWindow;  // declared; unused

    int GetMoney() const { return totalMoney; }
    void SetMoney(int value);
    void ChangeMoney(int value);
    void UpdateDisplay();
    void PlayAudio(int id);

    void OnStart() override;
    void OnUpdate() override;

    static void Register(engine::TypeRegistry& r);
};
