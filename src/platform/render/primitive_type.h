#pragma once
// The built-in shapes a mesh renderer can draw without a mesh asset. Each is about one
// unit across, centred on its object (the plane is 10 x 10 and faces up).

namespace engine {

enum class PrimitiveType { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

inline constexpr int kPrimitiveTypeCount = 7;

}  // namespace engine
