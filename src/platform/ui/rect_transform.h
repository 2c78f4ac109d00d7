#pragma once
// Where a UI object sits inside its parent's rectangle. The anchors are fractions of
// the parent's rectangle (both at one point: a fixed-size element pinned there; apart:
// an element that stretches with the parent), the pivot is the point of the element
// that the anchored position moves, and sizeDelta is the size beyond the anchors' span.
// Offsets are in canvas units, which the canvas scaler turns into pixels.
//
//   {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
//    "anchoredPosition": [20, -20], "sizeDelta": [240, 60]}

#include "platform/core/component.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace engine {

class TypeRegistry;

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The element's rectangle for a parent rectangle, both in screen pixels (origin at
    // the bottom-left corner, as the pointer's), with canvas units `scale` pixels each.
    Rect Place(const Rect& parent, float scale) const;
    // Where the last layout put it, screen pixels.
    const Rect& rect() const { return rect_; }
    void SetLaidOutRect(const Rect& r) { rect_ = r; }

    static void Register(TypeRegistry& registry);

private:
    Rect rect_;
};

}  // namespace engine
