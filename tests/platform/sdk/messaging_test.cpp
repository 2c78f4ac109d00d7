// The local messaging service: the dependency check's continuation runs off the main
// thread, the token and messages reach listeners at the start of a frame, on the main
// thread, and a second check while one runs is ignored.
#include "platform/sdk/messaging.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "sdk_fixture.h"

namespace sdk_test {
namespace {

TEST_F(SdkFixture, TheCheckRunsOffTheMainThreadAndTheTokenComesInTheNextFrame) {
    engine::Messaging& messaging = engine::Messaging::Of(runtime());
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<int> continuations{0};
    std::atomic<bool> offMain{false};
    std::vector<std::string> tokens;
    std::vector<std::thread::id> tokenThreads;
    messaging.tokenReceived.AddListener([&](std::string token) {
        tokens.push_back(token);
        tokenThreads.push_back(std::this_thread::get_id());
    });
    messaging.CheckAndFixDependenciesAsync([&](engine::DependencyStatus status) {
        offMain = std::this_thread::get_id() != main;
        if (status == engine::DependencyStatus::Available) ++continuations;
    });
    messaging.CheckAndFixDependenciesAsync([&](engine::DependencyStatus) { ++continuations; });  // ignored
    messaging.WaitForDependencyCheck();
    EXPECT_EQ(continuations, 1);
    EXPECT_TRUE(offMain);
    EXPECT_TRUE(messaging.dependencyCheckDone());
    EXPECT_TRUE(tokens.empty()) << "nothing reaches listeners between frames";

    Step(3);
    ASSERT_EQ(tokens.size(), 1u) << "one token per run";
    EXPECT_EQ(tokens[0].rfind("local-token-", 0), 0u);
    EXPECT_EQ(tokenThreads[0], main);
}

TEST_F(SdkFixture, PushedMessagesArriveInOrderAtTheNextFrame) {
    engine::Messaging& messaging = engine::Messaging::Of(runtime());
    std::vector<std::string> got;
    messaging.messageReceived.AddListener([&](engine::PushMessage m) { got.push_back(m.from + ": " + m.body); });
    messaging.Push({"crypt-news", "one"});
    messaging.Push({"crypt-news", "two"});
    EXPECT_TRUE(got.empty());
    Step();
    EXPECT_EQ(got, (std::vector<std::string>{"crypt-news: one", "crypt-news: two"}));
    Step();
    EXPECT_EQ(got.size(), 2u);
}

}  // namespace
}  // namespace sdk_test
