/*
 * Turns the animation's OnEndAnim message into a static event that carries the sender, so
 * listeners need no reference to a particular mirror.
 */
#include "game/enigmas/MirrorAnimEvent.h"

#include "engine/core/StaticReset.h"
#include "engine/log/Debug.h"

namespace {

// The event is static and outlives any one listener, so its subscriptions are cleared through this
// reset.
engine::StaticReset resetEndAnimExit([] { MirrorAnimEvent::OnEndAnimExit.Clear(); });

}  // namespace

bool MirrorAnimEvent::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<MirrorAnimEvent> messages{
        {"OnEndAnim", &MirrorAnimEvent::OnEndAnim},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void MirrorAnimEvent::OnEndAnim() {
    engine::Debug::Log("End anim exit miror", this);
    OnEndAnimExit.Invoke(*this);
}
