/*
 * Plays through the choice of a language in the options menu, from a simulated tap to the texts,
 * fonts, picture and material on screen. BuildMenu loads a scene in which each language row has a
 * button with two listeners: one asks LocalizationButton for the language, the other has
 * OptionsLanguageButton show that row's mark. MakeManager has to come before BuildMenu, so that
 * the scene wakes with a language already loaded. A tap only starts a change, and a Tick
 * afterwards completes it. The rows, the marks and the mark fields share the order of kLanguages,
 * which Marked relies on.
 */
#include "game/localisation/OptionsLanguageButton.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/input/InputSimulator.h"
#include "engine/render/RichTextLabel.h"
#include "engine/ui/ui.h"
#include "game/localisation/LocalizationButton.h"
#include "game/localisation/LocalizationID.h"
#include "game/localisation/LocalizationRichTextID.h"
#include "game/localisation/LocalizedFont.h"
#include "game/localisation/LocalizedMaterialWrapper.h"
#include "game/localisation/LocalizedSprite.h"
#include "tests/game/localisation/LocalizedTextRig.h"

namespace Tarvix::Lumora::Tools::Localisation {
namespace {

using engine::InputSimulator;
using engine::LogLevel;

// One row of the panel: the language it selects and the label on its button, which stays the same
// whatever language is current.
struct Language {
    Lang lang;
    const char* ownName;
};
// In the panel's order.
constexpr std::array<Language, 8> kLanguages = {{{Lang::fr, "Français"},
                                                 {Lang::cn, "中文"},
                                                 {Lang::de, "Deutsch"},
                                                 {Lang::en, "English"},
                                                 {Lang::es, "Español"},
                                                 {Lang::it, "Italiano"},
                                                 {Lang::jp, "日本語"},
                                                 {Lang::ko, "한국어"}}};

// The main menu with what follows the language: its title (a text with its font), its poster (a
// picture), the flame word of the 3D scene (a rich-text label with its font asset) and a painted
// nameplate (a material). The language button opens the options panel: one button per language,
// each labelled with the language's own name, bound to its LocalizationButton and to the panel, and
// holding the mark the panel shows on the current language.
class OptionsLanguageButtonTest : public testing::LocalizedTextTest {
  protected:
    // Only English, French and Japanese get text files here. A test that loads another language
    // has to write its file first.
    void SetUp() override {
        LocalizedTextTest::SetUp();
        WriteLanguage(Lang::en, {{"MenuTitle", "The Haunted Mansion"}, {"HauntedFlameWord", "moon"}});
        WriteLanguage(Lang::fr, {{"MenuTitle", "Le Manoir hanté"}, {"HauntedFlameWord", "lune"}});
        WriteLanguage(Lang::jp, {{"MenuTitle", "幽霊屋敷"}, {"HauntedFlameWord", "月"}});
        latin = &engine::Assets::Create<engine::Font>("NotoSans", "Noto Sans");
        cjk = &engine::Assets::Create<engine::Font>("NotoSansCJKjp", "Noto Sans CJK JP");
        latinAsset = &engine::Assets::Create<engine::RichTextFontAsset>("NotoSans SDF", latin);
        cjkAsset = &engine::Assets::Create<engine::RichTextFontAsset>("NotoSansCJKjp SDF", cjk);
    }

