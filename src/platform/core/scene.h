#pragma once
// A loaded scene: its name, build index and root objects. The runtime owns scenes;
// besides the active one there is the scene of objects kept across loads and the
// template library, whose objects are never shown, stepped or found.

#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class SceneKind { Level, KeptAcrossLoads, TemplateLibrary };

class Scene {
public:
    Scene(std::string name, int buildIndex, SceneKind kind)
        : name_(std::move(name)), buildIndex_(buildIndex), kind_(kind) {}

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    SceneKind kind() const { return kind_; }
    bool isLoaded() const { return loaded_; }
    // Objects of a scene that is not live never show, even with their own flag set.
    bool isLive() const { return kind_ != SceneKind::TemplateLibrary && loaded_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    SceneKind kind_;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
