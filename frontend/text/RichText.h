#pragma once
// Cuts a label's text into runs of one look: the colour, bold, italic and size mark-up
// (<color=#rrggbb[aa]> or a colour name, <b>, <i>, <size=N>, <size=N%>, <br>) applied over the
// label's own style. Anything else that looks like a tag is ordinary text; <noparse> keeps its
// inside as written.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace lumora::frontend {

struct TextRun {
    std::string text;
    engine::Color color;
    bool bold = false;
    bool italic = false;
    // Size in the label's units.
    float size = 0;
    // A line break ends this run.
    bool lineBreak = false;
};

struct RunStyle {
    engine::Color color = engine::Color::White();
    bool bold = false;
    bool italic = false;
    float size = 14;
};

// With `markup` false the text is one run, tags included.
std::vector<TextRun> ParseRichText(std::string_view text, const RunStyle& base, bool markup);

}  // namespace lumora::frontend