    void BuildMenu() {
        // A test may build the menu more than once. Without clearing, both lists would keep
        // pointers into the previous scene, and Row would find those old rows first.
        rows.clear();
        marks.clear();
        auto& fonts = engine::Assets::Create<Data::LocalizedFontData>("Menu Fonts");
        auto& labelFonts = engine::Assets::Create<Data::LocalizedRichTextFontAssetData>("Label Fonts");
        auto& posters = engine::Assets::Create<Data::LocalizedSpriteData>("Posters");
        auto& plates = engine::Assets::Create<Data::LocalizedMaterial>("Nameplates");
        for (const Language& language : kLanguages) {
            // Chinese, Japanese and Korean share one font in this menu, so a switch between two of
            // them would not show in the font; English to Japanese does.
            const bool isCjk =
                language.lang == Lang::cn || language.lang == Lang::jp || language.lang == Lang::ko;
            const std::string suffix = std::string(" ") + ToString(language.lang);
            // Neither style nor size is enforced in both font structs, so the size of 0 is never
            // applied and only the font itself changes.
            Data::FontData font{isCjk ? cjk : latin, engine::FontStyle::Normal, false, 0, false};
            Data::RichTextFontAssetData labelFont{isCjk ? cjkAsset : latinAsset, engine::FontStyles::Normal,
                                                  false, 0, false};
            auto* picture = &engine::Assets::Create<engine::Sprite>("Poster" + suffix, 512.0f, 256.0f);
            auto* plate = &engine::Assets::Create<engine::Material>("Nameplate" + suffix);
            // Each language has its own field in the assets, so SetFor picks the field from the
            // language and the loop can fill all four assets alike.
            SetFor(fonts, language.lang, font);
            SetFor(labelFonts, language.lang, labelFont);
            SetFor(posters, language.lang, picture);
            SetFor(plates, language.lang, plate);
        }

        LoadScene("MainMenu", [&] {
            engine::Entity::Create("EventSystem").AddComponent<engine::EventSystem>();
            auto& canvas = engine::Entity::Create("MenuCanvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            canvas.AddComponent<engine::GraphicRaycaster>();

            auto& titleEntity = Element("MenuTitle", canvas, {0, 700}, {900, 160}, false);
            title = &titleEntity.AddComponent<engine::Text>();
            // The text starts out as its key. LocalizationID looks it up and replaces it, so
            // MenuTitle becomes The Haunted Mansion in English.
            title->text = "MenuTitle";
            titleEntity.AddComponent<LocalizationID>();
            titleEntity.AddComponent<LocalizedFont>()._fontData = &fonts;

            auto& posterEntity = Element("MenuPoster", canvas, {0, 300}, {512, 256}, true);
            // Element was asked for an image, so the component is there to fetch. LocalizedSprite
            // writes to the image named in _target.
            poster = posterEntity.GetComponent<engine::Image>();
            auto& localizedPoster = posterEntity.AddComponent<LocalizedSprite>();
            localizedPoster._target = poster;
            localizedPoster._spriteData = &posters;

            // The flame word has no parent and a position in the world, so it shows that labels
            // outside the canvas follow the language too.
            auto& word = engine::Entity::Create("HauntedFlameWord");
            word.transform().SetPosition({0, 0, 10});
            flameWord = &word.AddComponent<engine::RichTextLabel>();
            flameWord->text = "HauntedFlameWord";
            word.AddComponent<LocalizationRichTextID>();
            word.AddComponent<LocalizedRichTextFont>()._fontData = &labelFonts;

            auto& plate = engine::Entity::Create("Nameplate");
            nameplate = &plate.AddComponent<engine::MeshRenderer>();
            plate.AddComponent<LocalizedMaterialWrapper>()._material = &plates;

            panel = &Element("OptionsPanel", canvas, {0, -300}, {1000, 800}, true);
            options = &panel->AddComponent<OptionsLanguageButton>();
            // These follow the order of kLanguages: field i receives the mark of language i.
            // Changing one order without the other would put a mark on the wrong row.
            engine::Ref<engine::Button>* markFields[] = {
                &options->_frButton, &options->_cnButton, &options->_deButton, &options->_enButton,
                &options->_esButton, &options->_itButton, &options->_jpButton, &options->_koButton};
            for (std::size_t i = 0; i < kLanguages.size(); ++i) {
                const std::string id = ToString(kLanguages[i].lang);
                // Lays the rows out in two columns: i % 2 picks the column and the integer
                // division i / 2 the line. English, at i = 3, lands at x = 300 and y = 300 - 150 =
                // 150; Korean, at i = 7, at x = 300 and y = -150. Rows of 400 by 120 do not
                // overlap at these distances.
                const engine::Vector2 at{-300.0f + 600.0f * static_cast<float>(i % 2),
                                         300.0f - 150.0f * static_cast<float>(i / 2)};
                auto& row = Element("LangButton_" + id, *panel, at, {400, 120}, true);
                auto& button = row.AddComponent<engine::Button>();
                auto& choice = row.AddComponent<LocalizationButton>();
                auto& label = Element("Label", row, {0, 0}, {380, 100}, false);
                label.AddComponent<engine::Text>().text = kLanguages[i].ownName;
                // The label lies over the row. Without this it could catch the tap meant for the
                // row's button; the same holds for the image of the mark.
                label.GetComponent<engine::Text>()->raycastTarget = false;
                auto& mark = Element("Selected", row, {-170, 0}, {40, 40}, true);
                mark.GetComponent<engine::Image>()->raycastTarget = false;
                // The mark is a button only because the panel's fields refer to buttons. It gets
                // no listener; the tests look at whether its entity is active.
                auto& markButton = mark.AddComponent<engine::Button>();
                *markFields[i] = &markButton;
                // id is local to this pass of the loop, so the listener needs its own copy. choice
                // refers to a component of the scene, which is still there when the tap comes.
                button.onClick.AddPersistentListener([&choice, id] { choice.ChangeLocalization(id); });
                // options is a member of the fixture; copying the pointer ties the listener to
                // this panel, even if BuildMenu later stores another one in the member.
                button.onClick.AddPersistentListener([panelOptions = options, &markButton] {
                    panelOptions->EnableOnlyThisButton(&markButton);
                });
                rows.push_back(&row);
                marks.push_back(&mark);
            }
            // The panel is hidden only once it is fully wired. It then starts as a player finds
            // it, closed, and has to be opened before a row can be tapped.
            panel->SetActive(false);

            auto& open = Element("LanguageButton", canvas, {400, 850}, {160, 120}, true);
            open.AddComponent<engine::Button>().onClick.AddPersistentListener(
                [shown = panel] { shown->SetActive(true); });
            languageButton = &open;
        });
    }

    // Writes the one field that belongs to the language. There is no default branch, so a number
    // outside the eight languages leaves the asset unchanged.
    template <class Data, class T>
    static void SetFor(Data& data, Lang lang, T value) {
        switch (lang) {
            case Lang::fr:
                data._fr = value;
                break;
            case Lang::en:
                data._en = value;
                break;
            case Lang::de:
                data._de = value;
                break;
            case Lang::it:
                data._it = value;
                break;
            case Lang::ko:
                data._ko = value;
                break;
            case Lang::jp:
                data._jp = value;
                break;
            case Lang::es:
                data._es = value;
                break;
            case Lang::cn:
                data._cn = value;
                break;
        }
    }

    // Builds one UI element under the parent. The position is relative to the parent's anchors, so
    // a row moves with the panel and a label with its row. Pass image as false where the caller
    // adds a text instead.
    static engine::Entity& Element(const std::string& name, engine::Entity& parent, engine::Vector2 at,
                                   engine::Vector2 size, bool image) {
        auto& entity = engine::Entity::Create(name, &parent);
        auto& rect = entity.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        entity.AddComponent<engine::CanvasRenderer>();
        if (image) {
            entity.AddComponent<engine::Image>();
        }
        return entity;
    }

    // A tap takes several frames. Running them here means the click listeners have been called
    // when this returns, though a language load they started still needs a Tick.
    void Tap(engine::Entity& entity) {
        ASSERT_TRUE(InputSimulator::Tap(entity));
        Frames(InputSimulator::kTapFrames);
    }

    // Finds the row by the name BuildMenu gave it. Before BuildMenu the list is empty, so the call
    // throws.
    engine::Entity& Row(Lang lang) const {
        for (engine::Entity* row : rows) {
            if (row->name == std::string("LangButton_") + ToString(lang)) {
                return *row;
            }
        }
        throw std::logic_error("no such language row");
    }

    // The languages whose mark the panel shows.
    std::vector<std::string> Marked() const {
        std::vector<std::string> shown;
        // marks[i] belongs to kLanguages[i]. Each active mark is collected, so two marks at once
        // or none at all also fail a comparison. activeSelf looks at the mark alone, so a hidden
        // panel does not change the answer.
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (marks[i]->activeSelf()) {
                shown.emplace_back(ToString(kLanguages[i].lang));
            }
        }
        return shown;
    }

