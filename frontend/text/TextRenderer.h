#pragma once
// Draws labels: rich-text runs laid out by our own code (word wrap, CJK line breaks, alignment,
// best-fit sizing), glyphs by SDL2_ttf. Latin text uses Noto Sans; any character it lacks comes from
// Noto Sans CJK in the face of the current language (KR for ko, JP for jp, SC otherwise).

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "frontend/text/RichText.h"

namespace lumora::frontend {

struct TextBlock {
    std::string text;
    bool markup = true;
    RunStyle style;
    // Screen pixels per unit of `style.size`.
    float scale = 1;
    // 0: left or top, 1: centre or middle, 2: right or bottom.
    int horizontal = 0;
    int vertical = 0;
    bool wrap = true;
    float lineSpacing = 1;
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;
};

class TextRenderer {
  public:
    // The folder of the system's Noto fonts.
    static constexpr const char* kLatinFolder = "/usr/share/fonts/truetype/noto";
    static constexpr const char* kCjkFolder = "/usr/share/fonts/opentype/noto";

    // Throws std::runtime_error when SDL2_ttf or the Noto Sans fonts are missing.
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // "ko", "jp", "cn", ...: picks the CJK face.
    void SetLanguage(std::string_view lang);

    // Draws the block inside `rect` (view pixels, top-left origin), clipped to it.
    void Draw(const TextBlock& block, const SDL_FRect& rect);
    // The size best fit settles on for `block` in a rectangle of `width` x `height` pixels.
    float FitSize(const TextBlock& block, float width, float height);

    // Whether every character of `text` (mark-up aside) has a glyph in Noto Sans or Noto Sans CJK,
    // so that none is drawn as a missing-glyph box.
    bool CanShow(std::string_view text);

    // Drops glyph textures unused for a while; call once a frame.
    void EndFrame();

  private:
    enum class Face : int { Latin, Cjk };
    struct Piece {
        std::string text;
        std::size_t run = 0;
        Face face = Face::Latin;
        bool space = false;
        float width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
        float height = 0;
        float ascent = 0;
    };
    struct Layout {
        std::vector<TextRun> runs;
        std::vector<Line> lines;
        float width = 0;
        float height = 0;
    };
    struct Glyphs {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        long long used = 0;
    };

    Layout LayOut(const TextBlock& block, float size, float maxWidth);
    TTF_Font* FontFor(Face face, bool bold, bool italic, int px);
    Face FaceOf(char32_t codepoint);
    int PixelSize(float size, float scale) const;

    SDL_Renderer* renderer_;
    std::string latinFiles_[4];
    std::string cjkFiles_[2];
    int cjkIndex_ = 0;
    std::map<std::string, int> cjkIndexByLang_;
    std::map<std::tuple<int, int, int, int>, TTF_Font*> fonts_;
    std::unordered_map<char32_t, Face> faces_;
    std::unordered_map<std::string, Glyphs> glyphs_;
    long long frame_ = 0;
};

}  // namespace lumora::frontend
