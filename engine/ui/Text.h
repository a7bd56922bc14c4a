#pragma once
// A plain interface label: a string drawn in its rectangle with a font, a size and an alignment,
// optionally shrunk or grown to fit.

#include <string>

#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FontStyle : int { Normal, Bold, Italic, BoldAndItalic };

enum class TextAnchor : int {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    std::string text;
    Ref<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool supportRichText = true;
    // With best fit the drawn size is the largest in [min, max] at which the text fits.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
};

}  // namespace engine
