/*
 * Keeps one table of 32 layer names and translates between names, layer numbers and bit masks.
 * Lookups by name scan it from layer 0, so of two layers with one name the lower wins. A reset
 * hook puts the built-in names back.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/StaticReset.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

using LayerNames = std::array<std::string, LayerMask::kLayerCount>;

LayerNames BuiltInNames() {
    LayerNames names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

LayerNames& Names() {
    static LayerNames names = BuiltInNames();
    return names;
}

const StaticReset resetLayerNames([] { Names() = BuiltInNames(); });

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match one of
    // them, at first layer 3.
    if (name.empty()) {
        return -1;
    }
    const LayerNames& names = Names();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // The unsigned shift keeps layer 31 well defined. With the built-in names, "Default"
            // and "UI" give 1 | 32 = 33.
            mask |= 1u << static_cast<unsigned>(layer);
        }
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogWarning("Layer " + std::to_string(layer) + " does not exist; layers are 0 to 31.");
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace engine
