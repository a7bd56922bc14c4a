#pragma once
// Flips the toggle of its entity from a UI or animation event, as a click would.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

class ToggleOverrider : public engine::Behaviour {
  public:
    // Its change notification runs as for a click.
    void Toggle();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::Toggle> _toggle;
};
