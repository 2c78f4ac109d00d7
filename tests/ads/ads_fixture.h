#pragma once
// The ad tests: a runtime with the shell and ad types registered, the game's app key
// applied, and small helpers over the captured log.

#include <string>

#include "ads/register_ads_types.h"
#include "game/game_settings.h"
#include "game/register_game_types.h"
#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/register_ui_types.h"
#include "shell/register_shell_types.h"
#include "support/runtime_fixture.h"

namespace ads_test {

class AdsFixture : public engine::test::RuntimeFixture {
protected:
    AdsFixture() {
        auto& r = engine::TypeRegistry::Instance();
        engine::RegisterEngineTypes(r);
        engine::RegisterUiTypes(r);
        RegisterGameTypes(r);
        RegisterShellTypes(r);
        RegisterAdsTypes(r);
    }
    void SetUp() override { SetAppKey("5e1c0a7b"); }

    void SetAppKey(const std::string& key) {
        GameSettings settings;
        settings.adAppKey = key;
        GameSettings::Apply(runtime(), settings);
    }
    engine::AdMediation& ads() { return engine::AdMediation::Of(runtime()); }

    int LogCount(const std::string& part) {
        int n = 0;
        for (const auto& e : logs().entries())
            if (e.message.find(part) != std::string::npos) ++n;
        return n;
    }
    bool Logged(const std::string& part) { return LogCount(part) > 0; }
};

}  // namespace ads_test
