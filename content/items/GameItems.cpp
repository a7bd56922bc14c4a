/*
 * Hands out collectable items by name, building one on first request and returning that same
 * object afterwards, so that content referring to an item from several places shares it. The two
 * name tables decide both which names are valid and whether an item is a tool or a letter.
 */
#include "content/items/GameItems.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"

namespace lumora::content {

using Tarvix::Lumora::Item;
using Tarvix::Lumora::ItemType;

Item& GameItem(std::string_view name) {
    const std::string assetName(name);
    if (auto* found = engine::Assets::Find<Item>(assetName)) {
        return *found;
    }
    const bool tool = std::ranges::find(kToolNames, name) != std::end(kToolNames);
    const bool letter = std::ranges::find(kLetterNames, name) != std::end(kLetterNames);
    if (!tool && !letter) {
        // Thrown before anything is created, so a misspelt name leaves no half-made item behind.
        throw std::out_of_range("No item is called \"" + assetName + "\".");
    }
    Item& item = engine::Assets::Create<Item>(assetName);
    // The name is also the dialog key shown when the item is presented.
    item.itemName = assetName;
    item.type = tool ? ItemType::TOOL : ItemType::LETTER;
    item.sprite =
        &Picture("spr_item_" + assetName, 256, 256,
                 tool ? engine::Color{0.72f, 0.55f, 0.3f, 1} : engine::Color{0.85f, 0.8f, 0.65f, 1});
    item.dragSound = &Sound("sfx_drag");
    return item;
}

}  // namespace lumora::content
