#pragma once
// Input tests run the manager inside the engine with exact frame times; the facade's
// process-wide state is cleared per test as a fresh launch of the app would have it.

#include <memory>
#include <string>

#include "input/input_manager.h"
#include "input/standalone_controller.h"
#include "input/u_input.h"
#include "support/runtime_fixture.h"

namespace input_test {

class InputFixture : public engine::test::RuntimeFixture {
protected:
    InputFixture() { UInput::ResetProcessState(); }
    void TearDown() override {
        engine::test::RuntimeFixture::TearDown();
        UInput::ResetProcessState();
        InputManager::ResetProcessState();
    }

    // A manager whose authored list is filled before its creation step runs, as scene
    // data would have it.
    template <class Fill>
    InputManager* MakeManager(Fill&& fill) {
        runtime().HoldActivation();
        auto* manager = MakeWith<InputManager>("InputManager");
        fill(*manager);
        runtime().ReleaseActivation();
        return manager;
    }
    InputManager* MakeManager() {
        return MakeManager([](InputManager&) {});
    }
    static std::shared_ptr<InputConfiguration> Config(std::string name) {
        return std::make_shared<InputConfiguration>(std::move(name));
    }
};

}  // namespace input_test
