#pragma once
// SIGINT, SIGTERM and SIGHUP end the game the orderly way: the handler only notes the
// signal, and the main loop (or, during a script, the service below at the end of a
// frame) saves before the process goes.

namespace engine {
class Runtime;
}

// Installs the handlers. A second signal of the same kind while the first is being
// handled ends the process at once, as the default action would.
void InstallStopSignals();

// The signal that asked the game to stop, or 0.
int StopSignalReceived();

// For runs whose loop the game does not own (scenario scripts): at the end of the
// frame in which a stop signal arrived, flush the store and exit with 128 + signal
// (1 when the save failed).
void AddStopSignalService(engine::Runtime& runtime);

// 128 + the signal, the shell's convention; 1 when the final save failed.
int StopExitStatus(int signal, bool saved);
