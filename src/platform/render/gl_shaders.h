#pragma once
// The renderer's GLSL 3.30 programs, compiled and linked once at start-up. Only the
// windowed renderer's sources include this.

#include <string>

namespace engine::gl {

// The lit surface program: per-frame values in the uniform block "Frame" (binding 0),
// per-draw values in plain uniforms.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Coloured lines and particle quads: position and colour per vertex, one matrix.
extern const char* const kColorVertex;
extern const char* const kColorFragment;

// Compiles and links a program; 0 with `error` filled in when it fails.
unsigned BuildProgram(const char* vertex, const char* fragment, std::string& error);

}  // namespace engine::gl
