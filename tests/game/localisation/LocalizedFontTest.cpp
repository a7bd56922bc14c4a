/*
 * Checks that a text or rich-text label takes its font, style and size from a per-language font
 * asset. The fixture writes the language files and creates the fonts, Fonts fills the asset, and
 * MakeText builds a text whose component already points to it. Each test then switches the
 * manager's language and reads the text again. Style and size have separate enforce flags, and a
 * language without font data leaves the text as it was and logs an error.
 */
#include "game/localisation/LocalizedFont.h"

#include <gtest/gtest.h>

#include "engine/render/RichTextLabel.h"
#include "tests/game/localisation/LocalizedTextRig.h"

namespace Tarvix::Lumora::Tools::Localisation {
namespace {

using engine::LogLevel;

// Latin languages share Noto Sans; Japanese and Korean have their own CJK fonts, at a smaller
// enforced size and in normal style for Japanese.
class LocalizedFontTest : public testing::LocalizedTextTest {
  protected:
    // The base set-up creates the folder the files go into, so it has to run first. The single
    // entry gives each language a table to load; its text is not checked.
    void SetUp() override {
        LocalizedTextTest::SetUp();
        for (Lang lang : {Lang::en, Lang::de, Lang::jp, Lang::ko}) {
            WriteLanguage(lang, {{"title", "?"}});
        }
        latin = &engine::Assets::Create<engine::Font>("NotoSans", "Noto Sans");
        japanese = &engine::Assets::Create<engine::Font>("NotoSansCJKjp", "Noto Sans CJK JP");
        korean = &engine::Assets::Create<engine::Font>("NotoSansCJKkr", "Noto Sans CJK KR");
    }

    // Each entry lists the font, the style, whether the style is enforced, the size and whether
    // the size is enforced. Korean alone leaves its style unenforced.
    Data::LocalizedFontData& Fonts(bool enforceSize) {
        auto& fonts = engine::Assets::Create<Data::LocalizedFontData>("Title Fonts");
        fonts._en = {latin, engine::FontStyle::Bold, true, 48, enforceSize};
        fonts._de = {latin, engine::FontStyle::Bold, true, 44, enforceSize};
        fonts._jp = {japanese, engine::FontStyle::Normal, true, 36, enforceSize};
        fonts._ko = {korean, engine::FontStyle::Normal, false, 38, enforceSize};
        // fr, it, es, cn: no data.
        return fonts;
    }

    LocalizedFont& MakeText(Data::LocalizedFontData& fonts) {
        LocalizedFont* component = nullptr;
        // The authored size 60 and the italic style occur in no entry of the font data, so a value
        // that was kept can be told from one that was applied. The data is set inside the recipe
        // because the component needs it when it wakes.
        Construct([&](engine::Entity& root) {
            root.name = "Title";
            auto& text = root.AddComponent<engine::Text>();
            text.fontSize = 60;
            text.fontStyle = engine::FontStyle::Italic;
            component = &root.AddComponent<LocalizedFont>();
            component->_fontData = &fonts;
        });
        return *component;
    }

