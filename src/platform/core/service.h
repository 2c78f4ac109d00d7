#pragma once
// An engine service that takes part in the frame (physics, animation, audio, UI,
// drawing). The runtime calls these hooks at fixed points of every frame; a service
// overrides the ones it needs.

namespace engine {

class Scene;

class Service {
public:
    virtual ~Service() = default;
    virtual void OnFrameBegin() {}                     // after the touch layer advanced
    virtual void OnPhysicsSimulate(float /*step*/) {}  // after the components' physics step
    virtual void OnNavigationStep() {}                 // agents move: after sequences, before the animation pass
    virtual void OnAnimationPass() {}                  // state machines, before animation-move
    virtual void OnRender() {}                         // after the GUI pass
    virtual void OnEndOfFrame() {}                     // after destruction and scene loads
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
};

}  // namespace engine
