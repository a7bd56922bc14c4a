/*
 * Draws labels through the player's window, reads the pixels back and judges the text by where
 * light and colour fall. The fixture puts one label on a black view; a test changes its text, runs
 * a Tick so that it is drawn, and only then samples the view. Font coverage and best-fit sizes are
 * asked of the text renderer directly, with no drawing. The mark-up parser is tested by itself,
 * without window or scene.
 */
#include "frontend/text/TextRenderer.h"

#include "engine/ui/ui.h"
#include "frontend/text/RichText.h"
#include "tests/frontend/PlayerRig.h"

namespace lumora::frontend {
namespace {

// One overlay canvas, in screen pixels, holding a white label on a black view.
class TextRendererTest : public testing::PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        LoadScene("Labels", [this] {
            engine::Entity& canvas = engine::Entity::Create("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            engine::Entity& e = engine::Entity::Create("Label", &canvas);
            // The scene owns both components; these pointers are only borrowed and stay good while
            // it is loaded.
            rect = &e.AddComponent<engine::RectTransform>();
            rect->sizeDelta = {800, 200};
            label = &e.AddComponent<engine::Text>();
            label->fontSize = 56;
            label->alignment = engine::TextAnchor::MiddleCenter;
        });
    }

    // The label's rectangle in the view (top-left origin).
    SDL_Rect LabelRect() const {
        // The 800 x 200 must match the sizeDelta given in SetUp. As the label is centred, the
        // rectangle is the same whether y is counted from the top or from the bottom.
        const int w = window->viewWidth();
        const int h = window->viewHeight();
        return {(w - 800) / 2, (h - 200) / 2, 800, 200};
    }

    // Lit pixels inside and outside the label's rectangle.
    std::pair<int, int> Lit() {
        const auto pixels = Pixels();
        const SDL_Rect r = LabelRect();
        int inside = 0;
        int outside = 0;
        // Every second column of every second row is read, so the counts stand for about a quarter
        // of the lit pixels.
        for (int y = 0; y < window->viewHeight(); y += 2) {
            for (int x = 0; x < window->viewWidth(); x += 2) {
                const std::uint32_t p = At(pixels, x, y);
                // The three channels add up to at most 765; below 200 a pixel counts as dark,
                // which leaves out the faint edges of smoothed glyphs.
                if (Red(p) + Green(p) + Blue(p) < 200) {
                    continue;
                }
                const bool in = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                (in ? inside : outside) += 1;
            }
        }
        return {inside, outside};
    }

