#pragma once
// The fixture of every behaviour test: a headless runtime stepped with an exact frame
// time, a store in a fresh temporary folder, a captured log and a scripted touch feeder.
//
//   TEST_F(RuntimeFixture, ShieldDropsAfterHalfASecond) {
//       auto* witch = Make("Witch");
//       ...
//       StepSeconds(0.5f);
//   }

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/capture_sink.h"
#include "platform/core/runtime.h"
#include "platform/devices/scripted_feeder.h"

namespace engine::test {

// A folder that exists for the life of the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class RuntimeFixture : public ::testing::Test {
protected:
    RuntimeFixture();
    ~RuntimeFixture() override;
    // Ends the runtime before the derived fixture's members go, so OnDisable and
    // OnDestroy steps can still reach them. A derived TearDown must call this one.
    void TearDown() override;

    Runtime& runtime() { return *runtime_; }
    PrefsStore& prefs() { return runtime_->prefs(); }
    CaptureSink& logs() { return *capture_; }
    ScriptedFeeder& feeder() { return *feeder_; }
    const std::filesystem::path& dataDir() const { return dataDir_.path(); }

    // The exact real duration of each frame that Step runs (1/60 s unless set).
    float frameTime = 1.0f / 60.0f;
    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(float seconds);

    GameObject* Make(std::string name, GameObject* parent = nullptr);
    template <class T>
    T* MakeWith(std::string name, GameObject* parent = nullptr) {
        return Make(std::move(name), parent)->AddComponent<T>();
    }

    // Ends the runtime (flushing the store) and starts a new one on the same folder,
    // as a second launch of the game would.
    void Relaunch();
    // Starts the runtime with an empty active scene so objects have somewhere to live.
    virtual void StartRuntime();

private:
    TempDir dataDir_;
    std::unique_ptr<Runtime> runtime_;
    std::shared_ptr<CaptureSink> capture_;
    std::unique_ptr<ScriptedFeeder> feeder_;
};

}  // namespace engine::test
