#pragma once
// The pieces of a place scene: the content root its marker's bridge finds by label, and the label
// assets shared between the two scenes.

#include <string>

#include "engine/core/Entity.h"
#include "game/ar/AugmentedContent.h"

namespace lumora::content {

// The label asset "OrlithPaint", made the first time it is asked for.
Tarvix::Lumora::AR::AugmentedContentLabel& ContentLabel(const std::string& label);

// "<Place>Content", a root of the scene being built, active so that its components wake and start
// during loading; the marker's bridge hides it until the marker is seen.
engine::Entity& BuildPlaceContent(const std::string& place, const std::string& label);

}  // namespace lumora::content
