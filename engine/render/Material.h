#pragma once
// How a renderer draws: a main colour and named float and colour parameters. Copyable, so that
// Instantiate(material) and a renderer's own instance are independent of the shared one.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Asset {
  public:
    Material() = default;
    explicit Material(Color mainColor) : color(mainColor) {}
    Material(const Material&) = default;

    Color color = Color::White();
    Texture* mainTexture = nullptr;

    void SetFloat(std::string_view property, float value);
    // 0 when the material has no such float.
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    // White when the material has no such colour; "_Color" is the main colour.
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
