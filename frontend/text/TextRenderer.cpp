/*
 * Lays out and draws styled text with SDL_ttf, choosing a Latin or a CJK font for each character.
 * Draw asks FitSize for a size, has LayOut cut the parsed runs into pieces and lines, then draws
 * each piece from a cached white texture tinted to its colour. Open fonts, textures and
 * per-character font choices are kept in maps between calls. SetLanguage discards the entries that
 * a change of region makes stale, and EndFrame, meant to be called once per frame, drops textures
 * that have gone unused.
 */
#include "frontend/text/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace lumora::frontend {
namespace {

// Decodes one UTF-8 character at `i`, moving `i` past it; broken bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
    // The caller must make sure that `i` is inside the string. The top bits of the first byte tell
    // how many bytes follow: c3 a9 has one, and 3 shifted left by 6, plus 0x29, gives U+00E9.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xe0) == 0xc0) {
        extra = 1;
        cp = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2;
        cp = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return 0xfffd;
    }
    // A character cut off by the end of the text uses up all that is left and yields one
    // replacement character.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        i = s.size();
        return 0xfffd;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + static_cast<std::size_t>(k));
        if ((c & 0xc0) != 0x80) {
            // Stops at the offending byte without consuming it, so a valid character right after a
            // broken one is still read.
            i += static_cast<std::size_t>(k);
            return 0xfffd;
        }
        cp = (cp << 6) | (c & 0x3f);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Characters a line may break before and after on their own (CJK ideographs, kana, Hangul).
bool BreaksAlone(char32_t cp) {
    // The first range also contains the ideographic space U+3000, so LayOut has to test for spaces
    // before it asks this.
    return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) ||
           (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xff00 && cp <= 0xffef);
}

std::string Need(const std::string& path) {
    if (!std::filesystem::exists(path)) {
        throw std::runtime_error("the font " + path +
                                 " is missing (install fonts-noto-core and fonts-noto-cjk)");
    }
    return path;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    // SDL_ttf may already have been started elsewhere in the program, so it is started here only
    // when it is not running.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL2_ttf: ") + TTF_GetError());
    }
    const std::string latin = kLatinFolder;
    // The order is fixed by FontFor, which computes the index as 1 for bold plus 2 for italic.
    latinFiles_[0] = Need(latin + "/NotoSans-Regular.ttf");
    latinFiles_[1] = Need(latin + "/NotoSans-Bold.ttf");
    latinFiles_[2] = Need(latin + "/NotoSans-Italic.ttf");
    latinFiles_[3] = Need(latin + "/NotoSans-BoldItalic.ttf");
    const std::string cjk = kCjkFolder;
    cjkFiles_[0] = Need(cjk + "/NotoSansCJK-Regular.ttc");
    // The bold CJK file is optional; without it bold CJK text uses the regular file.
    cjkFiles_[1] =
        std::filesystem::exists(cjk + "/NotoSansCJK-Bold.ttc") ? cjk + "/NotoSansCJK-Bold.ttc" : cjkFiles_[0];
    // The collection holds one face per region; find them by family name.
    for (int index = 0; index < 12; ++index) {
        TTF_Font* probe = TTF_OpenFontIndex(cjkFiles_[0].c_str(), 12, index);
        if (probe == nullptr) {
            break;
        }
        // The name belongs to the open font, so it is copied before the font is closed.
        const std::string family = TTF_FontFaceFamilyName(probe) ? TTF_FontFaceFamilyName(probe) : "";
        TTF_CloseFont(probe);
        for (const auto& [lang, region] : {std::pair{"ko", " KR"}, {"jp", " JP"}, {"cn", " SC"}}) {
            // The index found in the regular collection is later used for the bold one too, so
            // both files must hold their faces in the same order.
            if (family == std::string("Noto Sans CJK") + region) {
                cjkIndexByLang_[lang] = index;
            }
        }
    }
    SetLanguage("cn");
}

// Textures belong to the renderer given at construction, so that renderer must still exist here.
TextRenderer::~TextRenderer() {
    for (auto& [key, glyphs] : glyphs_) {
        SDL_DestroyTexture(glyphs.texture);
    }
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
}

