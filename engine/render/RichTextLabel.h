#pragma once
// The rich-text label, placed in 3D scenes or in the interface: a text with mark-up tags
// (<b>, <color=#f00>, <size=120%>, </b>...), a font asset, style flags and a size that automatic
// sizing keeps between a minimum and a maximum.

#include <string>
#include <string_view>

#include "engine/animation/ColorAnimatable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/FontStyles.h"
#include "engine/render/RichTextFontAsset.h"

namespace engine {

// `text` without its mark-up: known tags (any case, opening or closing, with a value or attributes)
// are removed, <br> becomes a line break, the inside of <noparse>...</noparse> is kept as written,
// and anything else that looks like a tag ("a <3 b", "<unknown>") is ordinary text.
std::string GetParsedText(std::string_view text);

class RichTextLabel : public Behaviour, public IColorAnimatable {
  public:
    std::string text;
    RichTextFontAsset* font = nullptr;
    FontStyles fontStyle = FontStyles::Normal;
    float fontSize = 36;
    bool enableAutoSizing = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::TopLeft;
    // Off: tags are shown as written.
    bool richText = true;
    bool enableWordWrapping = true;

    std::string GetParsedText() const;

    void SetAnimatedColor(const Color& value) override { color = value; }
};

}  // namespace engine
