#pragma once
// The 32 entity layers and their names, and masks of layers for ray casts and point queries.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A mask of every layer.
inline constexpr int kAllLayers = -1;
// What queries take by default: every layer but "Ignore Raycast" (layer 2).
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);

struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Content names its game layers ("Interactable"); the names return to the built-in ones at reset.
    static void SetLayerName(int layer, std::string name);
    // Whether `layer` is one of the mask's layers.
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount &&
               (static_cast<unsigned>(mask) & (1u << static_cast<unsigned>(layer))) != 0;
    }
};

}  // namespace engine
