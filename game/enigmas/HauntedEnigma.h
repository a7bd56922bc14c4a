#pragma once
// The puzzle base every puzzle of the game derives from. While its view is shown it suspends the
// recognition of its marker, shows its own text in the dialog bar and hides the in-game buttons;
// hiding the view brings all three back. It also renders its canvas through the UI camera.

#include <string>

#include "engine/core/Object.h"
#include "game/ar/TrackerCanvas.h"
#include "game/core/ARLevel.h"
#include "game/enigmas/Enigma.h"

namespace Tarvix::Lumora {

class HauntedEnigma : public Enigma {
  public:
    // The tracker canvas on the puzzle's own entity, found when it is created; may be absent.
    engine::Ref<TrackerCanvas> trackerDisable;
    // The scenario, copied from the game manager each time the view is shown. Without a game
    // manager it keeps its value, the game manager's own default to begin with.
    ARLevel level = ARLevel::Orlith;
    // The dialog-bar key of this puzzle ("Orlith - Phone").
    std::string _sceneName;

    void Resolve() override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tarvix::Lumora
