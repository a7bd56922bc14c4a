/*
 * Checks the tag parser behind rich text labels, the label's use of it, and the conversion of
 * style and alignment enums to and from names. The parser test runs a free function on literal
 * strings and needs no runtime. The component test builds a chain instead: a font, a font asset
 * that refers to it, and a label that refers to that asset.
 */
#include "engine/render/RichTextLabel.h"

#include <gtest/gtest.h>

#include "engine/testing.h"

namespace engine {
namespace {

TEST(RichTextLabelTest, ParsedTextDropsKnownTagsAndKeepsTheRest) {
    struct Case {
        const char* text;
        const char* parsed;
    };
    // A hex colour passes with 3, 6 or 8 digits; the 5 digits of ff00f leave that tag as text,
    // though the closing color tag after it is still dropped. An angle bracket inside quotes does
    // not end the link tag. In the last case the outer brackets stay and the b tag between them
    // goes.
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"<b>Bold</b> and <i>italic</i>", "Bold and italic"},
        {"<color=#FF8800>orange</color>", "orange"},
        {"<color=orange>[FlagManager]</color> set", "[FlagManager] set"},
        {"<size=120%>big</size><size=+2>er</size>", "biger"},
        {"<B>Case</B><COLOR=red>less</COLOR>", "Caseless"},
        {"<#f00>red</color>", "red"},
        {"<#ff00f>bad hex length</color>", "<#ff00f>bad hex length"},
        {"<#ff000080>half</color>", "half"},
        {"<link=\"id>1\">click</link>", "click"},
        {"<font=\"Noto Sans\">x</font>", "x"},
        {"line<br>break", "line\nbreak"},
        {"a < b and c > d", "a < b and c > d"},
        {"I <3 you", "I <3 you"},
        {"<unknown>tag</unknown>", "<unknown>tag</unknown>"},
        {"<b", "<b"},
        {"</b=1>kept", "</b=1>kept"},
        {"<bold>not a tag</bold>", "<bold>not a tag</bold>"},
        {"<noparse><b>shown</b></noparse> <u>x</u>", "<b>shown</b> x"},
        {"\xC3\xA9t\xC3\xA9 <i>\xC3\xA0</i>", "\xC3\xA9t\xC3\xA9 \xC3\xA0"},
        {"<sprite=3> coins", " coins"},
        {"<<b>>", "<>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetParsedText(c.text), c.parsed) << c.text;
    }
}

class RichTextLabelComponentTest : public testing::RuntimeTest {};

TEST_F(RichTextLabelComponentTest, TheLabelParsesItsTextUnlessRichTextIsOff) {
    auto& font = Assets::Create<Font>("Noto", "Noto Sans", "fonts/NotoSans.ttf");
    auto& asset = Assets::Create<RichTextFontAsset>("Noto SDF", &font);
    auto& label = Entity::Create("Sign").AddComponent<RichTextLabel>();
    label.font = &asset;
    label.text = "<b>Open</b> the door";
    EXPECT_EQ(label.GetParsedText(), "Open the door");
    // The flag counts when GetParsedText() runs, so switching it off takes effect without
    // assigning text again.
    label.richText = false;
    EXPECT_EQ(label.GetParsedText(), "<b>Open</b> the door");
    EXPECT_EQ(label.font->sourceFont->family, "Noto Sans");
}

TEST(FontStylesTest, FlagsCombineAndTheirNamesReadBack) {
    const FontStyles boldItalic = FontStyles::Bold | FontStyles::Italic;
    EXPECT_TRUE(HasStyle(boldItalic, FontStyles::Italic));
    EXPECT_FALSE(HasStyle(boldItalic, FontStyles::Underline));
    EXPECT_FALSE(HasStyle(boldItalic, FontStyles::Normal));
    EXPECT_EQ(boldItalic & ~FontStyles::Bold, FontStyles::Italic);
    struct Case {
        FontStyles value;
        const char* name;
    };
    for (const Case& c :
         {Case{FontStyles::Normal, "Normal"}, Case{FontStyles::Bold, "Bold"},
          Case{boldItalic, "Bold, Italic"},
          Case{FontStyles::UpperCase | FontStyles::Strikethrough, "UpperCase, Strikethrough"}}) {
        EXPECT_EQ(ToString(c.value), c.name);
        EXPECT_EQ(TryParse<FontStyles>(c.name), c.value) << c.name;
    }
    // One unknown name rejects the whole list instead of yielding Bold alone. Enum names are
    // case-sensitive, unlike the tag names above.
    EXPECT_EQ(TryParse<FontStyles>("Bold,Heavy"), std::nullopt);
    EXPECT_EQ(TryParse<FontStyles>("bold"), std::nullopt);
    EXPECT_EQ(TryParse<TextAlignment>("Center"), TextAlignment::Center);
    // This ToString() gives a C string, so the characters are compared, not the pointers.
    EXPECT_STREQ(ToString(TextAlignment::BottomRight), "BottomRight");
}

}  // namespace
}  // namespace engine
