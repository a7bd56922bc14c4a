/*
 * Registers a builder for the main menu, which creates the title, the scenario buttons, a pop-up,
 * the language options, an input manager and the music. The scenario buttons and the pop-up are
 * handed to the Menu component, while the options panel is wired here with its own click
 * listeners. Those listeners hold references that are checked at click time, so a click after an
 * object is gone does nothing. The language button has to exist before the options panel, which
 * attaches its opening to it.
 */
#include "content/menu/MainMenuScene.h"

#include <array>
#include <string>

#include "content/SceneNames.h"
#include "content/builders/AudioDesk.h"
#include "content/builders/Look.h"
#include "content/builders/PopUpPanel.h"
#include "content/builders/Ui.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "game/audio/AudioObject.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/MainMenuAudio.h"
#include "game/core/UrlRedirect.h"
#include "game/localisation/LocalizationButton.h"
#include "game/localisation/LocalizedData.h"
#include "game/localisation/OptionsLanguageButton.h"
#include "game/ui/InputManagerMainMenu.h"
#include "game/ui/Menu.h"

namespace lumora::content {
namespace {

// Menu, loading, intro and epilogue screens draw over the dialog bar.
constexpr int kFullScreenSortingOrder = 20;

// One row of the options: the id passed to ChangeLocalization and used in entity names, the label,
// and the place where the mark is stored.
struct Language {
    const char* id;
    // The language's name in itself.
    const char* name;
    // A pointer to a member, so the loop can fill eight differently named fields without a switch.
    // Each row must name its own language's field, or the wrong mark lights up.
    engine::Ref<engine::Button> OptionsLanguageButton::*mark;
};

// In the order of the options' own list.
constexpr std::array<Language, 8> kLanguages{{
    {"fr", "Français", &OptionsLanguageButton::_frButton},
    {"cn", "中文", &OptionsLanguageButton::_cnButton},
    {"de", "Deutsch", &OptionsLanguageButton::_deButton},
    {"en", "English", &OptionsLanguageButton::_enButton},
    {"es", "Español", &OptionsLanguageButton::_esButton},
    {"it", "Italiano", &OptionsLanguageButton::_itButton},
    {"jp", "日本語", &OptionsLanguageButton::_jpButton},
    {"ko", "한국어", &OptionsLanguageButton::_koButton},
}};

// The common look of the large menu buttons; `key` is a localisation key, not the text itself.
engine::Button& MenuButton(const std::string& name, engine::Entity& parent, engine::Vector2 at,
                           const std::string& key) {
    return look::Style(MakeButton(name, parent, at, {760, 170}, key), look::kButton, look::kCandle, 60);
}

// The options: one button per language, each naming its language in that language. The button of
// the language in use carries a lit mark; the options' language component shows only that mark
// (its eight buttons are the marks, so every language stays choosable), and a choice moves it.
void BuildOptionsPanel(engine::Entity& canvas, engine::Button& opener) {
    // The panel and its contents are built while it is active and hidden at the very end; its
    // image covers the whole canvas.
    engine::Entity& panel = engine::Entity::Create("OptionsPanel", &canvas);
    Stretch(panel);
    panel.AddComponent<engine::CanvasRenderer>();
    panel.AddComponent<engine::Image>().color = look::kNight;
    look::At(look::Fit(MakeLocalizedLabel("OptionsTitle", panel, "MenuLanguage", 90), look::kCandle).entity(),
             {0, 760}, {900, 160});

    auto& options = panel.AddComponent<OptionsLanguageButton>();
    engine::Ref<OptionsLanguageButton> optionsRef(&options);
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        const Language& language = kLanguages[i];
        // Two columns filled row by row: "fr" (i = 0) is at (-250, 440) and "ko" (i = 7, column 1,
        // row 3) at (250, -280).
        const float column = static_cast<float>(i % 2);
        const float row = static_cast<float>(i / 2);
        // Made without a caption key, since a localized caption would change with the language in
        // use, while these names must stay readable to someone who does not know it.
        engine::Button& button =
            look::Style(MakeButton(std::string("LangButton_") + language.id, panel,
                                   {-250.0f + 500.0f * column, 440.0f - 240.0f * row}, {440, 190}));
        engine::Entity& label =
            engine::Entity::Create(std::string("LangName_") + language.id, &button.entity());
        Stretch(label);
        label.AddComponent<engine::CanvasRenderer>();
        auto& name = label.AddComponent<engine::Text>();
        name.text = language.name;
        name.fontSize = 60;
        name.alignment = engine::TextAnchor::MiddleCenter;
        // The label covers the whole button, so it must let touches through to it.
        name.raycastTarget = false;
        look::Fit(name, look::kCandle);

        engine::Entity& markEntity =
            engine::Entity::Create(std::string("LangSelected_") + language.id, &button.entity());
        // A thin bar in the lower part of the button, 75 below its centre.
        look::At(markEntity, {0, -75}, {300, 14});
        markEntity.AddComponent<engine::CanvasRenderer>();
        auto& markImage = markEntity.AddComponent<engine::Image>();
        markImage.color = look::kCandle;
        markImage.raycastTarget = false;
        // Touches go through the mark to its language's button.
        auto& mark = markEntity.AddComponent<engine::Button>();
        // Stores this mark in the field the table row points to, for instance _frButton for "fr".
        options.*(language.mark) = &mark;

        auto& choice = button.entity().AddComponent<LocalizationButton>();
        engine::Ref<LocalizationButton> choiceRef(&choice);
        engine::Ref<engine::Button> markRef(&mark);
        // An owned copy for the listener to keep.
        const std::string id = language.id;
        // Switches the language first, then moves the mark. The listener captures values, not the
        // loop's references, which would dangle once the panel is built.
        button.onClick.AddPersistentListener([choiceRef, optionsRef, markRef, id] {
            if (LocalizationButton* chosen = choiceRef.Get()) {
                chosen->ChangeLocalization(id);
            }
            if (OptionsLanguageButton* shown = optionsRef.Get()) {
                shown->EnableOnlyThisButton(markRef.Get());
            }
        });
    }

