#pragma once
// Hands over the letter named by an animation event (the Haunted wall niche).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "game/gameplay/Item.h"

namespace Tarvix::Lumora {

class AnimationEventGetLetter : public engine::Behaviour {
  public:
    // Shows the item on the item-collected screen.
    void GetLetter(Item* item);

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;
};

}  // namespace Tarvix::Lumora
