#pragma once
// The scenario verbs of the local ad service, so a script can play every ad path:
//   ads SETTING VALUE          a test-ad setting, as a line of ad_test_settings.txt
//                              (ads fillRate 0, ads failShows on, ads playSeconds 2)
//   ads defaults               every test-ad setting back to its default
//   ads close | ads click      the viewer closes / taps the playing ad (or the banner)
//   expect ads STATE OP VALUE  the service's state: playing, secondsLeft, initialised,
//                              rewardedAvailable, interstitialReady, bannerShown,
//                              bannerPosition, bannerLoads, rewardedShown,
//                              interstitialsShown, applicationPaused
// Settings and states are checked when the script is parsed. Registered by
// RegisterAdScenarioVerbs at start-up (the runner sits below this service).

namespace engine {

void RegisterAdScenarioVerbs();

}  // namespace engine
