#pragma once
// The main menu: starts the tutorial at once, and each story scenario once the player has
// confirmed on the markers pop-up that the game set is at hand.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/ui/PopUp.h"

class Menu : public engine::Behaviour {
  public:
    using PopUpAction = engine::Event<PopUp&>::Listener;

    engine::Ref<engine::Button> _tutorialButton;
    engine::Ref<engine::Button> _hauntedMansionButton;
    engine::Ref<engine::Button> _orlithButton;
    engine::Ref<PopUp> _markersPopup;

    // Shows the markers pop-up with these listeners for this showing only; either may be empty.
    void DisplayMarkersPopup(PopUpAction validateAction, PopUpAction cancelAction);
    void LoadOrlith();
    void LoadHaunted();
    void OnTutorialButtonClick();
    void OnHauntedButtonClick();
    void OnOrlithButtonClick();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
