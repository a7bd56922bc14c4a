#pragma once
// Switches the image trackers (not the SDK) when its entity is shown or hidden: by default off
// while shown and on again when hidden. It does not look at the Bedroom puzzle.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"

class TrackingDisabler : public engine::Behaviour {
  public:
    enum class DisablerAction : std::int32_t { Enable = 0, Disable = 1, None = 2 };

    DisablerAction _onEnable = DisablerAction::Disable;
    DisablerAction _onDisable = DisablerAction::Enable;

    TrackingDisabler();

  protected:
    void OnEnable() override;
    void OnDisable() override;

    // The action that `wrapperAction` stands for; nullptr for None or any other value.
    const std::function<void()>* WrapperActionToAction(DisablerAction wrapperAction) const;

  private:
    static void Run(const std::function<void()>* action);

    std::function<void()> _enableAction;
    std::function<void()> _disableAction;
};

// "Enable", "Disable", "None"; "" for a value outside the enumeration.
const char* ToString(TrackingDisabler::DisablerAction action);

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<TrackingDisabler::DisablerAction> TryParse<TrackingDisabler::DisablerAction>(
    std::string_view text);
}  // namespace engine
