/*
 * Turns a stop signal into an orderly exit. The handler stores the signal's number in `received`,
 * which the main loop or the service polls through StopSignalReceived(); saving and printing wait
 * for that poll because they are not async-signal-safe.
 */
#include "app/stop_signals.h"

#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/core/runtime.h"
#include "platform/core/service.h"

namespace {

// volatile sig_atomic_t is the type a handler may write while normal code reads it.
volatile std::sig_atomic_t received = 0;

extern "C" void NoteStopSignal(int signal) {
    received = signal;
    // The next one of this kind is not waited for.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
}

class StopSignalService final : public engine::Service {
public:
    explicit StopSignalService(engine::Runtime& runtime) : runtime_(runtime) {}
    void OnEndOfFrame() override {
        const int signal = StopSignalReceived();
        if (signal == 0) return;
        // Flush() runs first, so savingDisabled() is asked after the attempt to write.
        const bool saved = runtime_.prefs().Flush() && !runtime_.prefs().savingDisabled();
        std::fprintf(stderr, "cryptshot: stopped by signal %d; %s\n", signal,
                     saved ? "the saved state was written" : "the saved state could NOT be written");
        // _Exit skips stdio flushing, atexit handlers and destructors, so buffered output must go
        // out here.
        std::fflush(nullptr);
        std::_Exit(StopExitStatus(signal, saved));
    }

private:
    engine::Runtime& runtime_;
};

}  // namespace

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int StopSignalReceived() { return static_cast<int>(received); }

void AddStopSignalService(engine::Runtime& runtime) { runtime.AddService<StopSignalService>(runtime); }

// SIGTERM (15) gives 143 after a good save.
int StopExitStatus(int signal, bool saved) { return saved ? 128 + signal : 1; }
