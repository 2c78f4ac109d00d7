#pragma once
// A background scene load: progress climbs to 0.9 and holds there until activation
// is allowed; the switch then happens at the end of that frame.

namespace engine {

class SceneLoadOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    int sceneIndex() const { return sceneIndex_; }

private:
    friend class Runtime;
    int sceneIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
};

}  // namespace engine
