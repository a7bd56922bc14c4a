#pragma once
// Sits on the mirror ghost: the end of her exit animation is announced to whoever listens.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Messages.h"

class MirrorAnimEvent : public engine::Behaviour {
  public:
    static inline engine::Event<MirrorAnimEvent&> OnEndAnimExit;

    // Called by an animation event at the end of the exit animation.
    void OnEndAnim();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;
};
