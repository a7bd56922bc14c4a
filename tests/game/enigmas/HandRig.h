#pragma once
// The hand and rings content as its place scene builds it: "HandContent" (the puzzle, disabled) in
// front of the AR camera, holding the palm "HandModel" with the fingers Thumb, Index, Ring and Pinky
// in a row above it, and "RingSpots" > "RingSpotsGroup" (hidden) > "RingSpot1".."RingSpot4" in a
// row below it, each spot carrying "Ring1".."Ring4". How the fingers, spots and palm react to
// touches is wired by the test.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/enigmas/HandEnigma.h"
#include "game/enigmas/Ring.h"
#include "game/enigmas/RingClick.h"
#include "game/enigmas/RingSlot.h"
#include "game/gameplay/BasicObject.h"
#include "tests/game/enigmas/EnigmaRig.h"

namespace enigma_testing {

using Tarvix::Lumora::BasicObject;
using Tarvix::Lumora::HandEnigma;
using Tarvix::Lumora::Ring;
using Tarvix::Lumora::RingSlot;

inline constexpr int kInteractableLayer = 8;

struct HandOptions {
    // Expected ring per finger, Thumb to Pinky (the Orlith hand).
    std::array<std::uint32_t, 4> solution = {3, 1, 4, 2};
    bool reward = true;
};

struct Hand {
    HandEnigma* puzzle = nullptr;
    BasicObject* palm = nullptr;
    // Thumb, Index, Ring, Pinky.
    std::array<RingSlot*, 4> fingers{};
    // RingSpot1..4 and Ring1..4.
    std::array<RingClick*, 4> spots{};
    std::array<Ring*, 4> rings{};
    engine::Entity* spotsRoot = nullptr;
    Tarvix::Lumora::Item* reward = nullptr;
};

class HandTest : public PuzzleTest {
  protected:
    // The game, the AR camera and the hand content; `wire` sets the interactions before it wakes.
    Hand BuildHand(const HandOptions& options = {}, const std::function<void(Hand&)>& wire = {}) {
        BuildGame();
        engine::LayerMask::SetLayerName(kInteractableLayer, "Interactable");
        Hand hand;
        Construct([&] {
            auto& camera = engine::Entity::Create("AR Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<engine::Camera>();
            camera.AddComponent<engine::PhysicsRaycaster>();

            auto& content = engine::Entity::Create("HandContent");
            content.transform().SetPosition({0, 0, 2});
            content.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            hand.puzzle = &content.AddComponent<HandEnigma>();
            hand.puzzle->_sceneName = "Orlith - Hand";
            hand.puzzle->_solution = &engine::Assets::Create<engine::AudioClip>("sfx_reward", 1.0f);
            hand.puzzle->_ringSolution = &engine::Assets::Create<engine::AudioClip>("sfx_rings_right", 1.0f);
            hand.puzzle->_error = &engine::Assets::Create<engine::AudioClip>("sfx_rings_wrong", 1.0f);
            if (options.reward) {
                hand.reward = &MakeReward("LetterS");
                hand.reward->type = Tarvix::Lumora::ItemType::LETTER;
                hand.puzzle->reward = hand.reward;
            }
            hand.puzzle->SetEnabled(false);

            auto& model = Touchable<BasicObject>("HandModel", content, {0, 0, 0});
            hand.palm = &model;
            const ::Finger fingers[] = {::Finger::Thumb, ::Finger::Index, ::Finger::Ring, ::Finger::Pinky};
            for (std::size_t i = 0; i < 4; ++i) {
                const float x = -0.3f + 0.2f * static_cast<float>(i);
                auto& finger = Touchable<BasicObject>(ToString(fingers[i]), model.entity(), {x, 0.3f, 0});
                auto& slot = finger.entity().AddComponent<RingSlot>();
                slot._finger = fingers[i];
                slot._soluceNumber = options.solution[i];
                hand.fingers[i] = &slot;
                hand.puzzle->_ringSlots.emplace_back(&slot);
            }

            auto& spots = engine::Entity::Create("RingSpots", &content);
            hand.spotsRoot = &spots;
            auto& group = engine::Entity::Create("RingSpotsGroup", &spots);
            for (std::size_t i = 0; i < 4; ++i) {
                const std::string number = std::to_string(i + 1);
                const float x = -0.3f + 0.2f * static_cast<float>(i);
                hand.spots[i] = &Touchable<RingClick>("RingSpot" + number, group, {x, -0.3f, 0});
                auto& ring = engine::Entity::Create("Ring" + number, &hand.spots[i]->entity());
                hand.rings[i] = &ring.AddComponent<Ring>();
                hand.rings[i]->_ringNumber = static_cast<std::uint32_t>(i + 1);
                hand.puzzle->_rings.emplace_back(hand.rings[i]);
            }
            group.SetActive(false);
            if (wire) {
                wire(hand);
            }
        });
        Tick();
        log.Clear();
        game.audio->Clear();
        return hand;
    }

    // Taps a touchable of the content and runs the frames of the tap.
    void TapOn(engine::Component& touchable) {
        ASSERT_TRUE(engine::InputSimulator::Tap(touchable.entity())) << touchable.entity().name;
        Frames(engine::InputSimulator::kTapFrames);
    }

    // Where the ring `number` (1 to 4) is: the name of the entity it sits under.
    static std::string PlaceOf(const Hand& hand, int number) {
        return hand.rings[static_cast<std::size_t>(number - 1)]->transform().parent()->entity().name;
    }

  private:
    template <class T>
    static T& Touchable(const std::string& name, engine::Entity& parent, engine::Vector3 local) {
        auto& entity = engine::Entity::Create(name, &parent);
        entity.transform().SetLocalPosition(local);
        entity.layer = kInteractableLayer;
        entity.AddComponent<engine::BoxCollider>().size = {0.15f, 0.15f, 0.05f};
        return entity.AddComponent<T>();
    }
};

}  // namespace enigma_testing