    engine::Font* latin = nullptr;
    engine::Font* japanese = nullptr;
    engine::Font* korean = nullptr;
};

TEST_F(LocalizedFontTest, EveryChangeOfLanguageAppliesTheFontAndOnlyWhatIsEnforced) {
    ForEachCase({false, true}, [&](const bool& enforceSize) {
        SCOPED_TRACE(enforceSize ? "size enforced" : "authored size kept");
        LocalizationManager& manager = MakeManager(Lang::en);
        engine::Text& text = testing::Must(MakeText(Fonts(enforceSize)).Target());
        EXPECT_EQ(text.font.Get(), latin);
        EXPECT_EQ(text.fontStyle, engine::FontStyle::Bold);
        // With the size enforced, the 48 of the English entry replaces 60; otherwise the authored
        // 60 stays through the later switches too.
        EXPECT_EQ(text.fontSize, enforceSize ? 48 : 60);

        SwitchTo(manager, Lang::jp);
        EXPECT_EQ(text.font.Get(), japanese);
        EXPECT_EQ(text.fontStyle, engine::FontStyle::Normal);
        EXPECT_EQ(text.fontSize, enforceSize ? 36 : 60);

        // Korean does not enforce its style: the Japanese one stays.
        text.fontStyle = engine::FontStyle::BoldAndItalic;
        SwitchTo(manager, Lang::ko);
        EXPECT_EQ(text.font.Get(), korean);
        // BoldAndItalic is in no entry, so finding it here proves the style was not written. The
        // Normal left by Japanese would prove nothing, as the Korean entry holds Normal too.
        EXPECT_EQ(text.fontStyle, engine::FontStyle::BoldAndItalic);
        EXPECT_EQ(text.fontSize, enforceSize ? 38 : 60);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    });
}

TEST_F(LocalizedFontTest, WithoutDataForTheLanguageTheFontStaysWithAnError) {
    LocalizationManager& manager = MakeManager(Lang::de);
    LocalizedFont& title = MakeText(Fonts(true));
    engine::Text& text = testing::Must(title.Target());
    // The set-up writes no French file. With one in place the texts can load, and the missing font
    // data is the only error left to log.
    WriteLanguage(Lang::fr, {{"title", "?"}});
    SwitchTo(manager, Lang::fr);
    EXPECT_EQ(text.font.Get(), latin);
    // 44 comes from the German entry applied at the start: without data, neither font nor size is
    // touched.
    EXPECT_EQ(text.fontSize, 44);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Could not get font data. Please check referenced data."});

    // Hidden during a change, the text is right again when shown.
    title.entity().SetActive(false);
    SwitchTo(manager, Lang::jp);
    // An inactive text does not follow the change, so it still has the Latin font; activating it
    // applies the language current by then.
    EXPECT_EQ(text.font.Get(), latin);
    title.entity().SetActive(true);
    EXPECT_EQ(text.font.Get(), japanese);
}

TEST_F(LocalizedFontTest, TheRichTextLabelFollowsItsFontAssetsTheSameWay) {
    auto& latinAsset = engine::Assets::Create<engine::RichTextFontAsset>("NotoSans SDF", latin);
    auto& japaneseAsset = engine::Assets::Create<engine::RichTextFontAsset>("NotoSansCJKjp SDF", japanese);
    auto& fonts = engine::Assets::Create<Data::LocalizedRichTextFontAssetData>("Flame Word Fonts");
    fonts._en = {&latinAsset, engine::FontStyles::Bold | engine::FontStyles::Italic, true, 0, false};
    // The flags are the reverse of the English entry. Switching to Japanese therefore keeps bold
    // italic but sets the size to 30, whereas English applied its style and left 42 in place of
    // its unenforced 0.
    fonts._jp = {&japaneseAsset, engine::FontStyles::Normal, false, 30, true};

    LocalizationManager& manager = MakeManager(Lang::en);
    LocalizedRichTextFont* component = nullptr;
    Construct([&](engine::Entity& root) {
        root.name = "HauntedFlameWord";
        root.AddComponent<engine::RichTextLabel>().fontSize = 42;
        component = &root.AddComponent<LocalizedRichTextFont>();
        component->_fontData = &fonts;
    });
    engine::RichTextLabel& label = testing::Must(component->Target());
    EXPECT_EQ(label.font, &latinAsset);
    EXPECT_EQ(label.fontStyle, engine::FontStyles::Bold | engine::FontStyles::Italic);
    EXPECT_EQ(label.fontSize, 42);

    SwitchTo(manager, Lang::jp);
    EXPECT_EQ(label.font, &japaneseAsset);
    EXPECT_EQ(label.fontStyle, engine::FontStyles::Bold | engine::FontStyles::Italic);
    EXPECT_EQ(label.fontSize, 30);

    // German has a language file but no entry in this font asset, so the label keeps the Japanese
    // font asset and one error is logged.
    SwitchTo(manager, Lang::de);
    EXPECT_EQ(label.font, &japaneseAsset);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Could not get font data. Please check referenced data."});
}

}  // namespace
}  // namespace Tarvix::Lumora::Tools::Localisation
