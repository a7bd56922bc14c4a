/*
 * Ties content in a place scene to a marker's bridge in the main scene: ContentLabel finds or
 * makes the asset named after a label, so both sides hold the same one as long as they pass the
 * same string.
 */
#include "content/builders/PlaceScene.h"

#include "engine/core/Asset.h"

namespace lumora::content {

using Tarvix::Lumora::AR::AugmentedContentLabel;
using Tarvix::Lumora::AR::AugmentedContentWithLabel;

AugmentedContentLabel& ContentLabel(const std::string& label) {
    if (auto* found = engine::Assets::Find<AugmentedContentLabel>(label)) {
        return *found;
    }
    auto& made = engine::Assets::Create<AugmentedContentLabel>(label);
    made.label = label;
    return made;
}

engine::Entity& BuildPlaceContent(const std::string& place, const std::string& label) {
    engine::Entity& root = engine::Entity::Create(place + "Content");
    root.AddComponent<AugmentedContentWithLabel>().label = &ContentLabel(label);
    return root;
}

}  // namespace lumora::content
