#pragma once
// The push-messaging and analytics service, local and offline. The dependency check
// runs on a worker thread and its continuation runs there too: it may only switch
// analytics on (an atomic flag), never touch game state. The registration token and
// messages reach listeners on the main thread at the start of a frame, like the ad
// service's events. A token is issued in the frame after the dependency check ended;
// messages come from PushMessage (scripts and tests: there is no server).

#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/event.h"
#include "platform/core/service.h"

namespace engine {

class Runtime;

enum class DependencyStatus { Available, UnavailableOther };

struct PushMessage {
    std::string from;
    std::string body;
};

class Messaging final : public Service {
public:
    explicit Messaging(Runtime& runtime) : runtime_(runtime) {}
    ~Messaging() override;
    static Messaging& Of(Runtime& runtime);

    // Starts the check; `continuation` runs on the worker thread when it ends. A second
    // call while one runs is ignored.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    void SetAnalyticsCollectionEnabled(bool on) { analytics_.store(on); }
    bool analyticsCollectionEnabled() const { return analytics_.load(); }
    bool dependencyCheckDone() const { return checkDone_.load(); }
    void WaitForDependencyCheck();  // tests: join the worker

    void Push(PushMessage message) { pendingMessages_.push_back(std::move(message)); }

    Event<std::string> tokenReceived;
    Event<PushMessage> messageReceived;

    void OnFrameBegin() override;

private:
    Runtime& runtime_;
    std::thread worker_;
    std::atomic<bool> analytics_{false};
    std::atomic<bool> checkDone_{false};
    bool checking_ = false;
    bool tokenSent_ = false;
    std::deque<PushMessage> pendingMessages_;
};

}  // namespace engine
