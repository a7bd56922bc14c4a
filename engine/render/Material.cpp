/*
 * Stores float and color properties by name, with defaults for names that were never set. The main
 * color lives in the color member rather than in the map, so the color methods and HasProperty
 * test for its name first.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {
constexpr std::string_view kMainColor = "_Color";
}

void Material::SetFloat(std::string_view property, float value) {
    // Looking up first means a string key is built only for a new property.
    auto it = floats_.find(property);
    if (it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace(std::string(property), value);
    }
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == kMainColor) {
        color = value;
        return;
    }
    auto it = colors_.find(property);
    if (it != colors_.end()) {
        it->second = value;
    } else {
        colors_.emplace(std::string(property), value);
    }
}

Color Material::GetColor(std::string_view property) const {
    if (property == kMainColor) {
        return color;
    }
    auto it = colors_.find(property);
    // An unset color reads as white, whereas an unset float reads as 0.
    return it != colors_.end() ? it->second : Color::White();
}

bool Material::HasProperty(std::string_view property) const {
    return property == kMainColor || floats_.find(property) != floats_.end() ||
           colors_.find(property) != colors_.end();
}

}  // namespace engine
