#pragma once
// Controls of puzzle views as scenes build them: buttons with an image the pointer finds, whose
// click calls what the scene binds to them, and a tap that runs the frames up to the click.

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/testing.h"
#include "engine/ui/ui.h"
#include "tests/game/enigmas/EnigmaRig.h"
#include "tests/game/enigmas/SoundLog.h"

namespace enigma_testing {

using Tarvix::Lumora::Audio::testing::Must;

inline engine::Button& AddButton(engine::Entity& parent, const std::string& name, engine::Vector2 at,
                                 std::function<void()> onClick, engine::Vector2 size = {120, 120}) {
    auto& entity = engine::Entity::Create(name, &parent);
    auto& rect = entity.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    entity.AddComponent<engine::CanvasRenderer>();
    auto& image = entity.AddComponent<engine::Image>();
    auto& button = entity.AddComponent<engine::Button>();
    button.targetGraphic = &image;
    if (onClick) {
        button.onClick.AddPersistentListener(std::move(onClick));
    }
    return button;
}

// The same place, up to the rounding of going through the parents' placement.
inline bool SamePlace(engine::Vector3 a, engine::Vector3 b) {
    return glm::distance(a, b) < 1e-3f;
}

class ViewTest : public PuzzleTest {
  protected:
    // Clips started, in order, without the stops of clips that ran out.
    std::vector<std::string> Started() const { return enigma_testing::Started(*game.audio); }
    // Taps the entity with the pointer and runs the frames up to the click.
    void TapOn(engine::Entity& target) {
        ASSERT_TRUE(engine::InputSimulator::Tap(target)) << target.name;
        Frames(engine::InputSimulator::kTapFrames);
    }
    void TapOn(engine::Component& target) { TapOn(target.entity()); }
};

}  // namespace enigma_testing
