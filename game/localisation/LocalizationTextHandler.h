#pragma once
// Fills the finishing time into the epilogue's end text, or into its alternative when the allowed
// time was exceeded, and shows only the one chosen.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class LocalizationTextHandler : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _endText;
    engine::Ref<engine::Text> _endAlternativeText;
    bool _haveAlternativeText = true;

    // The text chosen by SetupEndText; the epilogue types it out.
    engine::Text* ActualText() const { return _actualText.Get(); }
    void SetupEndText();

  protected:
    void OnEnable() override;

  private:
    engine::Ref<engine::Text> _actualText;
};
