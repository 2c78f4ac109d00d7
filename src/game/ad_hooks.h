#pragma once
// The calls the shell makes into the ad and messaging services, behind one seam: the
// ad code fills the hooks when it starts, and until then (or in a build or test
// without it) every call is a no-op and every counter reads 0. The shell never
// includes the ad code, so the two can be built and tested apart.

#include <functional>

#include "platform/core/service.h"

namespace engine {
class Runtime;
}

class AdHooks final : public engine::Service {
public:
    // --- filled by the ad code ----------------------------------------------------------
    std::function<void()> destroyBanner;         // remove the banner on show
    std::function<void()> startMessaging;        // the messaging service's start-up
    std::function<int(int gun)> specialCounter;  // counter of special gun 14..17
    std::function<void()> showRewardedVideo;     // the energy refill's video

    // --- what the shell calls -----------------------------------------------------------
    static AdHooks& Of(engine::Runtime& runtime);
    void DestroyBanner();
    void StartMessaging();
    int SpecialCounter(int gun) const;
    void ShowRewardedVideo();

    // Calls made, hook or not (tests and scripts read them).
    int destroyBannerCalls = 0;
    int startMessagingCalls = 0;
    int showRewardedVideoCalls = 0;
};
