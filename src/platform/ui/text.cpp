/*
 * Ties the label component's members, and the nine anchor names its alignment can take, to the
 * type registry, so that scene data can set them by key.
 */
#include "platform/ui/text.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void Text::Register(TypeRegistry& r) {
    // The pairs are written out by hand, so an enumerator added to TextAnchor has no name in scene
    // data until it gets its own entry here.
    r.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                      {"UpperCenter", TextAnchor::UpperCenter},
                                      {"UpperRight", TextAnchor::UpperRight},
                                      {"MiddleLeft", TextAnchor::MiddleLeft},
                                      {"MiddleCenter", TextAnchor::MiddleCenter},
                                      {"MiddleRight", TextAnchor::MiddleRight},
                                      {"LowerLeft", TextAnchor::LowerLeft},
                                      {"LowerCenter", TextAnchor::LowerCenter},
                                      {"LowerRight", TextAnchor::LowerRight}});
    r.Component<Text>("Text")
        .Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
}

}  // namespace engine
