#include "platform/ui/text.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void Text::Register(TypeRegistry& r) {
    r.Component<Text>("Text")
        .Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize);
}

}  // namespace engine
