/*
 * Hands one registry to the static Register of each decoration class, which adds its own name,
 * fields and operations. A new decoration needs its header included and a line here before scene
 * data can name it. The three clip-speed classes share one header but register separately.
 */
#include "decor/register_decor_types.h"

#include "decor/animation_clip_speed.h"
#include "decor/color_loader.h"
#include "decor/color_picker.h"
#include "decor/custom_buttons.h"
#include "decor/fog_change.h"
#include "decor/fps1.h"
#include "decor/menu_camera.h"
#include "decor/parallax.h"
#include "decor/partical_destroy.h"
#include "decor/rotation_spin.h"
#include "decor/rotator.h"
#include "decor/sound_manager.h"
#include "decor/t_roof1.h"

void RegisterDecorTypes(engine::TypeRegistry& registry) {
    RotationSpin::Register(registry);
    Rotator::Register(registry);
    Parallax::Register(registry);
    AnimationClipSpeed::Register(registry);
    AnimationClipSpeed1::Register(registry);
    AnimationClipSpeed2::Register(registry);
    FogChange::Register(registry);
    ParticalDestroy::Register(registry);
    FPS1::Register(registry);
    SoundManager::Register(registry);
    MenuCamera::Register(registry);
    CustomButtons::Register(registry);
    ColorLoader::Register(registry);
    ColorPicker::Register(registry);
    T_Roof1::Register(registry);
}
