#pragma once
// The scene's small effects, drawn after the surfaces against their depth: contact
// shadows under characters and props, then every playing particle system as
// camera-facing quads (streaks for sparks, a flat disc for a mark) sampled from soft
// discs made in code. Blended looks (chips, dust, marks, shadows) go first, each
// system farthest first; glowing looks (sparks, flashes, flames) are added after, where
// order does not matter. Allocates nothing once its buffers have grown.

#include <memory>
#include <string>

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

class Runtime;

class GlParticlePass {
public:
    GlParticlePass();
    ~GlParticlePass();
    GlParticlePass(const GlParticlePass&) = delete;
    GlParticlePass& operator=(const GlParticlePass&) = delete;

    bool Init(std::string& error);
    // Into the bound target, depth tested, writing no depth.
    void Draw(Runtime& runtime, const Matrix4x4& viewProjection, const Vector3& eye, const Quaternion& eyeRotation);
    // Quads drawn in the last frame.
    int quads() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
