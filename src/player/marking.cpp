/*
 * Registers the mark as a scene field and its two queries as callable operations under one
 * component name.
 */
#include "player/marking.h"

#include "platform/scene_io/type_registry.h"

namespace Halberd {

void Marking::Register(engine::TypeRegistry& r) {
    r.Component<Marking>("Halberd::Marking")
        .Field("markItem", &Marking::markItem)
        .Operation("GetMark", &Marking::GetMark)
        .Operation("CompareMark", &Marking::CompareMark);
}

}  // namespace Halberd
