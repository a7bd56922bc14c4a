#pragma once
// The telephone puzzle as its place scene builds it: a view on the puzzle canvas with the entry
// text, the finger stop and the rotary dial, whose ten finger holes lie on a circle 30 degrees apart,
// hole k (digit k, 0 for the tenth) 30 * k degrees counter-clockwise from the stop. A hole turns the
// dial 10 degrees per physics step; the dial comes back 10 degrees per 1/64 s frame.

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/enigmas/PhoneEnigma.h"
#include "game/enigmas/PhoneInterface.h"
#include "game/enigmas/PhoneNumber.h"
#include "tests/game/enigmas/EnigmaRig.h"

namespace enigma_testing {

using Tarvix::Lumora::E_PHONE_NUMBER_ID;
using Tarvix::Lumora::PhoneEnigma;
using Tarvix::Lumora::PhoneInterface;
using Tarvix::Lumora::PhoneNumber;

struct PhoneOptions {
    std::vector<E_PHONE_NUMBER_ID> solution = {E_PHONE_NUMBER_ID::N2, E_PHONE_NUMBER_ID::N1};
    // The dial's rest angle about z, in degrees.
    float restAngle = 0;
    bool reward = true;
};

struct Phone {
    PhoneEnigma* puzzle = nullptr;
    PhoneInterface* dial = nullptr;
    // Indexed by digit.
    std::array<PhoneNumber*, 10> holes{};
    engine::Entity* fingerStop = nullptr;
    engine::Text* number = nullptr;
    Tarvix::Lumora::Item* reward = nullptr;
};

inline constexpr float kDialRadius = 300;
inline constexpr float kStopAngle = -60;

inline engine::Vector2 OnDialCircle(float degrees) {
    const float radians = glm::radians(degrees);
    return {kDialRadius * std::cos(radians), kDialRadius * std::sin(radians)};
}

class PhoneTest : public PuzzleTest {
  protected:
    // The hidden phone view, its dial at the centre of the canvas.
    Phone BuildPhone(const PhoneOptions& options = {}) {
        Phone phone;
        phone.puzzle = &BuildView<PhoneEnigma>("Phone Enigma", [&](PhoneEnigma& puzzle) {
            engine::Entity& view = puzzle.entity();
            puzzle._sceneName = "Orlith - Phone";
            puzzle.solution = options.solution;
            puzzle._solution = &engine::Assets::Create<engine::AudioClip>("Solution", 1.0f);
            puzzle._error = &engine::Assets::Create<engine::AudioClip>("Error", 0.5f);
            if (options.reward) {
                phone.reward = &MakeReward("OldKey");
                puzzle.reward = phone.reward;
            }

            auto& number = engine::Entity::Create("Number", &view);
            number.AddComponent<engine::RectTransform>().anchoredPosition = {0, 700};
            phone.number = &number.AddComponent<engine::Text>();
            puzzle.actualNumberText = phone.number;

            phone.fingerStop = &engine::Entity::Create("Finger Stop", &view);
            phone.fingerStop->tag = PhoneNumber::kLandmarkTag;
            phone.fingerStop->AddComponent<engine::RectTransform>().anchoredPosition =
                OnDialCircle(kStopAngle);
            phone.fingerStop->AddComponent<engine::BoxCollider2D>().size = {20, 20};

            auto& dialEntity = engine::Entity::Create("Dial", &view);
            auto& dialRect = dialEntity.AddComponent<engine::RectTransform>();
            dialRect.sizeDelta = {800, 800};
            dialRect.SetLocalEulerAngles({0, 0, options.restAngle});
            dialEntity.AddComponent<engine::CanvasRenderer>();
            dialEntity.AddComponent<engine::Image>();
            dialEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            phone.dial = &dialEntity.AddComponent<PhoneInterface>();
            phone.dial->rotationSpeed = 640;
            phone.dial->_rotationPhone = &engine::Assets::Create<engine::AudioClip>("Dial Turn", 0.25f);
            for (int k = 1; k <= 10; ++k) {
                const int digit = k % 10;
                auto& hole = engine::Entity::Create("Hole " + std::to_string(digit), &dialEntity);
                auto& rect = hole.AddComponent<engine::RectTransform>();
                rect.anchoredPosition =
                    OnDialCircle(kStopAngle + 30.0f * static_cast<float>(k) - options.restAngle);
                rect.sizeDelta = {60, 60};
                auto& collider = hole.AddComponent<engine::CircleCollider2D>();
                collider.radius = 20;
                collider.isTrigger = true;
                auto& key = hole.AddComponent<PhoneNumber>();
                key.phoneInterface = &dialEntity;
                key.rotationSpeed = 500;
                key.numberID = static_cast<E_PHONE_NUMBER_ID>(digit);
                phone.holes[static_cast<std::size_t>(digit)] = &key;
                phone.dial->numbers.emplace_back(&key);
            }
            puzzle.phone_interface = phone.dial;
        });
        return phone;
    }

    // Builds the game and the phone and opens the view; the log and the sounds are cleared.
    Phone OpenPhone(const PhoneOptions& options = {}, const Surroundings& with = {}) {
        BuildGame(with);
        Phone phone = BuildPhone(options);
        phone.puzzle->entity().SetActive(true);
        Tick();
        log.Clear();
        game.audio->Clear();
        return phone;
    }

    // How far the dial has turned clockwise from its rest, in degrees [0, 360).
    static float Turn(const Phone& phone) {
        const float rest = engine::math::EulerAngles(phone.dial->defaultOrientation).z;
        return engine::math::Repeat360(rest - phone.dial->transform().eulerAngles().z);
    }

    // Taps the hole and runs the frames up to the click.
    void TapHole(const Phone& phone, int digit) {
        ASSERT_TRUE(engine::InputSimulator::Tap(phone.holes[static_cast<std::size_t>(digit)]->entity()));
        Frames(engine::InputSimulator::kTapFrames);
    }

    // Runs frames until the dial is back at rest (at most `limit`).
    void UntilAtRest(const Phone& phone, int limit = 200) {
        for (int i = 0; i < limit && phone.dial->isAnimating; ++i) {
            Tick();
        }
    }

    // Dials the digits one after the other, each time waiting for the dial to come back.
    void Dial(const Phone& phone, const std::vector<int>& digits) {
        for (int digit : digits) {
            TapHole(phone, digit);
            UntilAtRest(phone);
        }
    }
};

}  // namespace enigma_testing