// An unknown language falls back to "cn", and to the first face when that was not found either.
// CJK font pointers got from FontFor earlier are no longer valid once the face changes.
void TextRenderer::SetLanguage(std::string_view lang) {
    auto it = cjkIndexByLang_.find(std::string(lang));
    const int index = it != cjkIndexByLang_.end()      ? it->second
                      : cjkIndexByLang_.contains("cn") ? cjkIndexByLang_["cn"]
                                                       : 0;
    if (index == cjkIndex_) {
        return;
    }
    cjkIndex_ = index;
    for (auto it2 = fonts_.begin(); it2 != fonts_.end();) {
        if (std::get<0>(it2->first) == static_cast<int>(Face::Cjk)) {
            TTF_CloseFont(it2->second);
            it2 = fonts_.erase(it2);
        } else {
            ++it2;
        }
    }
    // Texture keys do not name the region, and one character can look different in each, so old
    // textures would show the wrong shapes. The choices in faces_ stay, as they depend on the
    // Latin font alone.
    for (auto& [key, glyphs] : glyphs_) {
        SDL_DestroyTexture(glyphs.texture);
    }
    glyphs_.clear();
}

// Opens a font the first time a combination is asked for and returns the same pointer afterwards.
// The map owns the fonts, so callers must not close them. A font that fails to open throws and
// leaves no entry.
TTF_Font* TextRenderer::FontFor(Face face, bool bold, bool italic, int px) {
    const auto key = std::make_tuple(static_cast<int>(face), bold ? 1 : 0, italic ? 1 : 0, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* font = nullptr;
    if (face == Face::Latin) {
        font = TTF_OpenFont(latinFiles_[(bold ? 1 : 0) + (italic ? 2 : 0)].c_str(), px);
    } else {
        font = TTF_OpenFontIndex(cjkFiles_[bold ? 1 : 0].c_str(), px, cjkIndex_);
        // There is no italic CJK file, so SDL_ttf slants the upright one.
        if (font != nullptr && italic) {
            TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
        }
    }
    if (font == nullptr) {
        throw std::runtime_error(std::string("SDL2_ttf cannot open a Noto font: ") + TTF_GetError());
    }
    fonts_.emplace(key, font);
    return font;
}

TextRenderer::Face TextRenderer::FaceOf(char32_t codepoint) {
    // Basic and extended Latin characters skip the lookup, which keeps ordinary text cheap.
    if (codepoint < 0x250) {
        return Face::Latin;
    }
    if (auto it = faces_.find(codepoint); it != faces_.end()) {
        return it->second;
    }
    TTF_Font* latin = FontFor(Face::Latin, false, false, 16);
    // The Latin font is preferred where it has the character; one that neither font has ends up
    // with CJK. The size of 16 plays no part in the answer.
    const Face face = TTF_GlyphIsProvided32(latin, codepoint) != 0 ? Face::Latin : Face::Cjk;
    faces_.emplace(codepoint, face);
    return face;
}

bool TextRenderer::CanShow(std::string_view text) {
    TTF_Font* latin = FontFor(Face::Latin, false, false, 16);
    TTF_Font* cjk = FontFor(Face::Cjk, false, false, 16);
    // The text is parsed as mark-up first, so characters inside recognised tags are not tested.
    // Empty text counts as showable.
    for (const TextRun& run : ParseRichText(text, RunStyle{}, true)) {
        std::size_t i = 0;
        while (i < run.text.size()) {
            const char32_t cp = NextCodepoint(run.text, i);
            if (cp == ' ' || cp == '\t') {
                continue;
            }
            if (TTF_GlyphIsProvided32(latin, cp) == 0 && TTF_GlyphIsProvided32(cjk, cp) == 0) {
                return false;
            }
        }
    }
    return true;
}

int TextRenderer::PixelSize(float size, float scale) const {
    // A size of 14 at scale 1.5 gives 21 pixels. The floor of 1 keeps tiny scales from asking for
    // a font of size zero.
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

// Works in three passes: cut the runs into pieces, measure each piece, then fill lines up to
// maxWidth. The size passed in replaces the block's own, so FitSize can try several; percentage
// sizes follow it while absolute ones in the text do not.
TextRenderer::Layout TextRenderer::LayOut(const TextBlock& block, float size, float maxWidth) {
    Layout layout;
    RunStyle style = block.style;
    style.size = size;
    layout.runs = ParseRichText(block.text, style, block.markup);
    // Pieces: the units a line breaks between.
    std::vector<std::pair<Piece, bool>> pieces;  // piece, line break after it
    for (std::size_t r = 0; r < layout.runs.size(); ++r) {
        const std::string& text = layout.runs[r].text;
        Piece current;
        current.run = r;
        // Stores the piece being built, if it has text, and starts a new one that remembers its
        // run. "Go 東京" becomes the four pieces "Go", a space, "東" and "京".
        auto push = [&] {
            if (!current.text.empty()) {
                pieces.push_back({current, false});
            }
            current = Piece{};
            current.run = r;
        };
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t start = i;
            const char32_t cp = NextCodepoint(text, i);
            const std::string bytes = text.substr(start, i - start);
            if (cp == ' ' || cp == '\t' || cp == 0x3000) {
                push();
                // Spaces are pieces of their own so that they can be dropped at line ends. A tab
                // is laid out as one ordinary space.
                current.space = true;
                current.face = cp == 0x3000 ? Face::Cjk : Face::Latin;
                current.text = cp == '\t' ? " " : bytes;
                push();
                continue;
            }
            const Face face = FaceOf(cp);
            if (BreaksAlone(cp)) {
                push();
                current.face = face;
                current.text = bytes;
                push();
                continue;
            }
            if (!current.text.empty() && current.face != face) {
                // One word in two fonts: measured and drawn in two parts.
                push();
            }
            current.face = face;
            current.text += bytes;
        }
        push();
        if (layout.runs[r].lineBreak) {
            // The break normally belongs to the last piece. If that one already ends a line, or
            // there is none, an empty piece carries it, so two breaks in a row leave a blank line
            // between them.
            if (pieces.empty() || pieces.back().second) {
                Piece empty;
                empty.run = r;
                empty.space = true;
                pieces.push_back({empty, true});
            } else {
                pieces.back().second = true;
            }
        }
    }
    // Measure.
    for (auto& [piece, lineBreakAfter] : pieces) {
        const TextRun& run = layout.runs[piece.run];
        TTF_Font* font = FontFor(piece.face, run.bold, run.italic, PixelSize(run.size, block.scale));
        int w = 0;
        int h = 0;
        if (!piece.text.empty()) {
            TTF_SizeUTF8(font, piece.text.c_str(), &w, &h);
        }
        piece.width = static_cast<float>(w);
    }
    // Lines.
    const float spacing = block.lineSpacing > 0 ? block.lineSpacing : 1;
    Line line;
    // A line takes the tallest font on it for both values. The ascent leaves out the line spacing,
    // because it only serves to put all pieces on one baseline.
    auto lineMetrics = [&](Line& l, const Piece& p) {
        const TextRun& run = layout.runs[p.run];
        TTF_Font* font = FontFor(p.face, run.bold, run.italic, PixelSize(run.size, block.scale));
        l.height = std::max(l.height, static_cast<float>(TTF_FontLineSkip(font)) * spacing);
        l.ascent = std::max(l.ascent, static_cast<float>(TTF_FontAscent(font)));
    };
    auto endLine = [&] {
        // Trailing spaces leave the width, so centred and right-aligned lines are placed by their
        // visible text.
        while (!line.pieces.empty() && line.pieces.back().space) {
            line.width -= line.pieces.back().width;
            line.pieces.pop_back();
        }
        // A line with no measured piece would have no height, so it borrows the font of the last
        // run.
        if (line.height == 0) {
            Piece probe;
            probe.run = layout.runs.empty() ? 0 : layout.runs.size() - 1;
            if (!layout.runs.empty()) {
                lineMetrics(line, probe);
            }
        }
        layout.width = std::max(layout.width, line.width);
        layout.height += line.height;
        layout.lines.push_back(std::move(line));
        line = Line{};
    };
    // Pieces glued to the next one (a word in two fonts) move to a new line together.
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& piece = pieces[k].first;
        // Spaces at the start of later lines are dropped, though a break attached to one still
        // ends the line. On the first line they stay, as an indent.
        if (piece.space && line.pieces.empty() && !layout.lines.empty()) {
            if (pieces[k].second) {
                endLine();
            }
            continue;
        }
        // With maxWidth 100 and pieces of 60, a space of 10 and 45, the sum of 115 passes 100.5,
        // so the line ends at width 60 once its space is trimmed and 45 opens the next. A piece
        // too wide for any line stays whole and sticks out.
        if (block.wrap && !piece.space && !line.pieces.empty() &&
            line.width + piece.width > maxWidth + 0.5f) {
            endLine();
        }
        line.pieces.push_back(piece);
        line.width += piece.width;
        lineMetrics(line, piece);
        if (pieces[k].second) {
            endLine();
        }
    }
    // Text that ends in a break gets no extra line, but a layout has at least one line even when
    // the text is empty.
    if (!line.pieces.empty() || layout.lines.empty()) {
        endLine();
    }
    return layout;
}

