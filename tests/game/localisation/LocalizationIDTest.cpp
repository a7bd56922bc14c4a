/*
 * Checks the component that takes a key from an interface text and replaces the text with its
 * translation. SetUp writes small language files, a test makes a manager with one of them loaded,
 * and MakeText adds the component, which reads its key as it wakes. From then on the text is
 * driven by language switches, by enabling and disabling, or by TextChange after a new key was
 * written. The outcome is read from the shown text and from the exact warnings and errors, whose
 * order matters. Some tests make the text before the manager on purpose, to see a component that
 * could not initialise.
 */
#include "game/localisation/LocalizationID.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Text.h"
#include "tests/game/localisation/LocalizedTextRig.h"

namespace Tarvix::Lumora::Tools::Localisation {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

// Taken from the component itself, so the expected warnings and errors follow a change of the
// prefix.
const std::string kTag = LocalizationID::DEBUG_PREFIX;

class LocalizationIDTest : public testing::LocalizedTextTest {
  protected:
    void SetUp() override {
        LocalizedTextTest::SetUp();
        WriteLanguage(Lang::en, {{"title", "The clock"}, {"hint", "Look behind the mirror"}, {"empty", ""}});
        WriteLanguage(Lang::de, {{"title", "Die Uhr"}, {"hint", "Schau hinter den Spiegel"}, {"empty", ""}});
        // French lacks hint, so a switch to it turns a working text into a miss.
        WriteLanguage(Lang::fr, {{"title", "L'horloge"}});
    }

    // An interface text authored with `content`, then its LocalizationID, woken at once.
    LocalizationID& MakeText(const std::string& content, const std::string& name = "Title") {
        auto& entity = engine::Entity::Create(name);
        auto& text = entity.AddComponent<engine::Text>();
        // The content has to be in place before the component is added, because it is read as the
        // key right then.
        text.text = content;
        text.fontSize = 40;
        return entity.AddComponent<LocalizationID>();
    }
    static std::string Shown(const LocalizationID& id) {
        return testing::Must(id.GetComponent<engine::Text>()).text;
    }
    // What a text shows in place of a translation. The closing blank is part of it, and the first
    // warning of a miss repeats the same words.
    static std::string Missing(const std::string& key) {
        return "missing translation for key \"" + key + "\" ";
    }
};

TEST_F(LocalizationIDTest, AKeyShowsItsTranslationAndFollowsEveryChangeOfLanguage) {
    LocalizationManager& manager = MakeManager(Lang::en);
    LocalizationID& title = MakeText("title");
    EXPECT_TRUE(title.IsInitialized());
    EXPECT_TRUE(title.IsValidKey());
    EXPECT_EQ(title.Key(), "title");
    EXPECT_EQ(Shown(title), "The clock");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);

    SwitchTo(manager, Lang::de);
    EXPECT_EQ(Shown(title), "Die Uhr");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[LocalizationID] Update translation for title"));

    // A language without the key shows the miss, and the next one the text again.
    log.Clear();
    // The title exists in French and goes on working, while the hint made next wakes into a
    // language that lacks its key.
    SwitchTo(manager, Lang::fr);
    EXPECT_EQ(Shown(title), "L'horloge");
    MakeText("hint", "Hint");
    EXPECT_EQ(
        Shown(testing::Must(testing::Must(engine::Entity::Find("Hint")).GetComponent<LocalizationID>())),
        Missing("hint"));
    SwitchTo(manager, Lang::en);
    EXPECT_EQ(Shown(title), "The clock");
    EXPECT_EQ(
        Shown(testing::Must(testing::Must(engine::Entity::Find("Hint")).GetComponent<LocalizationID>())),
        "Look behind the mirror");
}

TEST_F(LocalizationIDTest, MissesShowTheMissingTranslationTextWithTwoWarnings) {
    MakeManager(Lang::en);
    struct Case {
        std::string content;
        std::string failure;
    };
    // Two kinds of miss look the same on screen but differ in the second warning. The key empty is
    // in the file with an empty text, while nope and Title are not there at all, the latter
    // because keys respect case.
    for (const Case& c : {Case{"empty", "Missing translation"},
                          Case{"nope", "The given key 'nope' was not present in the dictionary."},
                          Case{"Title", "The given key 'Title' was not present in the dictionary."}}) {
        log.Clear();
        LocalizationID& id = MakeText(c.content, "Text " + c.content);
        EXPECT_EQ(Shown(id), Missing(c.content)) << c.content;
        EXPECT_EQ(log.Texts(LogLevel::Warning), (Strings{kTag + Missing(c.content), kTag + c.failure}))
            << c.content;
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << c.content;
    }
}

