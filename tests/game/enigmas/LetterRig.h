#pragma once
// Letters and letter slots on one interface canvas, as the Haunted main scene has them: the held
// letters sit as draggable elements along the bottom of the screen, the slots ("LetterSlotE"...)
// in a row across the middle, unlit (alpha 0.3) until a letter lights them.

#include <string>
#include <vector>

#include "engine/input/InputSimulator.h"
#include "engine/ui/ui.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/LetterSlot.h"
#include "game/gameplay/BasicItem.h"
#include "game/gameplay/Item.h"

namespace enigma_testing {

inline Tarvix::Lumora::Item& MakeLetter(const std::string& identity) {
    auto& letter = engine::Assets::Create<Tarvix::Lumora::Item>("Letter" + identity);
    letter.itemName = "Letter" + identity;
    letter.type = Tarvix::Lumora::ItemType::LETTER;
    letter.sprite = &engine::Assets::Create<engine::Sprite>("Letter" + identity + " Sprite", 64.0f, 64.0f);
    return letter;
}

inline engine::Entity& UiBox(const std::string& name, engine::Entity& parent, engine::Vector2 at,
                             engine::Vector2 size) {
    auto& entity = engine::Entity::Create(name, &parent);
    auto& rect = entity.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    entity.AddComponent<engine::CanvasRenderer>();
    entity.AddComponent<engine::Image>();
    return entity;
}

// A slot named "LetterSlot" + identity at `at`, its image unlit.
inline LetterSlot& AddLetterSlot(engine::Entity& parent, const std::string& identity, engine::Vector2 at) {
    auto& entity = UiBox("LetterSlot" + identity, parent, at, {100, 100});
    auto& image = Must(entity.GetComponent<engine::Image>());
    image.color = {0.8f, 0.7f, 0.2f, 0.3f};
    auto& slot = entity.AddComponent<LetterSlot>();
    slot._image = &image;
    return slot;
}

// A held item the player can drag, the k-th along the bottom of the screen.
inline Tarvix::Lumora::BasicItem& AddHeldItem(engine::Entity& parent, Tarvix::Lumora::Item& item, int k) {
    auto& entity =
        UiBox(item.itemName + " Slot", parent, {-400.0f + 130.0f * static_cast<float>(k), -800}, {110, 110});
    entity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    auto& held = entity.AddComponent<Tarvix::Lumora::BasicItem>();
    held.SetItem(&item);
    return held;
}

}  // namespace enigma_testing
