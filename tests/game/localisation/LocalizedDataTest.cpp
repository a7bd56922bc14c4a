/*
 * Checks the localized assets, which keep one value per language in separate fields and hand one
 * back through GetData. A shared helper writes distinct values through pointers to members and
 * reads them back by language, so a getter that mixes up two fields fails. Text lists have their
 * own test because they fall back to English instead of giving an empty value. The last test pairs
 * an asset with a running manager, whose current language the caller passes in at each read.
 */
#include "game/localisation/LocalizedData.h"

#include <gtest/gtest.h>

#include "tests/game/localisation/LocalizedTextRig.h"

namespace Tarvix::Lumora::Tools::Localisation::Data {
namespace {

using Strings = std::vector<std::string>;

// Index i here belongs to index i of kFields, so both lists must be reordered or extended
// together, along with the count of 8 in the loops.
constexpr Lang kLanguages[] = {Lang::en, Lang::de, Lang::fr, Lang::it,
                               Lang::ko, Lang::jp, Lang::es, Lang::cn};

template <class T>
using Field = T LocalizedData<T>::*;

// The field of each language, in the order of the languages above.
template <class T>
constexpr Field<T> kFields[] = {&LocalizedData<T>::_en, &LocalizedData<T>::_de, &LocalizedData<T>::_fr,
                                &LocalizedData<T>::_it, &LocalizedData<T>::_ko, &LocalizedData<T>::_jp,
                                &LocalizedData<T>::_es, &LocalizedData<T>::_cn};

class LocalizedDataTest : public testing::LocalizedTextTest {
  protected:
    // Gives each language its own value and checks that each language reads back its own.
    template <class Asset, class T = decltype(std::declval<Asset>().GetData(Lang::en))>
    void ExpectEachLanguageReadsItsOwnField(const std::vector<T>& values) {
        // The loops index values up to 7, so a list of another length must stop the helper here.
        // ASSERT_EQ returns from the helper only; the calling test goes on.
        ASSERT_EQ(values.size(), 8u);
        auto& asset = engine::Assets::Create<Asset>("Per language");
        // All eight fields are filled before the first read, so a write that lands in another
        // language's field cannot go unnoticed.
        for (std::size_t i = 0; i < 8; ++i) {
            asset.*kFields<T>[i] = values[i];
        }
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(asset.GetData(kLanguages[i]), values[i]) << ToString(kLanguages[i]);
        }
        // Numbers that stand for no language must give T{}, which is an empty string or a null
        // pointer for the string and pointer assets.
        for (int outside : {8, -1, 100}) {
            EXPECT_EQ(asset.GetData(static_cast<Lang>(outside)), T{}) << outside;
        }
    }
};

TEST_F(LocalizedDataTest, EachLanguageReadsTheFieldOfItsNameWhateverTheDeclarationOrder) {
    ExpectEachLanguageReadsItsOwnField<LocalizedStringData>(
        {"english", "deutsch", "francais", "italiano", "korean", "japanese", "espanol", "chinese"});
    ExpectEachLanguageReadsItsOwnField<LocalizedCharData>(
        {u'a', u'\u00e4', u'\u00e9', u'\u00f2', u'\u3142', u'\u3042', u'\u00f1', u'\u4e2d'});

    std::vector<engine::AudioClip*> clips;
    std::vector<engine::Sprite*> sprites;
    std::vector<engine::Material*> materials;
    std::vector<FontData> fonts;
    std::vector<RichTextFontAssetData> richFonts;
    for (Lang lang : kLanguages) {
        const std::string name = ToString(lang);
        clips.push_back(&engine::Assets::Create<engine::AudioClip>("Voice " + name, 2.0f));
        sprites.push_back(&engine::Assets::Create<engine::Sprite>("Poster " + name, 64.0f, 32.0f));
        materials.push_back(&engine::Assets::Create<engine::Material>("Paint " + name));
        auto& font = engine::Assets::Create<engine::Font>("Font " + name, "Noto " + name);
        // The size carries the number of the language, so a mix-up of two languages shows in the
        // size as well as in the font.
        fonts.push_back(FontData{&font, engine::FontStyle::Bold, true, 20 + static_cast<int>(lang), false});
        richFonts.push_back(
            RichTextFontAssetData{&engine::Assets::Create<engine::RichTextFontAsset>("Rich " + name, &font),
                                  engine::FontStyles::Italic, false, 30 + static_cast<int>(lang), true});
    }
    ExpectEachLanguageReadsItsOwnField<LocalizedAudioClip>(clips);
    ExpectEachLanguageReadsItsOwnField<LocalizedSpriteData>(sprites);
    ExpectEachLanguageReadsItsOwnField<LocalizedMaterial>(materials);

    // The font structs are compared by font and size, member by member, while the helper compares
    // whole values, so they get loops of their own.
    auto& fontData = engine::Assets::Create<LocalizedFontData>("Fonts");
    auto& richData = engine::Assets::Create<LocalizedRichTextFontAssetData>("Rich fonts");
    for (std::size_t i = 0; i < 8; ++i) {
        fontData.*kFields<FontData>[i] = fonts[i];
        richData.*kFields<RichTextFontAssetData>[i] = richFonts[i];
    }
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(fontData.GetData(kLanguages[i]).font, fonts[i].font) << i;
        EXPECT_EQ(fontData.GetData(kLanguages[i]).size, fonts[i].size) << i;
        EXPECT_EQ(richData.GetData(kLanguages[i]).font, richFonts[i].font) << i;
        EXPECT_EQ(richData.GetData(kLanguages[i]).size, richFonts[i].size) << i;
    }
    EXPECT_EQ(fontData.GetData(static_cast<Lang>(8)).font, nullptr);
    EXPECT_EQ(richData.GetData(static_cast<Lang>(8)).font, nullptr);
}

