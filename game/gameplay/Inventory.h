#pragma once
// What the player holds: tools, up to one per slot alive, and letters, without limit. Adding plays
// the pick-up sound through the entity's AudioPlayer; the events let the inventory screen and the
// narrative events follow.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/audio/AudioPlayer.h"
#include "game/gameplay/IItemGestion.h"
#include "game/gameplay/Item.h"

class Inventory : public engine::Behaviour, public IItemGestion<Tarvix::Lumora::Item*> {
  public:
    using Item = Tarvix::Lumora::Item;

    // The bedroom puzzle ends when the second of these two tools is added with both their flags set.
    static constexpr const char* kEvilDollName = "EvilDoll";
    static constexpr const char* kMusicBoxName = "MusicBox";
    // The bedroom's chamber view is the first child of "Chamber"; the camera picture is the first
    // child of the AR SDK's camera entity.
    static constexpr const char* kChamberName = "Chamber";
    static constexpr const char* kArCameraName = "AR Camera";

    // Shown when the bedroom puzzle ends.
    engine::Ref<Item> bedroomEnigmaReward;
    engine::Ref<engine::AudioClip> _getItem;
    engine::Ref<engine::AudioClip> _getLetter;

    // (the tool, the number of tools now held: its 1-based position).
    engine::Event<Item&, int> ItemAdded;
    // The 0-based index the tool had.
    engine::Event<int> ItemRemoved;
    engine::Event<Item&> LetterAdded;
    engine::Event<Item&> LetterRemoved;

    // In order of collection.
    const std::vector<engine::Ref<Item>>& Items() const { return _items; }
    const std::vector<engine::Ref<Item>>& Letters() const { return _letters; }

    // A missing item or one of type NONE is ignored; a tool is refused while every slot is taken.
    void AddItem(Item* item) override;
    // Removes the first occurrence; an item not held changes nothing and raises nothing.
    void RemoveItem(Item* item) override;
    // Empties both lists without telling the listeners.
    void ResetInventory();

  private:
    void PlayPickUpSound(engine::AudioClip* clip);
    // The story's bedroom completion rule, run for each tool added, before ItemAdded: holding the
    // evil doll and the music box ends the bedroom puzzle, resumes tracking in the scenario's main
    // scene, swaps the chamber view for the camera picture and shows the bedroom reward.
    void ApplyBedroomCompletionRule(Item& item);

    std::vector<engine::Ref<Item>> _items;
    std::vector<engine::Ref<Item>> _letters;
    engine::Ref<Tarvix::Lumora::Audio::AudioPlayer> _player;
};
