#pragma once
// The level's pause, resume and home controls. Every way out of a pause sets the
// time scale back to 1.

#include "platform/core/component.h"

namespace engine {
class TypeRegistry;
}

class Pause : public engine::Component {
public:
    // Scene controls.
    void Paused();  // time scale 0; the pause flag is the pause control's business
    void Resume();  // time scale 1
    void Resume_Btn();
    void LevelFailedResume();
    void Home_Return();
    void Reset();
    void DestroyBanner();
    void ShowingFullAd() {}

    static void Register(engine::TypeRegistry& r);

private:
    bool Unpause();
};
