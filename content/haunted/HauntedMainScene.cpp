#include "content/haunted/HauntedMainScene.h"

#include <string>

#include "content/SceneNames.h"
#include "content/builders/GameScene.h"
#include "content/builders/Interactions.h"
#include "content/builders/PlaceKit.h"
#include "content/builders/StoryAudio.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ar/AugmentedContent.h"
#include "game/enigmas/ExitDoorEnigma.h"
#include "game/gameplay/catalogue/Conditions.h"
#include "game/gameplay/catalogue/PuzzleReactions.h"

namespace lumora::content {
namespace {

using namespace game_scene;
namespace gameplay = Tarvix::Lumora;

constexpr int kDoorMarker = 8;

engine::Ref<gameplay::Condition> HasChild(bool expected) {
    auto& condition = engine::Assets::Create<gameplay::GetAChild>(expected ? "GetAChild(isTrue=true)"
                                                                           : "GetAChild(isTrue=false)");
    condition.isTrue = expected;
    return &condition;
}

// A flat picture of the thing, `size` metres wide and high, drawn a hair in front of the card.
void Picture3D(engine::Entity& entity, const std::string& picture, engine::Vector2 size,
               engine::Color color) {
    entity.AddComponent<engine::SpriteRenderer>().sprite = &WorldPicture(picture, size, color);
}

// "DoorContent" > "DoorHandle" > "DoorLock": the lock takes the old key and goes; the handle opens
// the door's letter view once it has no lock left, and rattles while it is locked.
void BuildDoorContent(engine::Entity& bridge) {
    engine::Entity& content = engine::Entity::Create("DoorContent", &bridge);
    content.AddComponent<AugmentedContent>();

    engine::Entity& handle = engine::Entity::Create("DoorHandle", &content);
    handle.transform().SetLocalPosition({0, 0.02f, -0.005f});
    Picture3D(handle, "spr_door_handle", {0.08f, 0.03f}, {0.55f, 0.45f, 0.2f, 1});
    Touchable(handle,
              &MakeInteraction("DoorHandle click", {Branch{{HasChild(false)}, OpenView("ExitDoorEnigma")}},
                               {story_audio::PlayFX("sfx_door_locked")}),
              nullptr, {0.08f, 0.03f, 0.01f});

    engine::Entity& lock = engine::Entity::Create("DoorLock", &handle);
    // Below the handle and nearer the camera, so that touching the handle never reaches the lock.
    lock.transform().SetLocalPosition({0, -0.045f, -0.005f});
    Picture3D(lock, "spr_door_lock", {0.035f, 0.035f}, {0.3f, 0.3f, 0.32f, 1});
    gameplay::Item& oldKey = GameItem("OldKey");
    Touchable(lock, nullptr,
              &MakeInteraction(
                  "DoorLock drop",
                  {Branch{{Use(oldKey)}, {Lost(oldKey), story_audio::PlayFX("sfx_unlock"), Destroy()}}}),
              {0.035f, 0.035f, 0.01f});
}

// The drop on door slot X: the letter X lights it, anything else is refused with a sound. Only
// reactions that accept the slot as their data.
gameplay::Interaction& SlotDrop(const std::string& letter) {
    auto& isLetter = engine::Assets::Create<gameplay::IsALetter>("IsALetter");
    auto& isRight = engine::Assets::Create<gameplay::IsCorrectLetter>("IsCorrectLetter(" + letter + ")");
    isRight._correctLetter = letter;
    auto& light = engine::Assets::Create<gameplay::ActivateLetterSlot>("ActivateLetterSlot");
    return MakeInteraction("Slot" + letter,
                           {Branch{{&isLetter, &isRight}, {&light, story_audio::PlayFX("sfx_slot_lit")}}},
                           {story_audio::PlayFX("sfx_slot_wrong")});
}

// "ExitDoorEnigmaRoot" > "ExitDoorEnigma": the front door's six hollows "LetterSlotE".."LetterSlotE2",
// in the interface's canvas so that letters dragged from the inventory reach them.
void BuildExitDoor(engine::Entity& canvas) {
    auto& door = BuildViewInInterface<ExitDoorEnigma>(canvas, {.puzzle = "ExitDoorEnigma",
                                                               .sceneName = "Haunted - MainScene",
                                                               .closeButton = "ExitDoorCloseButton"});
    engine::Entity& view = door.entity();
    MakeImage("ExitDoorPicture", view, {0.22f, 0.13f, 0.08f, 1}, false);
    Centred(MakeLocalizedLabel("ExitDoorInstructionText", view, "ExitDoorInstruction", 44).entity(), {0, 560},
            {900, 120});
    float column = -2.5f;
    for (const std::string letter : kLetters) {
        engine::Entity& entity = engine::Entity::Create("LetterSlot" + letter, &view);
        Place(entity, {kSlotSpacing * column++, 0}, {130, 180});
        entity.AddComponent<engine::CanvasRenderer>();
        auto& image = entity.AddComponent<engine::Image>();
        image.color = {0.95f, 0.8f, 0.4f, 1};
        MakePlainLabel("LetterSlot" + letter + "Text", entity, letter == "E2" ? "E" : letter, 90).color = {
            0.15f, 0.08f, 0.04f, 1};
        auto& slot = entity.AddComponent<LetterSlot>();
        slot._image = &image;
        slot._dragInteraction = &SlotDrop(letter);
        door._letterSlots.emplace_back(&slot);
    }
}

// Roots in the game scene's order; marker 8 is the front door, whose content is in this scene.
void BuildHauntedMainScene() {
    BuildGameScene({
        .scenario = "Haunted",
        .markers = {{1, "Nightstand"},
                    {2, "Paint"},
                    {3, "Fireplace"},
                    {4, "Mirror"},
                    {5, "Clock"},
                    {6, "Books"},
                    {7, "Wall"},
                    {kDoorMarker, "Door", false},
                    {9, "Candlestick"},
                    {10, "JewelryBox"},
                    {11, "Phone"},
                    {12, "Trapdoor"},
                    {13, "Book"},
                    {14, "Typewriter"},
                    {15, "Sink"},
                    {16, "Hand"}},
        .ambience = &story_audio::Looping("amb_haunted_loop"),
        .pictureSuffix = "_h",
        .interface = {.scenario = "Haunted", .diaryReward = "LetterC", .dropViews = BuildExitDoor},
        .trapdoorView = {.sceneName = "Haunted - Trapdoor",
                         .textKey = "TrapdoorFinalText",
                         .climbDown = true},
        .rigContent =
            [](const Rig& rig) {
                for (const Marker& marker : rig.markers) {
                    if (marker.entity->name == "Marker 8 - Door") {
                        BuildDoorContent(marker.bridge->entity());
                    }
                }
            },
    });
}

}  // namespace

void RegisterHauntedMainScene() {
    engine::SceneCatalog::Register(kHauntedMainScene, BuildHauntedMainScene);
}

}  // namespace lumora::content