    engine::Button& back = MenuButton("OptionsBackButton", panel, {0, -620}, "MenuBack");
    engine::Ref<engine::Entity> panelRef(&panel);
    // Back only hides the panel, so its marks and listeners are kept for the next opening.
    back.onClick.AddPersistentListener([panelRef] {
        if (engine::Entity* shown = panelRef.Get()) {
            shown->SetActive(false);
        }
    });
    opener.onClick.AddPersistentListener([panelRef] {
        if (engine::Entity* shown = panelRef.Get()) {
            shown->SetActive(true);
        }
    });
    // Hidden until the opener shows it.
    panel.SetActive(false);
}

void BuildMainMenu() {
    engine::Entity& canvas = MakeCanvas("MenuCanvas", kFullScreenSortingOrder).entity();
    engine::Image& background = MakeImage("MenuBackground", canvas, engine::Color::White());
    // The white tint above leaves the picture's own colours unchanged; the night colour is what
    // shows if the picture was not made.
    background.sprite = &Picture("menu_background", 1080, 1920, look::kNight);
    look::At(look::Fit(MakeLocalizedLabel("MenuTitle", canvas, "MenuTitle", 160), look::kCandle).entity(),
             {0, 620}, {960, 260});

    auto& menu = canvas.AddComponent<Menu>();
    // No click listeners are added to these three here; the Menu component receives them and is
    // where their behaviour belongs.
    menu._tutorialButton = &MenuButton("TutorialButton", canvas, {0, 200}, "MenuTutorial");
    menu._hauntedMansionButton = &MenuButton("HauntedButton", canvas, {0, -20}, "MenuHaunted");
    menu._orlithButton = &MenuButton("OrlithButton", canvas, {0, -240}, "MenuOrlith");
    engine::Button& language =
        look::Style(MakeButton("LanguageButton", canvas, {0, -560}, {520, 140}, "MenuLanguage"), look::kPanel,
                    look::kParchment, 48);

    // Title and text use the same string for the entity name and the localisation key, so renaming
    // one here renames both.
    PopUpSettings markers;
    markers.name = "MarkersPopup";
    markers.panel = "MarkersPanel";
    markers.titleKey = markers.titleName = "MarkersPopupTitle";
    markers.textKey = markers.textName = "MarkersPopupText";
    markers.nextButton = "MarkersPopupStartButton";
    markers.nextKey = "PopupStart";
    markers.backButton = "MarkersPopupCancelButton";
    markers.backKey = "PopupCancel";
    menu._markersPopup = &BuildPopUp<PopUp>(markers, canvas);

    BuildOptionsPanel(canvas, language);

    // The game's web page: no address yet in any language, so its button stays hidden.
    engine::Button& web = MakeButton("WebPageButton", canvas, {0, -760}, {400, 100});
    auto& redirect = web.entity().AddComponent<Tarvix::Games::Escape::Orlith::UrlRedirect>();
    redirect._url =
        &engine::Assets::Create<Tarvix::Lumora::Tools::Localisation::Data::LocalizedStringData>("WebPageUrl");
    web.onClick.AddPersistentListener(&redirect, &Tarvix::Games::Escape::Orlith::UrlRedirect::Redirect);
    web.entity().SetActive(false);

    engine::Entity::Create("InputManagerMainMenu").AddComponent<InputManagerMainMenu>();

    // The sound desk sits on the menu's audio entity, so that the music stops, when the menu goes,
    // before its source does.
    engine::Entity& audio = engine::Entity::Create("MenuAudio");
    BuildAudioManager({.on = &audio});
    audio.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    // The ambience is an asset found by name, so building the menu again reuses it, and the clip
    // is set only when it is first made.
    auto* music = engine::Assets::Find<Tarvix::Lumora::Audio::SimpleAudio>("MenuAmbience");
    if (music == nullptr) {
        music = &engine::Assets::Create<Tarvix::Lumora::Audio::SimpleAudio>("MenuAmbience");
        music->clip = &Sound("mus_menu");
    }
    // Given last, once the ambience has its clip and the same entity has its audio player.
    audio.AddComponent<Tarvix::MainMenuAudio>()._ambience = music;

    engine::Debug::Log("<color=cyan>[MainMenu]</color> The main menu is up.");
}

}  // namespace

void RegisterMainMenu() {
    // The menu is built when the scene is loaded, not at registration.
    engine::SceneCatalog::Register(kMainMenuScene, BuildMainMenu);
}

}  // namespace lumora::content
