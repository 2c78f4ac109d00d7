#include "platform/store/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"

namespace {

using engine::PrefsStore;
using store_test::DamagedCopies;
using store_test::TempDir;

// The counter and the payload go in the same flush, so a torn transaction shows up
// as a payload that doesn't match the counter.
// Tens of pages, so the commit takes many writes and a kill can land between them.
std::string PayloadFor(int counter) {
    return std::string(20000 + (counter * 7919) % 100000, static_cast<char>('a' + counter % 26));
}

[[noreturn]] void RunFlushLoop(const std::filesystem::path& file, int reportFd) {
    PrefsStore store(file);
    const int start = store.GetInt("counter");
    for (int counter = start + 1; counter < start + 1000000; ++counter) {
        store.SetInt("counter", counter);
        store.SetString("payload", PayloadFor(counter));
        store.SetFloat("progress", static_cast<float>(counter) * 0.5f);
        if (!store.Flush()) _exit(2);
        if (write(reportFd, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) _exit(3);
    }
    _exit(4);  // never got killed: the parent failed to keep up
}

TEST(PrefsStoreDurability, KilledWhileFlushingLosesNothingAlreadyFlushed) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    int lastFlushed = 0;
    // Several kills, each after a different number of flushes and a different pause,
    // so they land at different points of the write.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunFlushLoop(file, fds[1]);
        }
        close(fds[1]);

        int reported = 0;
        int value = 0;
        const int flushesBeforeKill = 5 + round * 7;
        while (reported < flushesBeforeKill && read(fds[0], &value, sizeof value) == sizeof value) {
            lastFlushed = value;
            ++reported;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(97 * round));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child stopped on its own, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        // Reports written before the kill are still in the pipe.
        while (read(fds[0], &value, sizeof value) == sizeof value) lastFlushed = value;
        close(fds[0]);
        ASSERT_GE(reported, flushesBeforeKill);

        std::vector<std::string> errors;
        PrefsStore reopened(file, [&](const std::string& m) { errors.push_back(m); });
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_TRUE(DamagedCopies(dir.path()).empty());
        const int counter = reopened.GetInt("counter");
        EXPECT_GE(counter, lastFlushed);
        EXPECT_EQ(reopened.GetString("payload"), PayloadFor(counter));
        EXPECT_EQ(reopened.GetFloat("progress"), static_cast<float>(counter) * 0.5f);
        lastFlushed = counter;
    }
}

}  // namespace
