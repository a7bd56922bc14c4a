#pragma once
// A placement relative to the AR camera: where a marker sits in front of the lens and how it is turned.

#include "engine/core/Math.h"

namespace engine::ar {

struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation = math::Identity();

    bool operator==(const Pose&) const = default;
};

}  // namespace engine::ar
