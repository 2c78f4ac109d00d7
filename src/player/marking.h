#pragma once
// Marks a scene object for the rig: something to grab, a ladder, a water volume, or the
// surface a swimmer enters the water through.

#include "platform/core/component.h"
#include "player/mark_item.h"

namespace engine {
class TypeRegistry;
}

namespace Halberd {

class Marking : public engine::Component {
public:
    MarkItem markItem = MarkItem::Grab;

    MarkItem GetMark() const { return markItem; }
    bool CompareMark(MarkItem mark) const { return mark == markItem; }

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Halberd
