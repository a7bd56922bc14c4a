/*
 * Checks how DialogBar turns the name of a place, letter or item into a text key and writes it to
 * the Text on its own entity. One helper makes a bar that shows the raw key and the other a bar
 * whose key is translated from a language table; both leave the Text in the member that the tests
 * read. The tests cover the lookup and its flags, the translation, locks that hold requests back,
 * and the rule that the first bar stays the shared instance.
 */
#include "game/ui/DialogBar.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/testing.h"
#include "game/gameplay/FlagsManager.h"
#include "game/localisation/LocalizationID.h"
#include "tests/game/ui/UiRig.h"

namespace {

using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Tools::Localisation::LocalizationID;
using Flag = FlagsManager::Flag;
using ui_testing::Lang;

class DialogBarTest : public ui_testing::UiTest {
  protected:
    // A bar whose text holds the raw key (no translation component).
    DialogBar& MakeBar(const std::string& name = "Dialog Bar") {
        auto& entity = engine::Entity::Create(name);
        text = &entity.AddComponent<engine::Text>();
        text->text = "Nothing";
        return entity.AddComponent<DialogBar>();
    }
    // A bar that translates its keys with the table of a loaded language.
    DialogBar& MakeTranslatingBar() {
        DialogBar* bar = nullptr;
        // When this returns, the starting key has already been translated: with a table that maps
        // "Nothing" to "...", the text reads "..." before any request.
        Construct([&] {
            auto& entity = engine::Entity::Create("Dialog Bar");
            text = &entity.AddComponent<engine::Text>();
            text->text = "Nothing";
            entity.AddComponent<LocalizationID>();
            bar = &entity.AddComponent<DialogBar>();
        });
        return *bar;
    }
    FlagsManager& MakeFlags() { return engine::Entity::Create("Flags").AddComponent<FlagsManager>(); }

    engine::Ref<engine::Text> text;
};

TEST_F(DialogBarTest, EveryInputOfTheTableWritesItsKey) {
    // A manager is present but no flag is set, so Clock and Fireplace give their unset texts,
    // ClockText and FireplaceText.
    MakeFlags();
    DialogBar& bar = MakeBar();
    // Pairs of input and expected key. The lookup is exact: a different case or a trailing space
    // counts as unknown and gives "Nothing". Some results are not what the pattern suggests, such
    // as Orlith - Wall, which shares its key with Haunted - Wall.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"Orlith - Book", "BookText"},
        {"Orlith - Books", "BooksPileText"},
        {"Orlith - Candlestick", "CandlestickText"},
        {"Orlith - Clock", "ClockText"},
        {"Orlith - ExitDoor", "ExitDoorText"},
        {"Orlith - Fireplace", "FireplaceText"},
        {"Orlith - Hand", "HandText"},
        {"Orlith - JewelryBox", "JewelryBoxText"},
        {"Orlith - MainScene", "Nothing"},
        {"Orlith - Mirror", "MirrorText"},
        {"Orlith - Nightstand", "NightstandText2"},
        {"Orlith - Paint", "PortraitText"},
        {"Orlith - Phone", "PhoneText"},
        {"Orlith - Sink", "SinkText"},
        {"Orlith - Trapdoor", "HatchText"},
        {"Orlith - Typewriter", "TypewriterText"},
        {"Orlith - Wall", "HauntedBrickWallText"},
        {"Haunted - Book", "HauntedBookText"},
        {"Haunted - Books", "HauntedBooksPileText"},
        {"Haunted - Candlestick", "HauntedCandlestickText"},
        {"Haunted - Clock", "HauntedClockText"},
        {"Haunted - Fireplace", "HauntedFireplaceText"},
        {"Haunted - Hand", "HauntedHandText"},
        {"Haunted - JewelryBox", "HauntedJewelryBoxText"},
        {"Haunted - Mirror", "HauntedMirrorText"},
        {"Haunted - Nightstand", "HauntedNightstandText"},
        {"Haunted - Paint", "HauntedPortraitText"},
        {"Haunted - Phone", "HauntedPhoneText"},
        {"Haunted - Sink", "HauntedSinkText"},
        {"Haunted - Trapdoor", "HauntedHatchText"},
        {"Haunted - Typewriter", "HauntedTypewriterText"},
        {"Haunted - Wall", "HauntedBrickWallText"},
        {"LetterE", "LetterEText"},
        {"LetterE2", "LetterE2Text"},
        {"LetterP", "LetterPText"},
        {"LetterS", "LetterSText"},
        {"LetterA", "LetterAText"},
        {"LetterC", "LetterCText"},
        // Not in the table: the Haunted main scene, near misses and the empty string.
        {"Haunted - MainScene", "Nothing"},
        {"Haunted - ExitDoor", "Nothing"},
        {"orlith - book", "Nothing"},
        {"Orlith - Book ", "Nothing"},
        {"LetterB", "Nothing"},
        {"BookText", "Nothing"},
        {"", "Nothing"},
    };
    for (const auto& [input, key] : table) {
        // Without this reset, an input that left the text untouched could pass on the result of
        // the row before, above all in the run of rows that expect "Nothing".
        text->text = "before";
        bar.DialogUpdate(input);
        EXPECT_EQ(text->text, key) << "input \"" << input << "\"";
    }
}

