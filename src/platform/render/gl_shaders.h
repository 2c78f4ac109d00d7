#pragma once
// The renderer's GLSL 3.30 programs, compiled and linked once at start-up. Only the
// windowed renderer's sources include this.

#include <string>

namespace engine::gl {

// The surface program: per-frame values in the uniform block "Frame" (binding 0), the
// material in plain uniforms, each instance's model matrix in attributes 3-6 (one per
// instance). Built in variants from these switches, so each surface pays only for what
// its material uses (software GL runs every instruction of the fragment shader).
enum SurfaceFeature : unsigned {
    kLit = 1U,        // the scene's light reaches it (else unlit: colour + emission)
    kTextured = 2U,   // colour times a texture (sampler "albedo")
    kBoxMapped = 4U,  // UVs from the object's scaled box (with kTextured)
};
inline constexpr unsigned kSurfaceVariants = 8;
std::string SurfaceDefines(unsigned features);
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Coloured lines and particle quads: position and colour per vertex, one matrix.
extern const char* const kColorVertex;
extern const char* const kColorFragment;

// Compiles and links a program; 0 with `error` filled in when it fails. `defines` go
// between the version line and the source.
unsigned BuildProgram(const char* vertex, const char* fragment, std::string& error, const std::string& defines = {});

}  // namespace engine::gl
