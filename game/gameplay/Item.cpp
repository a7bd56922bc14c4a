/*
 * Builds the entities that show an item and converts item types to and from text. The inventory
 * entity is a copy of the item's own prefab when it has one, and is otherwise assembled from
 * components; the drag image is a plain picture in both cases. The two text conversions share one
 * table, so they stay in agreement.
 */
#include "game/gameplay/Item.h"

#include <array>
#include <utility>

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioPlayer.h"
#include "game/gameplay/BasicItem.h"

namespace Tarvix::Lumora {

engine::Entity& Item::InstanciateEntity(engine::Transform* parent) {
    engine::Entity* made = nullptr;
    if (!template_) {
        // Made under its parent before the components come, so the item finds its canvas's ray caster.
        engine::Entity& entity =
            engine::Entity::Create(name, parent != nullptr ? &parent->entity() : nullptr);
        auto& rect = entity.AddComponent<engine::RectTransform>();
        entity.AddComponent<engine::CanvasRenderer>();
        auto& image = entity.AddComponent<engine::Image>();
        auto& basicItem = entity.AddComponent<BasicItem>();
        entity.AddComponent<Audio::AudioPlayer>();
        basicItem.SetItem(this);
        if (dragSound) {
            basicItem.SetDragSound(dragSound.Get());
        }
        // Anchors on the parent's corners with no extra size make the rectangle fill the parent;
        // the scale then shrinks it to 80 percent in width and height.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        rect.SetLocalScale({0.8f, 0.8f, 0});
        image.preserveAspect = true;
        image.sprite = sprite;
        made = &entity;
    } else {
        // None of the setup above is applied to a prefab copy, so the prefab must bring its own
        // picture, item and sounds.
        made = &engine::Instantiate(*template_, parent != nullptr ? &parent->entity() : nullptr, false);
    }
    made->SetActive(false);
    return *made;
}

engine::Entity& Item::InstanciateSprite(engine::Transform* parent) {
    return InstanciateSprite(engine::Vector3{0, 0, 0}, parent);
}

engine::Entity& Item::InstanciateSprite(engine::Vector3 localPosition, engine::Transform* parent) {
    engine::Entity& entity = engine::Entity::Create("AnimatedSprite");
    auto& image = entity.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    // Keeps the picture out of the interface ray casts, so it does not cover the drop target under
    // the finger.
    image.raycastTarget = false;
    entity.transform().SetParent(parent, true);
    // Set after the parenting, since a local position is relative to the parent.
    entity.transform().SetLocalPosition(localPosition);
    // Doubles whatever scale the parenting left: 0.5 becomes 1.
    entity.transform().SetLocalScale(entity.transform().localScale() * 2.0f);
    entity.SetActive(true);
    return entity;
}

namespace {

// The array size must grow with each new row. A type without a row is written as "" and cannot be
// parsed.
constexpr std::array<std::pair<ItemType, const char*>, 3> kItemTypeNames{{
    {ItemType::TOOL, "TOOL"},
    {ItemType::LETTER, "LETTER"},
    {ItemType::NONE, "NONE"},
}};

}  // namespace

const char* ToString(ItemType type) {
    for (const auto& [value, text] : kItemTypeNames) {
        if (value == type) {
            return text;
        }
    }
    return "";
}

}  // namespace Tarvix::Lumora

namespace engine {
// The match is exact, including case: "TOOL" is accepted, "tool" gives nullopt.
template <>
std::optional<Tarvix::Lumora::ItemType> TryParse<Tarvix::Lumora::ItemType>(std::string_view text) {
    for (const auto& [value, name] : Tarvix::Lumora::kItemTypeNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}
}  // namespace engine
