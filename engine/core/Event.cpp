/*
 * Counts listener ids up from 1 across every event type.
 */
#include "engine/core/Event.h"

namespace engine::detail {

ListenerId NextListenerId() {
    static ListenerId next = 0;
    return ++next;
}

}  // namespace engine::detail
