/*
 * Forwards the shell's calls to the hooks that are filled and counts the banner, messaging and
 * video calls.
 */
#include "game/ad_hooks.h"

#include "platform/core/runtime.h"

AdHooks& AdHooks::Of(engine::Runtime& runtime) { return runtime.GetOrAddService<AdHooks>(); }

void AdHooks::DestroyBanner() {
    // Counted ahead of the hook test, so a call with no hook still adds one.
    ++destroyBannerCalls;
    if (destroyBanner) destroyBanner();
}

void AdHooks::StartMessaging() {
    ++startMessagingCalls;
    if (startMessaging) startMessaging();
}

int AdHooks::SpecialCounter(int gun) const { return specialCounter ? specialCounter(gun) : 0; }

void AdHooks::ShowRewardedVideo() {
    ++showRewardedVideoCalls;
    if (showRewardedVideo) showRewardedVideo();
}
