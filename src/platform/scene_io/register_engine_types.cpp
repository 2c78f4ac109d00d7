/*
 * Fills a type registry with the transform's fields and two enumerations, each under the text name
 * that lookups use. Fields with a setter can be written through the registry, and those added as
 * read-only can only be read.
 */
#include "platform/scene_io/register_engine_types.h"

#include "platform/core/application.h"
#include "platform/core/transform.h"
#include "platform/devices/key_code.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

// World and local forms of position, rotation and Euler angles are separate fields, each with its
// own getter and setter. Scale is writable only in its local form.
void RegisterEngineTypes(TypeRegistry& r) {
    r.Component<Transform>("Transform")
        .Field("position", &Transform::position, &Transform::SetPosition)
        .Field("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Field("rotation", &Transform::rotation, &Transform::SetRotation)
        .Field("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Field("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
        .Field("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Field("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .ReadOnly("lossyScale", &Transform::lossyScale)
        .ReadOnly("forward", &Transform::forward)
        .ReadOnly("right", &Transform::right)
        .ReadOnly("up", &Transform::up)
        .ReadOnly("childCount", &Transform::childCount);

    // The table is built from the platform's own key list, so a new key code needs no edit here.
    // ScenarioRecorder writes keys with the same KeyCodeName, which keeps recorded names equal to
    // the registered ones.
    std::vector<std::pair<std::string, KeyCode>> keys;
    for (KeyCode code : AllKeyCodes()) keys.emplace_back(std::string(KeyCodeName(code)), code);
    r.Enum<KeyCode>("KeyCode", std::move(keys));

    r.Enum<RuntimePlatform>("RuntimePlatform", {{"LinuxPlayer", RuntimePlatform::LinuxPlayer},
                                                {"LinuxHeadless", RuntimePlatform::LinuxHeadless},
                                                {"Android", RuntimePlatform::Android},
                                                {"WindowsPlayer", RuntimePlatform::WindowsPlayer},
                                                {"OSXPlayer", RuntimePlatform::OSXPlayer}});
}

}  // namespace engine
