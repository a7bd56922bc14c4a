#pragma once
// The trapdoor's final puzzle: resolving it (from its own controls) ends the game with success.

#include <string_view>

#include "engine/core/Messages.h"
#include "game/enigmas/HauntedEnigma.h"

class TrapdoorEnigma : public Tarvix::Lumora::HauntedEnigma {
  public:
    // Hides the view and, in a game with an inventory, ends it successfully.
    void Resolve() override;

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;
};
