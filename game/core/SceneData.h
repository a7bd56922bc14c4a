#pragma once
// A catalogue entry: an engine scene and the scenes to load additively beside it, in order.

#include <string>
#include <vector>

#include "engine/core/Asset.h"

class SceneData : public engine::Asset {
  public:
    std::string scene;
    std::vector<std::string> dependencies;
};
