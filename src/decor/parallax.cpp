/*
 * Derives the offset from total game time instead of adding up steps, so no error accumulates:
 * start 0 and speed 0.5 give 2 after 4 seconds.
 */
#include "decor/parallax.h"

#include "platform/core/runtime.h"
#include "platform/scene_io/type_registry.h"

void Parallax::OnStart() { image_ = GetComponent<engine::Image>(); }

void Parallax::OnUpdate() {
    offset.x = start + time().time() * speed;
    if (image_) image_->textureOffset = offset;
}

void Parallax::Register(engine::TypeRegistry& r) {
    r.Component<Parallax>("Parallax")
        .Field("start", &Parallax::start)
        .Field("speed", &Parallax::speed)
        .Field("offset", &Parallax::offset);
}
