/*
 * Starts, steps and ends the runtime that a test runs in. Each fixture owns one temporary folder
 * that outlasts its runtimes, so a relaunch finds the earlier store. The fixed seed and frame time
 * keep runs repeatable.
 */
#include "support/runtime_fixture.h"

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cmath>

namespace engine::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() / ("cryptshot-test-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

RuntimeFixture::RuntimeFixture() { StartRuntime(); }

RuntimeFixture::~RuntimeFixture() { TearDown(); }

void RuntimeFixture::TearDown() {
    feeder_.reset();
    runtime_.reset();
}

void RuntimeFixture::StartRuntime() {
    // The feeder refers to the runtime's devices, so it goes first. The old runtime must end
    // before a new one opens the same folder.
    feeder_.reset();
    runtime_.reset();
    RuntimeOptions options;
    options.dataDir = dataDir_.path();
    options.seed = 1234;
    runtime_ = std::make_unique<Runtime>(options);
    capture_ = std::make_shared<CaptureSink>();
    runtime_->log().AddSink(capture_);
    feeder_ = std::make_unique<ScriptedFeeder>(runtime_->devices());
    runtime_->LoadEmptyScene("Test");
}

void RuntimeFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->Step(frameTime);
}

void RuntimeFixture::StepSeconds(float seconds) {
    // The small subtraction stops float error from adding a frame: 0.5 s gives 30 frames, not 31.
    const int frames = static_cast<int>(std::ceil(seconds / frameTime - 1e-4f));
    Step(frames);
}

GameObject* RuntimeFixture::Make(std::string name, GameObject* parent) {
    return runtime_->CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
}

void RuntimeFixture::Relaunch() { StartRuntime(); }

}  // namespace engine::test
