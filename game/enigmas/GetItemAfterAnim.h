#pragma once
// The teddy bear that opens at the end of its animation and hands over what it held.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "game/gameplay/Item.h"

class GetItemAfterAnim : public engine::Behaviour {
  public:
    engine::Ref<Tarvix::Lumora::Item> _item;
    engine::Ref<engine::Entity> _baseBear;
    engine::Ref<engine::Entity> _openBear;

    // Swaps the closed bear for the opened one and shows the item on the item-collected screen.
    void OpenBear();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;
};
