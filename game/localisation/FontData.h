#pragma once
// The font settings one language uses: for the interface's plain texts (FontData) and for the
// rich-text labels (RichTextFontAssetData). The localized font components apply them.

#include <cstdint>

#include "engine/render/Font.h"
#include "engine/render/FontStyles.h"
#include "engine/render/RichTextFontAsset.h"
#include "engine/ui/Text.h"

namespace Tarvix::Lumora::Tools::Localisation::Data {

struct FontData {
    engine::Font* font = nullptr;
    engine::FontStyle fontStyle = engine::FontStyle::Normal;
    bool enforceFontStyle = false;
    std::int32_t size = 0;
    bool enforceFontSize = false;
};

struct RichTextFontAssetData {
    engine::RichTextFontAsset* font = nullptr;
    engine::FontStyles fontStyles = engine::FontStyles::Normal;
    bool enforceFontStyles = false;
    std::int32_t size = 0;
    bool enforceFontSize = false;
};

}  // namespace Tarvix::Lumora::Tools::Localisation::Data
