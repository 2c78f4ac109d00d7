#pragma once
// Registers the animation types: the clip player (Animation), the Animator, the
// AnimationClip, AnimatorController and Avatar assets and the HumanBodyBones and
// AvatarIKGoal enums.

namespace engine {

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace engine