// The search relies on a larger size never fitting where a smaller one does not. Each attempt is a
// full layout, and the fonts it opens remain in the cache.
float TextRenderer::FitSize(const TextBlock& block, float width, float height) {
    if (!block.bestFit) {
        return block.style.size;
    }
    int low = std::max(1, static_cast<int>(std::floor(block.minSize)));
    int high = std::max(low, static_cast<int>(std::floor(block.maxSize)));
    auto fits = [&](int size) {
        const Layout layout = LayOut(block, static_cast<float>(size), width);
        return layout.height <= height + 0.5f && layout.width <= width + 0.5f;
    };
    if (fits(high)) {
        return static_cast<float>(high);
    }
    // The largest size that fits, or the minimum when none does.
    while (low < high) {
        // Rounding up is what ends the loop: with low 10 and high 11, rounding down would try 10
        // again and again. For limits 10 and 40 where 22 is the largest fit, the tries after 40
        // are 25, 17, 21, 23 and 22.
        const int mid = (low + high + 1) / 2;
        if (fits(mid)) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    // The minimum comes back without having been tried when nothing larger fits, so the text may
    // still overflow; Draw then clips it.
    return static_cast<float>(low);
}

void TextRenderer::Draw(const TextBlock& block, const SDL_FRect& rect) {
    if (block.text.empty() || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    const float size = FitSize(block, rect.w, rect.h);
    const Layout layout = LayOut(block, size, rect.w);
    float y = rect.y;
    if (block.vertical == 1) {
        y += (rect.h - layout.height) / 2;
    } else if (block.vertical == 2) {
        y += rect.h - layout.height;
    }
    // The extra pixel makes up for rounding the corner down: x 10.9 with width 20.2 ends at 31.1,
    // but 10 + 21 reaches only 31.
    SDL_Rect clip{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
                  static_cast<int>(std::ceil(rect.w)) + 1, static_cast<int>(std::ceil(rect.h)) + 1};
    SDL_Rect previousClip;
    // Whether clipping was on is remembered apart from the rectangle, so that the end of the call
    // can turn it off again instead of restoring a meaningless one.
    const bool hadClip = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &previousClip);
    SDL_RenderSetClipRect(renderer_, &clip);
    for (const Line& line : layout.lines) {
        float x = rect.x;
        if (block.horizontal == 1) {
            x += (rect.w - line.width) / 2;
        } else if (block.horizontal == 2) {
            x += rect.w - line.width;
        }
        for (const Piece& piece : line.pieces) {
            if (piece.space || piece.text.empty()) {
                x += piece.width;
                continue;
            }
            const TextRun& run = layout.runs[piece.run];
            const int px = PixelSize(run.size, block.scale);
            TTF_Font* font = FontFor(piece.face, run.bold, run.italic, px);
            // The key holds what shapes the picture but not the colour, so equal words in
            // different colours share a texture. The colon keeps the size apart from text that
            // starts with digits.
            const std::string key = std::to_string(static_cast<int>(piece.face)) + (run.bold ? "b" : "-") +
                                    (run.italic ? "i" : "-") + std::to_string(px) + ":" + piece.text;
            auto it = glyphs_.find(key);
            if (it == glyphs_.end()) {
                Glyphs made;
                SDL_Surface* surface =
                    TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
                if (surface != nullptr) {
                    made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                    made.w = surface->w;
                    made.h = surface->h;
                    SDL_FreeSurface(surface);
                }
                // A piece that could not be rendered is stored as well, so the attempt is not
                // repeated on every draw; its width still moves x on.
                it = glyphs_.emplace(key, made).first;
            }
            Glyphs& glyphs = it->second;
            glyphs.used = frame_;
            if (glyphs.texture != nullptr) {
                // The tint is set before every copy because the texture may last have been used
                // with another run's colour.
                SDL_SetTextureColorMod(glyphs.texture,
                                       static_cast<Uint8>(std::clamp(run.color.r, 0.0f, 1.0f) * 255),
                                       static_cast<Uint8>(std::clamp(run.color.g, 0.0f, 1.0f) * 255),
                                       static_cast<Uint8>(std::clamp(run.color.b, 0.0f, 1.0f) * 255));
                SDL_SetTextureAlphaMod(glyphs.texture,
                                       static_cast<Uint8>(std::clamp(run.color.a, 0.0f, 1.0f) * 255));
                const float baseline = y + line.ascent;
                // Smaller text is moved down to the common baseline: with a line ascent of 30 and
                // a font ascent of 20, its top lies 10 pixels below the line's.
                const SDL_FRect target{x, baseline - static_cast<float>(TTF_FontAscent(font)),
                                       static_cast<float>(glyphs.w), static_cast<float>(glyphs.h)};
                SDL_RenderCopyF(renderer_, glyphs.texture, nullptr, &target);
            }
            x += piece.width;
        }
        y += line.height;
    }
    SDL_RenderSetClipRect(renderer_, hadClip ? &previousClip : nullptr);
}

void TextRenderer::EndFrame() {
    ++frame_;
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        // A texture last drawn in frame 10 is kept while the counter is at 130 and destroyed when
        // it reaches 131. Drawing it again in between renews its stamp.
        if (frame_ - it->second.used > 120) {
            SDL_DestroyTexture(it->second.texture);
            it = glyphs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lumora::frontend
