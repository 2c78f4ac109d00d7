#pragma once
// A path over the navigation mesh: its corners from start to end, and how complete it is.

#include <vector>

#include "platform/math/vector3.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the target
    PathPartial,   // ends at the reachable point nearest the target
    PathInvalid,   // no path (start or target off the mesh)
};

class NavMeshPath {
public:
    NavMeshPathStatus status() const { return status_; }
    const std::vector<Vector3>& corners() const { return corners_; }
    // Copies as many corners as fit; returns how many.
    int GetCornersNonAlloc(Vector3* out, int capacity) const;
    void ClearCorners() {
        corners_.clear();
        status_ = NavMeshPathStatus::PathInvalid;
    }
    // The length along the corners.
    float length() const;

private:
    friend class NavMesh;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners_;  // keeps its capacity, so reused paths allocate once
};

}  // namespace engine
