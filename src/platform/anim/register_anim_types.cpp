#include "platform/anim/register_anim_types.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry& r) {
    Animation::Register(r);
    Animator::Register(r);
}

}  // namespace engine
