#include "content/builders/PuzzleView.h"

namespace lumora::content {

engine::Entity& BuildPuzzleViewShell(const PuzzleViewSpec& spec, engine::Entity*& root) {
    root = &MakeCanvas(spec.puzzle + "Root", kPuzzleViewSortingOrder).entity();
    engine::Entity& view = engine::Entity::Create(spec.puzzle, root);
    engine::RectTransform& rect = Stretch(view);
    rect.anchoredPosition = {0, kBottomStripHeight / 2};
    rect.sizeDelta = {0, -kBottomStripHeight};
    view.SetActive(false);
    return view;
}

engine::Button* FinishPuzzleView(const PuzzleViewSpec& spec, engine::Entity& view,
                                 Tarvix::Lumora::HauntedEnigma& puzzle) {
    puzzle._sceneName = spec.sceneName;
    puzzle.resolutionCooldown = spec.resolutionCooldown;
    if (spec.suspendsTracking) {
        view.AddComponent<TrackerCanvas>();
    }
    view.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    view.AddComponent<engine::CanvasRenderer>();
    view.AddComponent<engine::Image>().color = spec.background;
    if (spec.closeButton.empty()) {
        return nullptr;
    }
    engine::Button& close = MakeButton(spec.closeButton, view, {400, 680}, {200, 120}, "ViewClose");
    engine::RectTransform& rect = Place(close.entity(), {-130, -90}, {200, 120});
    rect.anchorMin = rect.anchorMax = {1, 1};
    engine::Ref<Tarvix::Lumora::HauntedEnigma> leaves(&puzzle);
    close.onClick.AddPersistentListener([leaves] {
        if (auto* target = leaves.Get()) {
            target->QuitEnigma();
        }
    });
    return &close;
}

}  // namespace lumora::content