// The key starts two characters after the start of the marker, so "#_title" gives title whatever
// the second character is. Content too short for that gives the empty key, which still counts as
// valid. When the marker is not in front, the whole content stays the key and is marked invalid.
TEST_F(LocalizationIDTest, WithMarkersTheKeyFollowsTheMarkerAndOneMoreCharacter) {
    struct Case {
        std::string content;
        std::string key;
        bool valid;
        std::string shown;
        Strings warnings;
    };
    const Case cases[] = {
        {"#_title", "title", true, "The clock", {}},
        {"#:hint", "hint", true, "Look behind the mirror", {}},
        {"#_", "", true, Missing(""), {kTag + Missing(""), kTag + "Missing translation"}},
        {"#", "", true, Missing(""), {kTag + Missing(""), kTag + "Missing translation"}},
        {"x#_title",
         "x#_title",
         false,
         Missing("x#_title"),
         {kTag + "x#_title: does not start with the right key marker", kTag + Missing("x#_title"),
          kTag + "The given key 'x#_title' was not present in the dictionary."}},
    };
    // The files end with a line break, so the empty key is there, with an empty text.
    for (const Case& c : cases) {
        // Each case starts from a fresh runtime, so no manager or text of the one before can
        // answer or log. The language files stay on disk.
        engine::Runtime::Instance().Reset();
        MakeManager(Lang::en, true, u'#');
        LocalizationID& id = MakeText(c.content);
        EXPECT_EQ(id.Key(), c.key) << c.content;
        EXPECT_EQ(id.IsValidKey(), c.valid) << c.content;
        EXPECT_EQ(Shown(id), c.shown) << c.content;
        EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings) << c.content;
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  c.valid ? Strings{} : Strings{kTag + "Trying to update translation on an invalid key"})
            << c.content;
    }
}

TEST_F(LocalizationIDTest, AnAccentedMarkerAndCharacterCountAsOneCodePointEach) {
    // Both characters take two bytes in UTF-8. Skipping two bytes instead of two characters would
    // leave the accented letter in front of the key.
    MakeManager(Lang::en, true, u'\u00a7');
    LocalizationID& id = MakeText("\u00a7\u00e9title");
    EXPECT_EQ(id.Key(), "title");
    EXPECT_EQ(Shown(id), "The clock");
}

TEST_F(LocalizationIDTest, WithoutMarkersABlankTextHasNoKey) {
    // Blank content of any length makes the key invalid on waking, but the component itself is
    // initialised. The miss quotes the blanks as they were written.
    for (const std::string content : {"", " ", " \t\n"}) {
        engine::Runtime::Instance().Reset();
        MakeManager(Lang::en);
        LocalizationID& id = MakeText(content);
        EXPECT_TRUE(id.IsInitialized());
        EXPECT_FALSE(id.IsValidKey());
        EXPECT_EQ(Shown(id), Missing(content));
        EXPECT_EQ(
            log.Texts(LogLevel::Error),
            (Strings{kTag + "Title has no key id", kTag + "Trying to update translation on an invalid key"}));
    }
}

TEST_F(LocalizationIDTest, MissingTextOrManagerLeavesTheComponentUninitialisedAndUnsubscribed) {
    const std::string initError =
        kTag +
        " Couldn't initialize localizationID component for game object Title. Missig "
        "reference for text or localization manager components.";
    // Both errors come from one update: the first because the component is not initialised, the
    // second because its key is not valid. The update still writes the miss into the text.
    const std::string updateErrors[] = {kTag + " Trying to update translation on an unitialized component.",
                                        kTag + "Trying to update translation on an invalid key"};

    // No manager: the text exists and shows the miss of its whole content.
    LocalizationID& orphan = MakeText("title");
    EXPECT_FALSE(orphan.IsInitialized());
    EXPECT_EQ(Shown(orphan), Missing("title"));
    EXPECT_EQ(log.Texts(LogLevel::Error), (Strings{initError, updateErrors[0], updateErrors[1]}));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (Strings{kTag + Missing("title"), kTag + "No localization manager"}));

    // No text: nothing to show, nothing fails.
    log.Clear();
    LocalizationManager& manager = MakeManager(Lang::en);
    // This time the manager is there and the Text is not, which also leaves the component
    // uninitialised.
    auto& bare = engine::Entity::Create("Title").AddComponent<LocalizationID>();
    EXPECT_FALSE(bare.IsInitialized());
    EXPECT_EQ(log.Texts(LogLevel::Error).front(), initError);
    EXPECT_FALSE(manager.OnLanguageChanged.HasListeners());

    // Each enabling logs the uninitialised error again.
    log.Clear();
    // A manager exists by now, but enabling does not try the initialisation again: the two update
    // errors return without the initialisation error, and the component still does not listen for
    // changes.
    orphan.SetEnabled(false);
    orphan.SetEnabled(true);
    EXPECT_EQ(log.Texts(LogLevel::Error), (Strings{updateErrors[0], updateErrors[1]}));
    EXPECT_FALSE(manager.OnLanguageChanged.HasListeners());
}