TEST_F(DialogBarTest, InputsThatAreTheirOwnKey) {
    DialogBar& bar = MakeBar();
    const std::vector<std::string> own = {
        "TutorialScan",
        "TutorialTouch",
        "TutorialMove",
        "TutorialObserve",
        "TutorialEnlighten",
        "TutorialInventory1",
        "TutorialInventory2",
        "TutorialEnigma",
        "TutorialPrint",
        "EvilDoll",
        "MusicBox",
        "Ring",
        "OldKey",
        "SilverKey",
        "ChamberKey",
        "Scissors",
        "Plunger",
        "Match",
        "Paper",
        "PlanchetteOuija",
        "ChamberEnlight",
        "ChamberMoveObjects",
        "ChamberCantMove",
        "ChamberArmoire",
        "ChamberHole",
        "ChamberScissors",
        "VoiceLetter1",
        "VoiceLetter2",
        "VoiceLetter3",
        "VoiceLetter4",
        "VoiceLetter5",
        "VoiceLetter6",
    };
    // Guards the list itself: an entry dropped by mistake fails here instead of silently going
    // untested.
    ASSERT_EQ(own.size(), 32u);
    for (const std::string& input : own) {
        text->text = "before";
        bar.DialogUpdate(input);
        EXPECT_EQ(text->text, input);
    }
    // Sharing a prefix with known inputs is not enough; the numbered letters end at 6.
    bar.DialogUpdate("VoiceLetter7");
    EXPECT_EQ(text->text, "Nothing");
}

TEST_F(DialogBarTest, ClockAndFireplaceFollowTheirFlags) {
    // One place whose key depends on a flag, with the key expected before and after the flag is
    // set.
    struct Case {
        const char* input;
        Flag flag;
        const char* unset;
        const char* set;
    };
    const Case cases[] = {
        {"Orlith - Clock", Flag::ClockDestroyed, "ClockText", "DoorText"},
        {"Orlith - Fireplace", Flag::FireplaceEnigmaSolved, "FireplaceText", "FireplaceText2"},
    };
    FlagsManager& flags = MakeFlags();
    DialogBar& bar = MakeBar();
    for (const Case& c : cases) {
        // The same input is sent twice with only the flag changed in between, so a different key
        // can come from nothing but the flag.
        bar.DialogUpdate(c.input);
        EXPECT_EQ(text->text, c.unset);
        flags.SetFlag(c.flag, true);
        bar.DialogUpdate(c.input);
        EXPECT_EQ(text->text, c.set);
        // The Haunted places of the same name do not look at the flag.
        bar.DialogUpdate(std::string(c.input).replace(0, 6, "Haunted"));
        EXPECT_NE(text->text, c.set);
    }
}

// With no manager to ask, both places fall back to the keys they show while their flags are unset.
TEST_F(DialogBarTest, WithoutAFlagsManagerNoFlagIsSet) {
    DialogBar& bar = MakeBar();
    bar.DialogUpdate("Orlith - Clock");
    EXPECT_EQ(text->text, "ClockText");
    bar.DialogUpdate("Orlith - Fireplace");
    EXPECT_EQ(text->text, "FireplaceText");
}

