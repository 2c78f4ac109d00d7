/*
 * Computes a UI element's pixel rectangle from its parent's: the anchors give a span, sizeDelta is
 * added to it, and the pivot point is placed before the corner is derived from it.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

Rect RectTransform::Place(const Rect& parent, float scale) const {
    const float x0 = parent.x + anchorMin.x * parent.width, x1 = parent.x + anchorMax.x * parent.width;
    const float y0 = parent.y + anchorMin.y * parent.height, y1 = parent.y + anchorMax.y * parent.height;
    const float w = (x1 - x0) + sizeDelta.x * scale, h = (y1 - y0) + sizeDelta.y * scale;
    const float px = x0 + (x1 - x0) * pivot.x + anchoredPosition.x * scale;
    const float py = y0 + (y1 - y0) * pivot.y + anchoredPosition.y * scale;
    // In a parent 800 wide at x 0, anchors 0 and 1, sizeDelta.x -40, pivot 0.5, no offset and
    // scale 1 give w 760, px 400 and a left edge at 20.
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void RectTransform::Register(TypeRegistry& r) {
    r.Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
