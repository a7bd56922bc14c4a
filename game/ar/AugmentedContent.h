#pragma once
// Markers of augmented content: the root entity of a piece of content, and the labels by which
// content that lives in another scene is matched with its bridge.

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

// Marks the root entity of a piece of augmented content.
class AugmentedContent : public engine::Behaviour {};

namespace Tarvix::Lumora::AR {

class IHasAugmentedContentLabel {
  public:
    virtual ~IHasAugmentedContentLabel() = default;
    virtual std::string Label() const = 0;
};

class AugmentedContentLabel : public engine::Asset, public IHasAugmentedContentLabel {
  public:
    std::string label;

    std::string Label() const override { return label; }
};

class AugmentedContentWithLabel : public AugmentedContent, public IHasAugmentedContentLabel {
  public:
    // Configured; without it the content has an empty label.
    AugmentedContentLabel* label = nullptr;

    std::string Label() const override { return label != nullptr ? label->label : std::string(); }
};

}  // namespace Tarvix::Lumora::AR
