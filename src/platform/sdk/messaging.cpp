/*
 * Runs a one-off dependency check on a worker thread, which signals its end through the atomic
 * checkDone_; OnFrameBegin then joins the worker, sends one token and delivers the queued
 * messages.
 */
#include "platform/sdk/messaging.h"

#include "platform/core/runtime.h"

namespace engine {

Messaging& Messaging::Of(Runtime& runtime) { return runtime.GetOrAddService<Messaging>(); }

// Destroying a std::thread that is still joinable ends the program, so the worker is joined first.
Messaging::~Messaging() { WaitForDependencyCheck(); }

void Messaging::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    if (checking_) return;
    checking_ = true;
    worker_ = std::thread([this, continuation = std::move(continuation)] {
        // Nothing to fetch or fix offline: the platform has what the service needs.
        if (continuation) continuation(DependencyStatus::Available);
        checkDone_.store(true);
    });
}

void Messaging::WaitForDependencyCheck() {
    if (worker_.joinable()) worker_.join();
}

void Messaging::OnFrameBegin() {
    if (checking_ && !tokenSent_ && checkDone_.load()) {
        WaitForDependencyCheck();
        tokenSent_ = true;
        tokenReceived.Invoke("local-token-" + std::to_string(reinterpret_cast<std::uintptr_t>(this) & 0xffff));
    }
    // The count is taken up front, so a message pushed by a listener waits for the next call.
    for (std::size_t n = pendingMessages_.size(); n > 0 && !pendingMessages_.empty(); --n) {
        PushMessage m = std::move(pendingMessages_.front());
        pendingMessages_.pop_front();
        messageReceived.Invoke(m);
    }
}

}  // namespace engine
