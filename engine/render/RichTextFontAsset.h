#pragma once
// The font of rich-text labels: made from a source font, with the fallbacks tried for glyphs the
// source lacks.

#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/Font.h"

namespace engine {

class RichTextFontAsset : public Asset {
  public:
    RichTextFontAsset() = default;
    explicit RichTextFontAsset(Font* source) : sourceFont(source) {}

    Font* sourceFont = nullptr;
    std::vector<RichTextFontAsset*> fallbackFonts;
};

}  // namespace engine