TEST_F(LocalizationIDTest, BestFitKeepsTheMaximumAtTheDefaultSizeUnlessTheTextIsSmaller) {
    LocalizationManager& manager = MakeManager(Lang::en);
    struct Case {
        int currentSize;
        int maximum;
    };
    // The default size is the 40 the text woke with. At a current size of 40 or 50 the maximum is
    // pulled down to 40, and at 30 it stays at the 72 set before the switch.
    for (const Case& c : {Case{40, 40}, Case{30, 72}, Case{50, 40}}) {
        LocalizationID* id = nullptr;
        engine::Text* text = nullptr;
        Construct([&](engine::Entity& root) {
            text = &root.AddComponent<engine::Text>();
            text->text = "title";
            text->fontSize = 40;
            text->resizeTextMaxSize = 72;
            id = &root.AddComponent<LocalizationID>();
            id->_useResizeOnLangChanged = true;
        });
        // The first translation on waking has already resized: best fit is on and the maximum went
        // from 72 to 40.
        EXPECT_EQ(id->DefaultFontSize(), 40);
        EXPECT_TRUE(text->resizeTextForBestFit);
        EXPECT_EQ(text->resizeTextMaxSize, 40);
        // Undoes what waking did, so that the values checked after the switch can only come from
        // the switch.
        text->fontSize = c.currentSize;
        text->resizeTextMaxSize = 72;
        text->resizeTextForBestFit = false;
        SwitchTo(manager, Lang::de);
        EXPECT_TRUE(text->resizeTextForBestFit) << c.currentSize;
        EXPECT_EQ(text->resizeTextMaxSize, c.maximum) << c.currentSize;
        EXPECT_EQ(text->text, "Die Uhr");
        // Back to English, so that the next case wakes in it and its switch to German is a real
        // change.
        SwitchTo(manager, Lang::en);
        // Removed at once, so that it no longer takes part in the switches of later cases.
        engine::DestroyImmediate(&id->entity());
    }
    // Without the setting nothing is resized.
    LocalizationID& plain = MakeText("title");
    auto& text = testing::Must(plain.GetComponent<engine::Text>());
    text.resizeTextMaxSize = 72;
    SwitchTo(manager, Lang::de);
    EXPECT_FALSE(text.resizeTextForBestFit);
    EXPECT_EQ(text.resizeTextMaxSize, 72);
}

TEST_F(LocalizationIDTest, AHiddenTextMissesTheChangeAndIsRightWhenShownAgain) {
    LocalizationManager& manager = MakeManager(Lang::en);
    LocalizationID& title = MakeText("title");
    // A disabled component no longer hears of changes, so it has to fetch its translation again
    // when it is enabled. Without that the old language would stay on screen.
    title.entity().SetActive(false);
    SwitchTo(manager, Lang::de);
    EXPECT_EQ(Shown(title), "The clock");
    EXPECT_FALSE(log.Contains(LogLevel::Info, "[LocalizationID] Update translation for title"));
    title.entity().SetActive(true);
    EXPECT_EQ(Shown(title), "Die Uhr");
    // Enabled again, it follows the next change once, not twice.
    log.Clear();
    SwitchTo(manager, Lang::en);
    EXPECT_EQ(Shown(title), "The clock");
    const Strings infos = log.Texts(LogLevel::Info);
    // A second subscription left over from the first enabling would log this line twice.
    EXPECT_EQ(std::count(infos.begin(), infos.end(), "[LocalizationID] Update translation for title"), 1);
}

