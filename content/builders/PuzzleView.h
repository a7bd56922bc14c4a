#pragma once
// A puzzle view: the active root canvas "<Puzzle>Root" and, as its first child, the view "<Puzzle>"
// (the puzzle component, a tracker canvas that suspends recognition while the view is open, an
// audio player and a full-screen background), inactive until an interaction opens it; a close
// button on the view leaves the puzzle. The view leaves the bottom strip (inventory and dialog bar)
// free.

#include <string>

#include "content/builders/Ui.h"
#include "engine/core/Entity.h"
#include "game/ar/TrackerCanvas.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/HauntedEnigma.h"

namespace lumora::content {

// Height of the bottom strip that views leave free, in screen units.
inline constexpr float kBottomStripHeight = 360;
// Puzzle views draw above the place content, below the game's own interface.
inline constexpr int kPuzzleViewSortingOrder = 5;

struct PuzzleViewSettings {
    // "PhoneEnigma": the view's name; its root is "PhoneEnigmaRoot".
    std::string puzzle{};
    // The place scene: the dialog bar shows its text while the view is open.
    std::string sceneName{};
    // "PhoneCloseButton"; empty for a view without one.
    std::string closeButton{};
    float resolutionCooldown = 1.2f;
    // False for an overlay over the tracked place (the clock to break): recognition goes on.
    bool suspendsTracking = true;
    engine::Color background{0.08f, 0.06f, 0.05f, 1};
};

template <class Puzzle>
struct PuzzleView {
    engine::Entity* root = nullptr;
    // Panels go below it.
    engine::Entity* view = nullptr;
    Puzzle* puzzle = nullptr;
    engine::Button* closeButton = nullptr;
};

// The root canvas and the view entity, inactive; the caller adds the puzzle component first.
engine::Entity& BuildPuzzleViewShell(const PuzzleViewSettings& settings, engine::Entity*& root);
// The rest of the view once its puzzle sits on it.
engine::Button* FinishPuzzleView(const PuzzleViewSettings& settings, engine::Entity& view,
                                 Tarvix::Lumora::HauntedEnigma& puzzle);

template <class Puzzle = Tarvix::Lumora::HauntedEnigma>
PuzzleView<Puzzle> BuildPuzzleView(const PuzzleViewSettings& settings) {
    PuzzleView<Puzzle> built;
    built.view = &BuildPuzzleViewShell(settings, built.root);
    built.puzzle = &built.view->template AddComponent<Puzzle>();
    built.closeButton = FinishPuzzleView(settings, *built.view, *built.puzzle);
    return built;
}

}  // namespace lumora::content
