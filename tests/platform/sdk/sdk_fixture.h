#pragma once
// The tests of the ad and messaging services themselves: a runtime with the engine's
// types registered (the scenario runner needs them), and the captured log.

#include <string>

#include "platform/scene_io/register_engine_types.h"
#include "platform/scene_io/type_registry.h"
#include "platform/sdk/ad_mediation.h"
#include "support/runtime_fixture.h"

namespace sdk_test {

class SdkFixture : public engine::test::RuntimeFixture {
protected:
    SdkFixture() { engine::RegisterEngineTypes(engine::TypeRegistry::Instance()); }

    engine::AdMediation& ads() { return engine::AdMediation::Of(runtime()); }
    bool Logged(const std::string& part) {
        for (const auto& e : logs().entries())
            if (e.message.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace sdk_test