TEST_F(DialogBarTest, LetterKeyIsAnnouncedBeforeItsTranslationIsShown) {
    // TutorialScreen is not involved here: the table alone decides what is shown, and each text
    // differs from its key, so a raw key and a translation cannot be confused.
    WriteLanguage(Lang::en,
                  {{"Nothing", "..."}, {"LetterEText", "A letter signed E"}, {"SinkText", "A sink"}});
    MakeManager(Lang::en);
    DialogBar& bar = MakeTranslatingBar();
    EXPECT_EQ(text->text, "...");

    std::vector<std::pair<std::string, std::string>> heard;  // (key, text shown while heard)
    // Recording the text inside the listener fixes the order of events: at that moment it still
    // holds the raw key, and the translation replaces it before DialogUpdate returns.
    bar.LetterTextKeyRequested.Add([&](DialogBar& sender, const std::string& key) {
        EXPECT_EQ(&sender, &bar);
        heard.emplace_back(key, text->text);
    });
    bar.DialogUpdate("LetterE");
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, std::string>>{{"LetterEText", "LetterEText"}}));
    EXPECT_EQ(text->text, "A letter signed E");

    // Neither input raises the event again. The first is a place, not a letter, and the second is
    // a key where an input is expected, so it ends on "Nothing", shown as "...".
    bar.DialogUpdate("Orlith - Sink");
    bar.DialogUpdate("LetterEText");
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(text->text, "...");
}

TEST_F(DialogBarTest, TranslationFollowsTheLanguage) {
    WriteLanguage(Lang::en, {{"Nothing", "-"}, {"MirrorText", "A mirror"}});
    WriteLanguage(Lang::fr, {{"Nothing", "-"}, {"MirrorText", "Un miroir"}});
    auto& manager = MakeManager(Lang::en);
    DialogBar& bar = MakeTranslatingBar();
    bar.DialogUpdate("Orlith - Mirror");
    EXPECT_EQ(text->text, "A mirror");
    // No new request is made; the text shown is translated again by the change of language alone.
    SwitchTo(manager, Lang::fr);
    EXPECT_EQ(text->text, "Un miroir");
}

TEST_F(DialogBarTest, RequestsDuringALockWaitAndTheLastOneIsShown) {
    DialogBar& bar = MakeBar();
    Tick();
    bar.DialogUpdate("Orlith - Mirror");
    bar.LockDialogBar(5);
    EXPECT_TRUE(bar.IsLocked());
    // Only the latest waiting request is kept: Sink is replaced by Book and is never shown, while
    // the text from before the lock stays.
    bar.DialogUpdate("Haunted - Sink");
    bar.DialogUpdate("Haunted - Book");
    EXPECT_EQ(text->text, "MirrorText");

    // Runs to one frame before the end of the lock and then takes that frame alone, so an early or
    // late release would be noticed.
    Advance(5 - kFrame);
    EXPECT_TRUE(bar.IsLocked());
    EXPECT_EQ(text->text, "MirrorText");
    Tick();
    EXPECT_FALSE(bar.IsLocked());
    EXPECT_EQ(text->text, "HauntedBookText");

    // Unlocked again: requests are shown at once.
    bar.DialogUpdate("Haunted - Sink");
    EXPECT_EQ(text->text, "HauntedSinkText");
}

TEST_F(DialogBarTest, ALockWithoutRequestsEndsOnNothing) {
    DialogBar& bar = MakeBar();
    bar.DialogUpdate("Orlith - Phone");
    bar.LockDialogBar(0.25f);
    // The text from before the lock is not restored: with no request waiting, PhoneText gives way
    // to "Nothing".
    Advance(0.25);
    EXPECT_FALSE(bar.IsLocked());
    EXPECT_EQ(text->text, "Nothing");
}

