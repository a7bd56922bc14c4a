#pragma once
// A button that works once: its first click raises OnQuit.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class QuitButton : public engine::Behaviour {
  public:
    // The button on the same entity, found when created.
    engine::Ref<engine::Button> btn;

    engine::Event<> OnQuit;

    void Quit();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
};
