#include "engine/core/StaticReset.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

StaticReset::StaticReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void StaticReset::RunAll() {
    auto& resets = Resets();
    for (std::size_t i = 0; i < resets.size(); ++i) {
        resets[i]();
    }
}

}  // namespace engine