TEST_F(DialogBarTest, ASecondLockNeitherShortensNorLengthensTheRunningOne) {
    DialogBar& bar = MakeBar();
    Tick();
    bar.LockDialogBar(10);
    Advance(2);
    // Asked for at 2 seconds. If it replaced the running lock, the bar would be free at 5; if it
    // were added, at 13. The checks below find it locked at 5 and free at 10.
    bar.LockDialogBar(3);
    bar.DialogUpdate("Orlith - Hand");
    Advance(3);
    EXPECT_TRUE(bar.IsLocked());
    // 2 + 3 + 5 seconds less two frames. The next Tick reaches 10 seconds less one frame, still
    // locked, and the one after it ends the lock.
    Advance(5 - 2 * kFrame);
    EXPECT_TRUE(bar.IsLocked());
    Tick();
    EXPECT_TRUE(bar.IsLocked());
    Tick();
    EXPECT_FALSE(bar.IsLocked());
    EXPECT_EQ(text->text, "HandText");

    // The ended lock is forgotten: the next one starts afresh.
    bar.LockDialogBar(0.5f);
    EXPECT_TRUE(bar.IsLocked());
    Advance(0.5);
    EXPECT_FALSE(bar.IsLocked());
}

TEST_F(DialogBarTest, ALockCutShortByDeactivationReleasesTheBar) {
    struct Case {
        const char* requestWhileAway;  // nullptr: none
        const char* shownOnReturn;
    };
    // In both cases a request for Sink is waiting when the bar is switched off. With nothing
    // further it appears on return; a request made while away takes its place.
    for (const Case c : {Case{nullptr, "SinkText"}, Case{"Orlith - Book", "BookText"}}) {
        SCOPED_TRACE(c.requestWhileAway != nullptr ? c.requestWhileAway : "no request while away");
        DialogBar& bar = MakeBar();
        bar.LockDialogBar(5);
        bar.DialogUpdate("Orlith - Sink");
        // Deactivation ends the lock at once and shows "Nothing", but the waiting request is kept
        // until the bar is active again.
        bar.entity().SetActive(false);
        EXPECT_FALSE(bar.IsLocked());
        EXPECT_EQ(text->text, "Nothing");
        if (c.requestWhileAway != nullptr) {
            bar.DialogUpdate(c.requestWhileAway);
        }

        bar.entity().SetActive(true);
        EXPECT_EQ(text->text, c.shownOnReturn);
        // Shows that the interrupted lock leaves nothing behind that would keep a new one from
        // starting.
        bar.LockDialogBar(1);
        EXPECT_TRUE(bar.IsLocked());
        // The first bar stays in charge while it exists, so the runtime is cleared before the next
        // case makes its own.
        runtime().Reset();
    }
}

TEST_F(DialogBarTest, TheFirstBarStaysInChargeAndSurvivesSceneLoads) {
    LoadScene("First", [&] { MakeBar("First Bar"); });
    DialogBar* first = DialogBar::Instance();
    ASSERT_NE(first, nullptr);
    // Copied now because the second MakeBar call points text at another entity.
    engine::Ref<engine::Text> firstText = text;

    LoadScene("Second", [&] { MakeBar("Second Bar"); });
    EXPECT_EQ(DialogBar::Instance(), first);
    EXPECT_TRUE(firstText);
    // The newcomer removes only its component.
    engine::Entity* second = engine::Entity::Find("Second Bar");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<DialogBar>(), nullptr);
    EXPECT_NE(second->GetComponent<engine::Text>(), nullptr);

    DialogBar::Instance()->DialogUpdate("Haunted - Mirror");
    EXPECT_EQ(firstText->text, "HauntedMirrorText");
    // The second bar's Text still holds its starting value, so the request went to the first bar
    // alone.
    EXPECT_EQ(text->text, "Nothing");
}

TEST_F(DialogBarTest, WithoutATextNothingHappens) {
    auto& bar = engine::Entity::Create("Bare").AddComponent<DialogBar>();
    int heard = 0;
    bar.LetterTextKeyRequested.Add([&](DialogBar&, const std::string&) { ++heard; });
    // A letter input would normally raise the event; without a Text to write to, the request ends
    // before that.
    bar.DialogUpdate("LetterE");
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
