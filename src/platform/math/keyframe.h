#pragma once

namespace engine {

// One key of an AnimationCurve. Tangents are slopes (value units per time
// unit); an infinite tangent on either side of a segment makes it a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

}  // namespace engine
