#pragma once
// A debug cheat on the cheat canvas: its button raises OnClick with the configured item, and its
// flag operations set progress flags by name.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Item.h"

class CheatButton : public engine::Behaviour {
  public:
    // (the item, the button, the cheat that raised it).
    engine::Event<Tarvix::Lumora::Item*, engine::Button*, CheatButton&> OnClick;

    engine::Ref<Tarvix::Lumora::Item> _item;

    engine::Button* Button() const { return _button.Get(); }

    void OnButtonClick(Tarvix::Lumora::Item* item, engine::Button* button);
    // `flagName` is a flag's exact name ("ClockRepaired"); any other text is ignored.
    void SetFlagToTrue(std::string flagName);
    void SetFlagToFalse(std::string flagName);

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Start() override;

  private:
    void OnOwnButtonClicked();
    void SetFlag(std::string_view flagName, bool value);

    engine::Ref<engine::Button> _button;
};
