#pragma once
// The language buttons of the options panel: when the panel is shown, only the button of the
// current language is.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class OptionsLanguageButton : public engine::Behaviour {
  public:
    static constexpr int _buttonsCount = 8;

    engine::Ref<engine::Button> _frButton;
    engine::Ref<engine::Button> _cnButton;
    engine::Ref<engine::Button> _deButton;
    engine::Ref<engine::Button> _enButton;
    engine::Ref<engine::Button> _esButton;
    engine::Ref<engine::Button> _itButton;
    engine::Ref<engine::Button> _jpButton;
    engine::Ref<engine::Button> _koButton;

    // In the order fr, cn, de, en, es, it, jp, ko.
    const std::array<engine::Ref<engine::Button>, _buttonsCount>& Buttons() const { return _buttons; }

    // Activates the entity of `button` and deactivates those of the seven others.
    void EnableOnlyThisButton(engine::Button* button);
    void DisableAllButtons();
    void PopulateButtonsArray();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    std::array<engine::Ref<engine::Button>, _buttonsCount> _buttons;
};