TEST_F(LocalizedDataTest, ATextListFallsBackToEnglishWhenItsLanguageHasNone) {
    auto& lists = engine::Assets::Create<LocalizedTextListData>("Fireplace solutions");
    lists._en = {"ash", "ember"};
    lists._fr = {"cendre", "braise"};
    // An empty list for Korean and a list never set for Chinese both count as missing: either one
    // gives the English words below.
    lists._ko = {};
    struct Case {
        Lang lang;
        Strings expected;
    };
    for (const Case& c : {Case{Lang::en, {"ash", "ember"}}, Case{Lang::fr, {"cendre", "braise"}},
                          Case{Lang::ko, {"ash", "ember"}}, Case{Lang::cn, {"ash", "ember"}},
                          Case{static_cast<Lang>(8), {"ash", "ember"}}}) {
        EXPECT_EQ(lists.GetData(c.lang), c.expected) << static_cast<int>(c.lang);
    }
    // Called through the base, the override still answers.
    const LocalizedData<Strings>& base = lists;
    EXPECT_EQ(base.GetData(Lang::jp), (Strings{"ash", "ember"}));
    // The fallback stops at English. The French list still has words, yet Japanese now reads as an
    // empty list.
    lists._en.clear();
    EXPECT_TRUE(lists.GetData(Lang::jp).empty());
}

TEST_F(LocalizedDataTest, AValueReadAtTheMomentOfUseFollowsTheLanguageOnceItsLoadHasEnded) {
    WriteLanguage(Lang::en, {{"k", "v"}});
    WriteLanguage(Lang::jp, {{"k", "v"}});
    auto& unit = engine::Assets::Create<LocalizedStringData>("Minutes word");
    unit._en = "minutes";
    unit._jp = "分";
    LocalizationManager& manager = MakeManager(Lang::en);
    EXPECT_EQ(unit.GetData(testing::Must(LocalizationManager::Instance()).CurrentGameLang()), "minutes");
    manager.ChangeLanguage(std::string("jp"));
    // The table in use is still English until the load has ended.
    EXPECT_EQ(unit.GetData(testing::Must(LocalizationManager::Instance()).CurrentGameLang()), "minutes");
    // Tick lets the load finish. From then on CurrentGameLang answers jp, and the same GetData
    // call gives the other word although the asset has not changed.
    Tick();
    EXPECT_EQ(unit.GetData(testing::Must(LocalizationManager::Instance()).CurrentGameLang()), "分");
}

}  // namespace
}  // namespace Tarvix::Lumora::Tools::Localisation::Data
