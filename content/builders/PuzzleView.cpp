/*
 * Builds a puzzle view in two halves, because the puzzle's type is known only to the
 * BuildPuzzleView template, which adds that component in between. The shell makes the canvas and
 * an inactive view; the second half configures the puzzle and adds what views share.
 */
#include "content/builders/PuzzleView.h"

namespace lumora::content {

engine::Entity& BuildPuzzleViewShell(const PuzzleViewSettings& settings, engine::Entity*& root) {
    root = &MakeCanvas(settings.puzzle + "Root", kPuzzleViewSortingOrder).entity();
    engine::Entity& view = engine::Entity::Create(settings.puzzle, root);
    engine::RectTransform& rect = Stretch(view);
    // Half the strip up and a full strip shorter: the bottom edge rises by 360 while the top edge
    // stays put.
    rect.anchoredPosition = {0, kBottomStripHeight / 2};
    rect.sizeDelta = {0, -kBottomStripHeight};
    view.SetActive(false);
    return view;
}

engine::Button* FinishPuzzleView(const PuzzleViewSettings& settings, engine::Entity& view,
                                 Tarvix::Lumora::HauntedEnigma& puzzle) {
    puzzle._sceneName = settings.sceneName;
    puzzle.resolutionCooldown = settings.resolutionCooldown;
    if (settings.suspendsTracking) {
        view.AddComponent<TrackerCanvas>();
    }
    view.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    view.AddComponent<engine::CanvasRenderer>();
    view.AddComponent<engine::Image>().color = settings.background;
    if (settings.closeButton.empty()) {
        return nullptr;
    }
    engine::Button& close = MakeButton(settings.closeButton, view, {400, 680}, {200, 120}, "ViewClose");
    engine::RectTransform& rect = Place(close.entity(), {-130, -90}, {200, 120});
    // Anchored to the top right corner, the 200 by 120 button keeps 30 units from both edges (130
    // - 100 and 90 - 60).
    rect.anchorMin = rect.anchorMax = {1, 1};
    engine::Ref<Tarvix::Lumora::HauntedEnigma> leaves(&puzzle);
    close.onClick.AddPersistentListener([leaves] {
        // A click does nothing once the reference no longer yields the puzzle.
        if (auto* target = leaves.Get()) {
            target->QuitEnigma();
        }
    });
    return &close;
}

}  // namespace lumora::content
