#pragma once
// The crowd's velocity sampling around nearby agents and walls: Detour's adaptive
// sampler, with the same penalties, pattern, early outs and float operations in the same
// order, so it picks the very same velocity. What differs is the layout: the obstacles'
// parts that do not depend on the candidate velocity are worked out once per agent rather
// than once per candidate, and the circles are held side by side so four are tested at a
// time. In a packed crowd each agent has six neighbours and tries 45 candidates against
// them every frame: the largest part of the crowd's cost.

#include <DetourObstacleAvoidance.h>

namespace engine::detail {

// DetourCrowd's avoidance settings, the same for each of its avoidance types until set.
inline dtObstacleAvoidanceParams DetourAvoidanceDefaults() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 5;
    return p;
}

class ObstacleAvoidance {
public:
    // The crowd gives at most six neighbours and eight walls; eight circles are two groups of four.
    static constexpr int kMaxCircles = 8;
    static constexpr int kMaxSegments = 8;

    void Reset() { circles_ = segments_ = 0; }
    // Past the capacity, further obstacles are dropped, as Detour's query drops them.
    void AddCircle(const float* pos, float radius, const float* vel, const float* dvel);
    void AddSegment(const float* p, const float* q);

    // As dtObstacleAvoidanceQuery::sampleVelocityAdaptive: the new velocity in `nvel`, and
    // the number of candidates tried.
    int SampleVelocityAdaptive(const float* pos, float radius, float vmax, const float* vel, const float* dvel,
                               float* nvel, const dtObstacleAvoidanceParams& params);

private:
    void Prepare(const float* pos, float radius, const float* dvel);
    // Zeroes the lanes past the last circle up to a multiple of four: computed with the
    // others, never looked at.
    void Pad();
    float ProcessSample(const float* vcand, const float* vel, const float* dvel, float minPenalty) const;

    // Circles, one array per component so that four lanes load together.
    alignas(16) float px_[kMaxCircles], py_[kMaxCircles], pz_[kMaxCircles];     // centre
    alignas(16) float vx_[kMaxCircles], vz_[kMaxCircles];                       // velocity
    alignas(16) float dvx_[kMaxCircles], dvy_[kMaxCircles], dvz_[kMaxCircles];  // desired velocity
    alignas(16) float dpx_[kMaxCircles], dpz_[kMaxCircles];                     // direction from the agent
    alignas(16) float npx_[kMaxCircles], npz_[kMaxCircles];                     // side to pass on
    alignas(16) float sx_[kMaxCircles], sz_[kMaxCircles];                       // offset from the agent
    alignas(16) float c_[kMaxCircles];                                          // |offset|^2 - (r0 + r1)^2
    float radius_[kMaxCircles];                                                 // its own
    int circles_ = 0;

    struct Segment {
        float p[3], q[3];
        bool touch;
    };
    Segment segs_[kMaxSegments];
    int segments_ = 0;

    dtObstacleAvoidanceParams params_{};
    float invHorizTime_ = 0, invVmax_ = 0;
    float pos_[3] = {0, 0, 0};
};

}  // namespace engine::detail
