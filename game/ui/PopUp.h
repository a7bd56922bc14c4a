#pragma once
// The base of every pop-up: it scales in when shown, accepts its validate and cancel buttons only
// once it has finished popping, and raises one-shot events for both. Listeners live for one
// showing: hiding the pop-up drops them, so callers add theirs each time they show it.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

class PopUp : public engine::Behaviour {
  public:
    // What DisplayPopup shows and HidePopup hides; the pop-up sits on it or inside it.
    engine::Ref<engine::RectTransform> root;
    // Scale over normalised time 0 to 1.
    engine::AnimationCurve popUpCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The panel that is scaled.
    engine::Ref<engine::RectTransform> popUp;
    // Seconds.
    float timeToPop = 0.25f;
    // Cancel.
    engine::Ref<engine::Button> _btnBack;
    // Validate.
    engine::Ref<engine::Button> _btnNext;

    engine::Event<PopUp&> ValidateButtonClicked;
    engine::Event<PopUp&> CancelButtonClicked;

    void DisplayPopup();
    void HidePopup();
    void ResetEventsCallbacks();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  public:
    [[nodiscard]] virtual engine::Routine PopUpCoroutine();
    virtual void OnPopupDisplayed();
    virtual void OnCancelButtonClicked();
    virtual void OnValidateButtonClicked();
};

// The pop-up of the ouija puzzle.
class OuijaPopUp : public PopUp {};
