#include "platform/nav/detail/obstacle_avoidance.h"

#include <DetourCommon.h>

#include <cfloat>
#include <cmath>

// Four circles at a time where SSE is there (every x86-64); one at a time elsewhere, or
// when built with CRYPTSHOT_SCALAR_AVOIDANCE (the tests run that way too).
#if defined(__SSE2__) && !defined(CRYPTSHOT_SCALAR_AVOIDANCE)
#define CRYPTSHOT_SSE_AVOIDANCE 1
#include <emmintrin.h>
#endif

namespace engine::detail {

namespace {

// Pi as Detour's sampler writes it, so the pattern's directions come out the same.
constexpr float kPi = 3.14159265f;

// The time along `u` from `ap` at which the ray crosses segment bp-bq, if it does.
bool RayMeetsSegment(const float* ap, const float* u, const float* bp, const float* bq, float& t) {
    float v[3], w[3];
    dtVsub(v, bq, bp);
    dtVsub(w, ap, bp);
    float d = dtVperp2D(u, v);
    if (std::fabs(d) < 1e-6f) return false;
    d = 1.0f / d;
    t = dtVperp2D(v, w) * d;
    if (t < 0 || t > 1) return false;
    const float s = dtVperp2D(u, w) * d;
    return s >= 0 && s <= 1;
}

void Normalize2D(float* v) {
    float d = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    if (d == 0) return;
    d = 1.0f / d;
    v[0] *= d;
    v[2] *= d;
}

void Rotate2D(float* dest, const float* v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    dest[0] = v[0] * c - v[2] * s;
    dest[2] = v[0] * s + v[2] * c;
    dest[1] = v[1];
}

}  // namespace

void ObstacleAvoidance::AddCircle(const float* pos, float radius, const float* vel, const float* dvel) {
    if (circles_ >= kMaxCircles) return;
    const int i = circles_++;
    px_[i] = pos[0];
    pz_[i] = pos[2];
    py_[i] = pos[1];
    vx_[i] = vel[0];
    vz_[i] = vel[2];
    dvx_[i] = dvel[0];
    dvy_[i] = dvel[1];
    dvz_[i] = dvel[2];
    radius_[i] = radius;
}

void ObstacleAvoidance::AddSegment(const float* p, const float* q) {
    if (segments_ >= kMaxSegments) return;
    Segment& s = segs_[segments_++];
    dtVcopy(s.p, p);
    dtVcopy(s.q, q);
}

void ObstacleAvoidance::Prepare(const float* pos, float radius, const float* dvel) {
    for (int i = 0; i < circles_; ++i) {
        // The side to pass on: from the direction to the obstacle and how the desired
        // velocities differ.
        float dp[3] = {px_[i] - pos[0], py_[i] - pos[1], pz_[i] - pos[2]};
        dtVnormalize(dp);
        const float dv[3] = {dvx_[i] - dvel[0], dvy_[i] - dvel[1], dvz_[i] - dvel[2]};
        const float orig[3] = {0, 0, 0};
        const float area = dtTriArea2D(orig, dp, dv);
        dpx_[i] = dp[0];
        dpz_[i] = dp[2];
        if (area < 0.01f) {
            npx_[i] = -dp[2];
            npz_[i] = dp[0];
        } else {
            npx_[i] = dp[2];
            npz_[i] = -dp[0];
        }
        // What the sweep of the two circles needs that no candidate changes.
        sx_[i] = px_[i] - pos[0];
        sz_[i] = pz_[i] - pos[2];
        const float r = radius + radius_[i];
        c_[i] = (sx_[i] * sx_[i] + sz_[i] * sz_[i]) - r * r;
    }
    Pad();
    for (int i = 0; i < segments_; ++i) {
        // An agent all but on the wall.
        Segment& seg = segs_[i];
        const float r = 0.01f;
        float t;
        seg.touch = dtDistancePtSegSqr2D(pos, seg.p, seg.q, t) < dtSqr(r);
    }
    dtVcopy(pos_, pos);
}

void ObstacleAvoidance::Pad() {
    for (int i = circles_; i < (circles_ + 3) / 4 * 4; ++i)
        px_[i] = pz_[i] = py_[i] = vx_[i] = vz_[i] = dvx_[i] = dvy_[i] = dvz_[i] = dpx_[i] = dpz_[i] = npx_[i] =
            npz_[i] = sx_[i] = sz_[i] = c_[i] = 0;
}

float ObstacleAvoidance::ProcessSample(const float* vcand, const float* vel, const float* dvel,
                                       float minPenalty) const {
    // The penalty for straying from the desired and the current velocity.
    const float vpen = params_.weightDesVel * (dtVdist2D(vcand, dvel) * invVmax_);
    const float vcpen = params_.weightCurVel * (dtVdist2D(vcand, vel) * invVmax_);

    // The time of impact below which this candidate cannot beat the best so far.
    const float minPen = minPenalty - vpen - vcpen;
    const float tThreshold = (params_.weightToi / minPen - 0.1f) * params_.horizTime;
    if (tThreshold - params_.horizTime > -FLT_EPSILON) return minPenalty;

    float tmin = params_.horizTime;
    float side = 0;
    int nside = 0;

    // Each circle's share of the side bias and its time of impact, four at a time; then
    // taken in order, as one at a time would.
    alignas(16) float sides[kMaxCircles], hitMin[kMaxCircles], hitMax[kMaxCircles];
    alignas(16) int hits[kMaxCircles];
    // The candidate against a circle moving the other way: 2 vcand - vel - its velocity.
    const float ax = vcand[0] * 2 - vel[0], az = vcand[2] * 2 - vel[2];
#if defined(CRYPTSHOT_SSE_AVOIDANCE)
    const __m128 ax4 = _mm_set1_ps(ax), az4 = _mm_set1_ps(az);
    const __m128 half = _mm_set1_ps(0.5f), two = _mm_set1_ps(2.0f), zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
    const __m128 eps = _mm_set1_ps(0.0001f);
    for (int i = 0; i < circles_; i += 4) {
        const __m128 vabx = _mm_sub_ps(ax4, _mm_load_ps(vx_ + i));
        const __m128 vabz = _mm_sub_ps(az4, _mm_load_ps(vz_ + i));
        const __m128 along =
            _mm_add_ps(_mm_mul_ps(_mm_load_ps(dpx_ + i), vabx), _mm_mul_ps(_mm_load_ps(dpz_ + i), vabz));
        const __m128 across =
            _mm_add_ps(_mm_mul_ps(_mm_load_ps(npx_ + i), vabx), _mm_mul_ps(_mm_load_ps(npz_ + i), vabz));
        const __m128 lo = _mm_add_ps(_mm_mul_ps(along, half), half);
        const __m128 hi = _mm_mul_ps(across, two);
        // dtMin(lo, hi), then clamped to [0, 1] as dtClamp does; the operands in the order
        // that lets a NaN through as the scalar comparisons do (an obstacle right on the
        // agent has no direction, and spoils every candidate's penalty).
        __m128 s = _mm_min_ps(lo, hi);
        s = _mm_min_ps(one, _mm_max_ps(zero, s));
        _mm_store_ps(sides + i, s);
        const __m128 a = _mm_add_ps(_mm_mul_ps(vabx, vabx), _mm_mul_ps(vabz, vabz));
        const __m128 b = _mm_add_ps(_mm_mul_ps(vabx, _mm_load_ps(sx_ + i)), _mm_mul_ps(vabz, _mm_load_ps(sz_ + i)));
        const __m128 d = _mm_sub_ps(_mm_mul_ps(b, b), _mm_mul_ps(a, _mm_load_ps(c_ + i)));
        // Detour's tests are "not below", which a NaN passes.
        const __m128 moving = _mm_cmpnlt_ps(a, eps);
        const __m128 meets = _mm_cmpnlt_ps(d, zero);
        _mm_store_si128(reinterpret_cast<__m128i*>(hits + i), _mm_castps_si128(_mm_and_ps(moving, meets)));
        const __m128 inv = _mm_div_ps(one, a);
        const __m128 rd = _mm_sqrt_ps(d);  // lanes that miss take no notice of it
        _mm_store_ps(hitMin + i, _mm_mul_ps(_mm_sub_ps(b, rd), inv));
        _mm_store_ps(hitMax + i, _mm_mul_ps(_mm_add_ps(b, rd), inv));
    }
#else
    for (int i = 0; i < circles_; ++i) {
        const float vabx = ax - vx_[i], vabz = az - vz_[i];
        sides[i] = dtClamp(
            dtMin((dpx_[i] * vabx + dpz_[i] * vabz) * 0.5f + 0.5f, (npx_[i] * vabx + npz_[i] * vabz) * 2), 0.0f, 1.0f);
        const float a = vabx * vabx + vabz * vabz;
        const float b = vabx * sx_[i] + vabz * sz_[i];
        const float d = b * b - a * c_[i];
        hits[i] = !(a < 0.0001f) && !(d < 0.0f);
        if (!hits[i]) continue;
        const float inv = 1.0f / a;
        const float rd = std::sqrt(d);
        hitMin[i] = (b - rd) * inv;
        hitMax[i] = (b + rd) * inv;
    }
#endif
    for (int i = 0; i < circles_; ++i) {
        side += sides[i];
        nside++;
        if (!hits[i]) continue;
        float htmin = hitMin[i];
        const float htmax = hitMax[i];
        // Overlapping already: avoid it the more.
        if (htmin < 0.0f && htmax > 0.0f) htmin = -htmin * 0.5f;
        if (htmin >= 0.0f && htmin < tmin) {
            tmin = htmin;
            if (tmin < tThreshold) return minPenalty;
        }
    }

    for (int i = 0; i < segments_; ++i) {
        const Segment& seg = segs_[i];
        float htmin = 0;
        if (seg.touch) {
            // Against the wall already: only a velocity away from it is free.
            float sdir[3], snorm[3] = {0, 0, 0};
            dtVsub(sdir, seg.q, seg.p);
            snorm[0] = -sdir[2];
            snorm[2] = sdir[0];
            if (dtVdot2D(snorm, vcand) < 0.0f) continue;
            htmin = 0.0f;
        } else if (!RayMeetsSegment(pos_, vcand, seg.p, seg.q, htmin)) {
            continue;
        }
        // Walls ahead count half as near.
        htmin *= 2.0f;
        if (htmin < tmin) {
            tmin = htmin;
            if (tmin < tThreshold) return minPenalty;
        }
    }

    // The side bias, normalised so that it does not dominate.
    if (nside) side /= nside;
    const float spen = params_.weightSide * side;
    const float tpen = params_.weightToi * (1.0f / (0.1f + tmin * invHorizTime_));
    return vpen + vcpen + spen + tpen;
}

int ObstacleAvoidance::SampleVelocityAdaptive(const float* pos, float radius, float vmax, const float* vel,
                                              const float* dvel, float* nvel, const dtObstacleAvoidanceParams& params) {
    Prepare(pos, radius, dvel);
    params_ = params;
    invHorizTime_ = 1.0f / params_.horizTime;
    invVmax_ = vmax > 0 ? 1.0f / vmax : FLT_MAX;
    dtVset(nvel, 0, 0, 0);

    // The sampling pattern, rings of directions turned from the desired one. With an even
    // number of directions, the last one of each ring is written a slot too far and that
    // slot stays as it was, as in Detour's sampler: zeroed here, so it is a candidate at
    // the centre rather than whatever the stack held. The crowd's qualities are all odd.
    float pattern[(DT_MAX_PATTERN_DIVS * DT_MAX_PATTERN_RINGS + 1) * 2 + 2] = {};
    int count = 0;
    const int divs = dtClamp(static_cast<int>(params_.adaptiveDivs), 1, DT_MAX_PATTERN_DIVS);
    const int rings = dtClamp(static_cast<int>(params_.adaptiveRings), 1, DT_MAX_PATTERN_RINGS);
    const int depth = static_cast<int>(params_.adaptiveDepth);
    const float da = (1.0f / divs) * kPi * 2;
    const float ca = std::cos(da);
    const float sa = std::sin(da);

    float ddir[6];
    dtVcopy(ddir, dvel);
    Normalize2D(ddir);
    Rotate2D(ddir + 3, ddir, da * 0.5f);

    // Always a candidate at zero.
    pattern[count * 2 + 0] = 0;
    pattern[count * 2 + 1] = 0;
    count++;
    for (int j = 0; j < rings; ++j) {
        const float r = static_cast<float>(rings - j) / static_cast<float>(rings);
        pattern[count * 2 + 0] = ddir[(j % 2) * 3] * r;
        pattern[count * 2 + 1] = ddir[(j % 2) * 3 + 2] * r;
        float* last1 = pattern + count * 2;
        float* last2 = last1;
        count++;
        for (int i = 1; i < divs - 1; i += 2) {
            // The next one on the right, and the next one on the left.
            pattern[count * 2 + 0] = last1[0] * ca + last1[1] * sa;
            pattern[count * 2 + 1] = -last1[0] * sa + last1[1] * ca;
            pattern[count * 2 + 2] = last2[0] * ca - last2[1] * sa;
            pattern[count * 2 + 3] = last2[0] * sa + last2[1] * ca;
            last1 = pattern + count * 2;
            last2 = last1 + 2;
            count += 2;
        }
        if ((divs & 1) == 0) {
            pattern[count * 2 + 2] = last2[0] * ca - last2[1] * sa;
            pattern[count * 2 + 3] = last2[0] * sa + last2[1] * ca;
            count++;
        }
    }

    // Each pass refines around the best candidate of the last, at half the spread.
    float cr = vmax * (1.0f - params_.velBias);
    float res[3];
    dtVset(res, dvel[0] * params_.velBias, 0, dvel[2] * params_.velBias);
    int tried = 0;
    for (int k = 0; k < depth; ++k) {
        float minPenalty = FLT_MAX;
        float best[3] = {0, 0, 0};
        for (int i = 0; i < count; ++i) {
            float vcand[3];
            vcand[0] = res[0] + pattern[i * 2 + 0] * cr;
            vcand[1] = 0;
            vcand[2] = res[2] + pattern[i * 2 + 1] * cr;
            if (dtSqr(vcand[0]) + dtSqr(vcand[2]) > dtSqr(vmax + 0.001f)) continue;
            const float penalty = ProcessSample(vcand, vel, dvel, minPenalty);
            tried++;
            if (penalty < minPenalty) {
                minPenalty = penalty;
                dtVcopy(best, vcand);
            }
        }
        dtVcopy(res, best);
        cr *= 0.5f;
    }
    dtVcopy(nvel, res);
    return tried;
}

}  // namespace engine::detail
