#pragma once
// Returns the listed data assets to their pristine state when it is created; assets that have no
// such state are passed over.

#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"

namespace Tarvix::Lumora::Tools {

class DataReseter : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Asset>> _dataAssets;

    // In list order; one asset that fails to reset does not keep the others from it.
    void ResetDataAssets();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
};

}  // namespace Tarvix::Lumora::Tools