TEST_F(LocalizationIDTest, ATextEnabledBeforeTheFirstLoadShowsTheMissUntilTheLoadEnds) {
    // The stored choice decides which language the manager loads. It is added by hand here because
    // the load must still be pending when the text wakes; the Tick below lets it finish.
    engine::PlayerPrefs::SetString(LocalizationManager::GAME_LANG, "de");
    engine::Entity::Create("Localization Manager").AddComponent<LocalizationManager>();
    LocalizationID& title = MakeText("title");
    EXPECT_EQ(Shown(title), Missing("title"));
    Tick();
    EXPECT_EQ(Shown(title), "Die Uhr");
}

// Unlike waking, TextChange leaves the key valid in every case here, even when it logs that there
// is no key id. With markers it looks for the marker anywhere: "ab#_hint" gives hint with a
// warning, and "xhint", which has no marker, loses just its first letter.
TEST_F(LocalizationIDTest, TextChangeTakesTheNewKeyWrittenIntoTheText) {
    struct Case {
        bool markers;
        std::string written;
        std::string key;
        std::string shown;
        Strings warnings;
        Strings errors;
    };
    const Case cases[] = {
        {false, "hint", "hint", "Look behind the mirror", {}, {}},
        {false,
         " ",
         " ",
         Missing(" "),
         {kTag + Missing(" "), kTag + "The given key ' ' was not present in the dictionary."},
         {kTag + "Title has no key id"}},
        {false,
         "",
         "",
         Missing(""),
         {kTag + Missing(""), kTag + "Missing translation"},
         {kTag + "Title has no key id"}},
        // Only one blank or nothing counts as no key here.
        {false,
         "\t",
         "\t",
         Missing("\t"),
         {kTag + Missing("\t"), kTag + "The given key '\t' was not present in the dictionary."},
         {}},
        {true, "#_hint", "hint", "Look behind the mirror", {}, {}},
        {true,
         "ab#_hint",
         "hint",
         "Look behind the mirror",
         {kTag + "ab#_hint: does not start with the right key marker"},
         {}},
        {true,
         "xhint",
         "hint",
         "Look behind the mirror",
         {kTag + "xhint: does not start with the right key marker"},
         {}},
    };
    for (const Case& c : cases) {
        engine::Runtime::Instance().Reset();
        MakeManager(Lang::en, c.markers, u'#');
        // Starts from a working key, so that anything logged after the clear below belongs to
        // TextChange.
        LocalizationID& id = MakeText(c.markers ? "#_title" : "title");
        ASSERT_EQ(Shown(id), "The clock");
        log.Clear();
        auto& text = testing::Must(id.GetComponent<engine::Text>());
        text.text = c.written;
        id.TextChange();
        EXPECT_EQ(id.Key(), c.key) << c.written;
        EXPECT_TRUE(id.IsValidKey()) << c.written;
        EXPECT_EQ(text.text, c.shown) << c.written;
        EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings) << c.written;
        EXPECT_EQ(log.Texts(LogLevel::Error), c.errors) << c.written;
    }
}

// The text wakes without a manager and stays uninitialised. TextChange makes up for it once a
// manager exists, reading the new key and translating it in the same call.
TEST_F(LocalizationIDTest, TextChangeMakesAnInvalidKeyValidAndInitialisesALateComponent) {
    LocalizationID& orphan = MakeText("nothing");
    ASSERT_FALSE(orphan.IsInitialized());
    LocalizationManager& manager = MakeManager(Lang::en);
    testing::Must(orphan.GetComponent<engine::Text>()).text = "hint";
    orphan.TextChange();
    EXPECT_TRUE(orphan.IsInitialized());
    EXPECT_TRUE(orphan.IsValidKey());
    EXPECT_EQ(Shown(orphan), "Look behind the mirror");
    // Initialised late, it subscribes only at its next enabling.
    SwitchTo(manager, Lang::de);
    EXPECT_EQ(Shown(orphan), "Look behind the mirror");
    orphan.SetEnabled(false);
    orphan.SetEnabled(true);
    // Enabling may already have brought the German text, so the language goes to English and back
    // to show that the component now follows the changes.
    SwitchTo(manager, Lang::en);
    SwitchTo(manager, Lang::de);
    EXPECT_EQ(Shown(orphan), "Schau hinter den Spiegel");
}

}  // namespace
}  // namespace Tarvix::Lumora::Tools::Localisation
