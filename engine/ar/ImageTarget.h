#pragma once
// A recognised image as the SDK hands it to a trackable's callbacks: which target it is, the entity
// the SDK keeps aligned with it, and its latest pose relative to the AR camera.

#include <string>

#include "engine/ar/Pose.h"
#include "engine/core/Entity.h"

namespace engine::ar {

struct ImageTarget {
    std::string name;
    int id = -1;
    // Made under the trackable on the first recognition and kept afterwards; while the target is
    // tracked the SDK moves it to the target every frame.
    Ref<Entity> augmentationRoot;
    Pose pose;
};

}  // namespace engine::ar
