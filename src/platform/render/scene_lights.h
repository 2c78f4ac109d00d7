#pragma once
// The runtime's enabled point lights and contact shadows on shown objects, in creation
// order, so a frame walks them without searching the scene.

#include "platform/core/enabled_list.h"
#include "platform/core/service.h"

namespace engine {

class BlobShadow;
class PointLight;
class Runtime;

class SceneLights final : public Service {
public:
    static SceneLights& Of(Runtime& runtime);

    EnabledList<PointLight>& lights() { return lights_; }
    const EnabledList<PointLight>& lights() const { return lights_; }
    EnabledList<BlobShadow>& shadows() { return shadows_; }
    const EnabledList<BlobShadow>& shadows() const { return shadows_; }

private:
    EnabledList<PointLight> lights_;
    EnabledList<BlobShadow> shadows_;
};

}  // namespace engine
