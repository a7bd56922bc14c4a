#pragma once
// A collectable item: its name (a dialog key; for letters, without "Letter", the letter's
// identity), picture, kind and drag sound, and how it builds its inventory entity and the floating
// image that follows the finger during a drag.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace Tarvix::Lumora {

enum class ItemType : std::int32_t {
    TOOL = 0,
    LETTER = 1,
    NONE = 2,
};

class Item : public engine::Asset {
  public:
    std::string itemName;
    // Designer's text.
    std::string description;
    engine::Ref<engine::Sprite> sprite;
    // The inventory representation, when the item has its own ("template" is a C++ keyword).
    engine::Ref<engine::Prefab> template_;
    ItemType type = ItemType::NONE;
    engine::Ref<engine::AudioClip> dragSound;

    // The inventory entity under `parent`, returned inactive (its slot shows it).
    engine::Entity& InstanciateEntity(engine::Transform* parent);
    // The drag image under `parent` at `localPosition` (zero when not given), returned active.
    engine::Entity& InstanciateSprite(engine::Transform* parent);
    engine::Entity& InstanciateSprite(engine::Vector3 localPosition, engine::Transform* parent);
};

// The value's name ("LETTER"); "" for a value outside the enumeration.
const char* ToString(ItemType type);

}  // namespace Tarvix::Lumora

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<Tarvix::Lumora::ItemType> TryParse<Tarvix::Lumora::ItemType>(std::string_view text);
}  // namespace engine
