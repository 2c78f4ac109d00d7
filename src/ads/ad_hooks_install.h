#pragma once
// Fills the shell's ad seam (AdHooks) with the ad code: the banner removal, the
// messaging start-up and the special-gun counters. Every ad component calls it when
// it is created; filling it again is harmless.

namespace engine {
class Runtime;
}

void InstallAdHooks(engine::Runtime& runtime);
// The messaging and analytics start-up: the dependency check (its continuation only
// switches analytics on), then the token and message handlers. Once per run.
void StartMessaging(engine::Runtime& runtime);
