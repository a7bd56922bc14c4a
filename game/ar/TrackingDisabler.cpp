/*
 * Maps two configured choices, one for being enabled and one for being disabled, to a callable
 * that switches the trackers through TrackingManager. OnEnable and OnDisable look up their choice
 * with WrapperActionToAction and hand the result to Run, which does nothing for a null pointer.
 */
#include "game/ar/TrackingDisabler.h"

#include "game/ar/TrackingManager.h"

using DisablerAction = TrackingDisabler::DisablerAction;

namespace {

// One table serves both ToString and TryParse, so a name written by one is read back by the other;
// a new action needs its row here.
constexpr struct {
    DisablerAction value;
    const char* name;
} kNames[] = {
    {DisablerAction::Enable, "Enable"},
    {DisablerAction::Disable, "Disable"},
    {DisablerAction::None, "None"},
};

}  // namespace

const char* ToString(DisablerAction action) {
    for (const auto& entry : kNames) {
        if (entry.value == action) {
            return entry.name;
        }
    }
    return "";
}

template <>
std::optional<DisablerAction> engine::TryParse<DisablerAction>(std::string_view text) {
    for (const auto& entry : kNames) {
        if (text == entry.name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// Without a tracking manager (a scene being unloaded) there is nothing to switch.
TrackingDisabler::TrackingDisabler()
    : _enableAction([] {
          // The manager is looked up at each call, not when the component is built, so one
          // registered later is still found.
          if (TrackingManager* manager = TrackingManager::Instance()) {
              manager->EnableTracking();
          }
      }),
      _disableAction([] {
          if (TrackingManager* manager = TrackingManager::Instance()) {
              manager->DisableTracking();
          }
      }) {}

const std::function<void()>* TrackingDisabler::WrapperActionToAction(DisablerAction wrapperAction) const {
    switch (wrapperAction) {
        case DisablerAction::Enable:
            return &_enableAction;
        case DisablerAction::Disable:
            return &_disableAction;
        default:
            return nullptr;
    }
}

void TrackingDisabler::Run(const std::function<void()>* action) {
    if (action != nullptr) {
        (*action)();
    }
}

void TrackingDisabler::OnEnable() {
    Run(WrapperActionToAction(_onEnable));
}

void TrackingDisabler::OnDisable() {
    Run(WrapperActionToAction(_onDisable));
}
