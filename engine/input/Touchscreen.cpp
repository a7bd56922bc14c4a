/*
 * Holds the one touchscreen slot, which starts empty and is emptied again by the static reset, so
 * current() can return nullptr.
 */
#include "engine/input/Touchscreen.h"

namespace engine {

std::unique_ptr<Touchscreen>& Touchscreen::Slot() {
    static std::unique_ptr<Touchscreen> device;
    return device;
}

const StaticReset Touchscreen::reset_([] { Slot().reset(); });

Touchscreen* Touchscreen::current() {
    return Slot().get();
}

std::optional<Touch> Touchscreen::primaryTouch() const {
    if (touches_.empty()) {
        return std::nullopt;
    }
    return touches_.front();
}

}  // namespace engine
