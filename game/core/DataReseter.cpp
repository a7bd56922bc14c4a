/*
 * Resets every listed asset that implements IResetable, on Awake and again whenever the
 * ResetDataAssets message arrives.
 */
#include "game/core/DataReseter.h"

#include "engine/core/Guard.h"
#include "game/core/IResetable.h"

namespace Tarvix::Lumora::Tools {

bool DataReseter::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<DataReseter> messages{
        {"ResetDataAssets", &DataReseter::ResetDataAssets},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void DataReseter::Awake() {
    ResetDataAssets();
}

void DataReseter::ResetDataAssets() {
    for (const engine::Ref<engine::Asset>& asset : _dataAssets) {
        // The cast gives null both for an empty reference and for an asset without IResetable, so
        // one test skips both.
        if (auto* resetable = dynamic_cast<IResetable*>(asset.Get())) {
            engine::detail::GuardedCall("IResetable.Reset", asset.Get(), [resetable] { resetable->Reset(); });
        }
    }
}

}  // namespace Tarvix::Lumora::Tools
