/*
 * Keeps one process-wide list of reset callbacks, sorted as each registers, so that running them
 * is a plain walk.
 */
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Entry {
    int order;
    std::function<void()> reset;
};

// A function-local static, since StaticReset objects in other files may register before this
// file's own statics would exist.
std::vector<Entry>& Resets() {
    static std::vector<Entry> resets;
    return resets;
}

}  // namespace

StaticReset::StaticReset(std::function<void()> reset, int order) {
    auto& resets = Resets();
    // upper_bound lands after equal orders: a new 0 in {-100, 0, 5} goes in at index 2.
    const auto at = std::upper_bound(resets.begin(), resets.end(), order,
                                     [](int o, const Entry& e) { return o < e.order; });
    resets.insert(at, Entry{order, std::move(reset)});
}

void StaticReset::RunAll() {
    auto& resets = Resets();
    for (std::size_t i = 0; i < resets.size(); ++i) {
        resets[i].reset();
    }
}

}  // namespace engine