    engine::RectTransform* rect = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(TextRendererTest, EachLanguagesSampleDrawsGlyphsInsideItsLabel) {
    const std::pair<const char*, const char*> samples[] = {
        {"en", "The phone is ringing."},          {"de", "Das Telefon klingelt. Größe"},
        {"fr", "Le téléphone sonne. Où ça ?"},    {"it", "Il telefono squilla. Perché"},
        {"ko", "전화가 울리고 있습니다."},        {"jp", "電話が鳴っています。"},
        {"es", "El teléfono está sonando. ¿Sí?"}, {"cn", "电话正在响。"},
    };
    for (const auto& [lang, sample] : samples) {
        SCOPED_TRACE(lang);
        // The language is set before both the coverage check and the drawing, so the two are made
        // under the same setting.
        text->SetLanguage(lang);
        EXPECT_TRUE(text->CanShow(sample));
        label->text = sample;
        Tick();
        const auto [inside, outside] = Lit();
        EXPECT_GT(inside, 150);
        // The label is the only thing drawn, so any light outside means that glyphs spill over its
        // rectangle.
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(TextRendererTest, CharactersNoFontHasAreReported) {
    // The bytes are UTF-8 for U+E000. The space has to stay before the b: a hex escape takes in
    // every hex digit that follows, and b is one.
    EXPECT_FALSE(text->CanShow("a \xee\x80\x80 b"));  // a private-use character
    EXPECT_TRUE(text->CanShow("<color=red>mark-up</color> is not text"));
}

TEST_F(TextRendererTest, MarkupColoursTheirOwnRuns) {
    label->text = "<color=#ff0000>RRRR</color><color=#0000ff>BBBB</color>";
    // Aligned left, the red run starts at the rectangle's edge and fills the 120 columns that are
    // counted as left.
    label->alignment = engine::TextAnchor::MiddleLeft;
    Tick();
    const auto pixels = Pixels();
    const SDL_Rect r = LabelRect();
    int redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const std::uint32_t p = At(pixels, x, y);
            // One channel must be strong and the other weak, so a pixel where the colours mix
            // counts as neither.
            const bool red = Red(p) > 128 && Blue(p) < 60;
            const bool blue = Blue(p) > 128 && Red(p) < 60;
            const bool left = x < r.x + 120;
            (left ? redLeft : redRight) += red ? 1 : 0;
            (left ? blueLeft : blueRight) += blue ? 1 : 0;
        }
    }
    EXPECT_GT(redLeft, 100);
    // This holds only while four letters at size 56 are at least 120 pixels wide; a smaller font
    // would let blue into the left part. Red on the right is not checked, since the red run may
    // reach past the line.
    EXPECT_EQ(blueLeft, 0);
    EXPECT_GT(blueRight, 100);
}

TEST_F(TextRendererTest, BestFitShrinksLongTextsWithinTheirBounds) {
    TextBlock block;
    block.text = "A long sentence that has to wrap over several lines before it fits its box";
    block.bestFit = true;
    block.minSize = 12;
    block.maxSize = 60;
    const float roomy = text->FitSize(block, 1000, 400);
    const float tight = text->FitSize(block, 300, 80);
    EXPECT_LT(tight, roomy);
    EXPECT_GE(tight, 12);
    EXPECT_LE(roomy, 60);
    block.text = "Hi";
    // Short text would fit at far larger sizes, so the answer stops at maxSize.
    EXPECT_EQ(text->FitSize(block, 1000, 400), 60);
    // Too long to fit even at the minimum: the minimum.
    block.text = std::string(400, 'W');
    // Without wrapping, the 400 letters form one line that is far wider than 100 at any allowed
    // size.
    block.wrap = false;
    EXPECT_EQ(text->FitSize(block, 100, 20), 12);
}

TEST(RichTextTest, TagsNestAndUnknownTagsStayText) {
    RunStyle base;
    base.size = 20;
    // Traced through, the runs are "a", bold "b", bold italic "c", "d" at half of 20, "<x>e" and
    // "f". The line break makes no run of its own but marks the one before it, and the unknown tag
    // stays in the text.
    const auto runs = ParseRichText("a<b>b<i>c</i></b><size=50%>d</size><x>e<br>f", base, true);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_TRUE(runs[2].bold && runs[2].italic);
    EXPECT_EQ(runs[3].size, 10);
    EXPECT_EQ(runs[4].text, "<x>e");
    EXPECT_TRUE(runs[4].lineBreak);
    EXPECT_EQ(runs[5].text, "f");
    EXPECT_FALSE(runs[5].bold);
    // With the last argument false nothing is parsed, and the tags come back as text in a single
    // run.
    const auto plain = ParseRichText("<b>as written</b>", base, false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, "<b>as written</b>");
    const auto colour = ParseRichText("<color=#ff000080>x</color>y", base, true);
    EXPECT_FLOAT_EQ(colour[0].color.r, 1);
    // The last two hex digits are alpha: 0x80 is 128 / 255 = 0.502, within the 0.01 allowed.
    EXPECT_NEAR(colour[0].color.a, 0.5f, 0.01f);
    // The closing tag brings back the colour that held before it.
    EXPECT_EQ(colour[1].color, base.color);
}

}  // namespace
}  // namespace lumora::frontend