    engine::Font* latin = nullptr;
    engine::Font* cjk = nullptr;
    engine::RichTextFontAsset* latinAsset = nullptr;
    engine::RichTextFontAsset* cjkAsset = nullptr;
    // From here on the members are filled by BuildMenu and point into the scene it loaded last.
    // They are null before the first call.
    engine::Text* title = nullptr;
    engine::Image* poster = nullptr;
    engine::RichTextLabel* flameWord = nullptr;
    engine::MeshRenderer* nameplate = nullptr;
    engine::Entity* panel = nullptr;
    engine::Entity* languageButton = nullptr;
    OptionsLanguageButton* options = nullptr;
    // Both lists are filled in the order of kLanguages, one entry per language.
    std::vector<engine::Entity*> rows;
    std::vector<engine::Entity*> marks;
};

TEST_F(OptionsLanguageButtonTest, ChoosingALanguageInTheOptionsSwitchesEverythingOnScreenAndIsStored) {
    MakeManager(Lang::en);
    BuildMenu();
    EXPECT_EQ(title->text, "The Haunted Mansion");
    EXPECT_EQ(title->font.Get(), latin);
    EXPECT_EQ(poster->sprite->name, "Poster en");
    EXPECT_EQ(flameWord->text, "moon");
    EXPECT_EQ(nameplate->sharedMaterial()->name, "Nameplate en");

    Tap(*languageButton);
    ASSERT_TRUE(panel->activeSelf());
    // Opening the panel is enough to mark the current language; no row has been tapped yet.
    EXPECT_EQ(Marked(), std::vector<std::string>{"en"});

    Tap(Row(Lang::jp));
    // The tap has only asked for Japanese. This finishes the load, after which the texts, fonts,
    // picture and material can be checked together.
    Tick();
    EXPECT_EQ(testing::Must(LocalizationManager::Instance()).CurrentGameLang(), Lang::jp);
    // The manager starts from the language stored under this key, as MakeManager shows by writing
    // it first, so the choice is there for the next start.
    EXPECT_EQ(engine::PlayerPrefs::GetString(LocalizationManager::GAME_LANG), "jp");
    EXPECT_EQ(title->text, "幽霊屋敷");
    EXPECT_EQ(title->font.Get(), cjk);
    EXPECT_EQ(poster->sprite->name, "Poster jp");
    EXPECT_EQ(flameWord->text, "月");
    EXPECT_EQ(flameWord->font, cjkAsset);
    EXPECT_EQ(nameplate->sharedMaterial()->name, "Nameplate jp");
    EXPECT_EQ(Marked(), std::vector<std::string>{"jp"});
    // Each follower had an entry for Japanese and each text key was found, so nothing may have
    // been logged since MakeManager cleared the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // Shown again, the panel marks the stored choice; back to a Latin language.
    panel->SetActive(false);
    Tap(*languageButton);
    EXPECT_EQ(Marked(), std::vector<std::string>{"jp"});
    Tap(Row(Lang::fr));
    Tick();
    EXPECT_EQ(engine::PlayerPrefs::GetString(LocalizationManager::GAME_LANG), "fr");
    EXPECT_EQ(title->text, "Le Manoir hanté");
    EXPECT_EQ(title->font.Get(), latin);
    EXPECT_EQ(poster->sprite->name, "Poster fr");
    // Going back matters as much as going there: the Latin font asset has to replace the CJK one
    // that the previous switch put on the label.
    EXPECT_EQ(flameWord->font, latinAsset);
    EXPECT_EQ(nameplate->sharedMaterial()->name, "Nameplate fr");
    EXPECT_EQ(Marked(), std::vector<std::string>{"fr"});
}

TEST_F(OptionsLanguageButtonTest, ThePanelShowsOnlyTheButtonOfTheCurrentLanguage) {
    struct Case {
        Lang lang;
        std::string marked;
    };
    for (const Case& c :
         {Case{Lang::jp, "jp"}, Case{Lang::cn, "cn"}, Case{Lang::de, "de"}, Case{Lang::en, "en"}}) {
        SCOPED_TRACE(c.marked);
        SetUp();
        // Chinese and German have no file from the set-up; for Japanese and English this replaces
        // the one already written.
        WriteLanguage(c.lang, {{"MenuTitle", "?"}});
        MakeManager(c.lang);
        BuildMenu();
        // The panel is shown directly, without a tap, so the mark can only come from the panel
        // itself as it becomes active.
        panel->SetActive(true);
        EXPECT_EQ(Marked(), std::vector<std::string>{c.marked});
        options->DisableAllButtons();
        // DisableAllButtons hides the mark of the current language too, so the list is empty and
        // not reduced to that one language.
        EXPECT_TRUE(Marked().empty());
        TearDown();
    }
}

TEST_F(OptionsLanguageButtonTest, AnUnknownLanguageOrAMissingManagerIsLoggedAndChangesNothing) {
    MakeManager(Lang::en);
    BuildMenu();
    // The component comes from the Japanese row, but the name passed to ChangeLocalization decides
    // the language, so a single component serves both halves of the test.
    auto& choice = testing::Must(Row(Lang::jp).GetComponent<LocalizationButton>());
    choice.ChangeLocalization("Klingon");
    Tick();
    // One error is logged, and neither the current language nor the stored one moves.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(testing::Must(LocalizationManager::Instance()).CurrentGameLang(), Lang::en);
    EXPECT_EQ(engine::PlayerPrefs::GetString(LocalizationManager::GAME_LANG), "en");

    // The manager has to be gone before the next call, so it is destroyed at once and not at the
    // end of the frame.
    engine::DestroyImmediate(LocalizationManager::Instance());
    log.Clear();
    // Sends the request as a message by method name, a second way into ChangeLocalization besides
    // the direct call above. The error names the language that was asked for.
    choice.ReceiveMessage("ChangeLocalization", std::string("jp"));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "[LocalizationButton] No localization manager to change the language to jp."});
    // The title keeps its English text even though the manager that supplied it no longer exists.
    EXPECT_EQ(title->text, "The Haunted Mansion");
}

}  // namespace
}  // namespace Tarvix::Lumora::Tools::Localisation
