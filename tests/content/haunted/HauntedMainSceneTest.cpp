/*
 * Runs the haunted game's main scene as a whole: loading, the clock, the story events, the ways
 * out and the epilogue. The fixture carries the two long steps that both endings share, finding
 * the six letters and opening the front door, and the tests set the conditions around them. Input
 * goes through scripts or the Tap and Drag helpers, and results are read from live entities,
 * flags, sounds and the log. Some cases set a flag directly to start from the state a puzzle
 * leaves behind, instead of playing that puzzle.
 */
#include "content/haunted/HauntedMainScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ar/ImageTracker.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing.h"
#include "game/audio/AudioManager.h"
#include "game/core/TimeManagerToTextField.h"
#include "game/enigmas/ExitDoorEnigma.h"
#include "game/enigmas/TrapdoorContentSelector.h"
#include "game/timer/TimeManager.h"
#include "tests/content/haunted/HauntedRig.h"

namespace haunted_testing {
namespace {

using lumora::session::SessionRunner;
using Tarvix::Lumora::Timer::TimeManager;

// Keeps the order of the input, so comparisons with a list also check the order.
std::vector<std::string> Names(const std::vector<engine::Entity*>& entities) {
    std::vector<std::string> names;
    for (const engine::Entity* entity : entities) {
        names.push_back(entity->name);
    }
    return names;
}

// Lists scenes by their index in the scene manager. The door helper relies on this when it reads
// the first name.
std::vector<std::string> LoadedScenes() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        names.push_back(engine::SceneManager::GetSceneAt(i).name());
    }
    return names;
}

// The clips the audio manager's effect sources are playing.
std::vector<std::string> EffectsPlaying() {
    std::vector<std::string> playing;
    for (const auto& source : Live(Tarvix::Lumora::Audio::AudioManager::Instance()).SourceFX()) {
        // Sources that are empty, idle or without a clip are skipped, so an empty result means no
        // effect is sounding. A clip playing on two sources would be listed twice, which lets a
        // one-name comparison catch a doubled sound.
        if (source && source->isPlaying() && source->clip != nullptr) {
            playing.push_back(source->clip->name);
        }
    }
    return playing;
}

// Both helpers need a game already entered. OpenTheFrontDoor also needs the old key and all six
// letters held, with the key as the only tool, because it expects no items left once the key is
// used.
class HauntedMainSceneTest : public HauntedTest {
  protected:
    // The six letters, found in the order of a game, each with the story's events it brings.
    void FindTheSixLetters() {
        // Events are played out after each letter, so one letter's cinematic is over before the
        // next letter arrives. LetterE and LetterE2 are separate letters and both count towards
        // the six.
        for (const char* letter : {"LetterA", "LetterC", "LetterS", "LetterE", "LetterP", "LetterE2"}) {
            Give(letter);
            LetEventsPlayOut();
        }
        // The cinematics of the second, third and fourth letters, the mirror after the last of
        // them, the telephone after P.
        EXPECT_EQ(screensSeen, (std::set<std::string>{"OrlithCinematicScreen", "FireplaceCinematicScreen",
                                                      "ElizabethCinematicScreen", "BrokenMirrorScreen",
                                                      "PhoneRingingScreen"}));
        // Each letter must have completed one of the paths A to F, and the Elizabeth cinematic
        // must have left its own flag as well.
        auto& flags = Live(Tarvix::Lumora::FlagsManager::Instance());
        for (Flag path :
             {Flag::PathACompleted, Flag::PathBCompleted, Flag::PathCCompleted, Flag::PathDCompleted,
              Flag::PathECompleted, Flag::PathFCompleted, Flag::ElizabethCinematicShown}) {
            EXPECT_TRUE(flags.IsFlagSet(path)) << Tarvix::Lumora::ToString(path);
        }
        EXPECT_EQ(Live(Live(UiManager::Instance()).Inventory()).Letters().size(), 6u);
        // The telephone rings on until it is answered.
        engine::AudioSource& ringing =
            Live(Live(engine::Entity::Find("PhoneRinging")).GetComponent<engine::AudioSource>());
        EXPECT_TRUE(ringing.isPlaying());
        EXPECT_TRUE(ringing.loop);
        ASSERT_NE(ringing.clip, nullptr);
        EXPECT_EQ(ringing.clip->name, "au_ring_loop");
    }

    // The front door on marker 8: unlocked with the old key, opened, and each letter put in its
    // hollow; the last one ends the game.
    void OpenTheFrontDoor() {
        // The handle is tried before the key is used, to show that the same tap does nothing on a
        // locked door and opens the view once the lock is gone.
        ASSERT_EQ(Play("show 8\n"
                       "expect text DialogBar \"Scan a place card to look around.\"\n"
                       "tap DoorHandle\n"
                       "expect flag InEnigma False\n"),
                  SessionRunner::Outcome::Passed)
            << failure;
        EXPECT_EQ(engine::Entity::Find("ExitDoorEnigma"), nullptr) << "a locked door stays shut";
        // Using the key removes the lock, and the frame that follows lets the removal take effect
        // before the lookup.
        Drag("OldKey", "DoorLock");
        Tick();
        EXPECT_EQ(engine::Entity::Find("DoorLock"), nullptr);
        EXPECT_TRUE(Live(Live(UiManager::Instance()).Inventory()).Items().empty())
            << "the key stays in the lock";
        Tap("DoorHandle");
        ASSERT_NE(engine::Entity::Find("ExitDoorEnigma"), nullptr) << "the unlocked door opens its view";
        EXPECT_TRUE(Live(Tarvix::Lumora::FlagsManager::Instance()).IsFlagSet(Flag::InEnigma));
        auto& door = Live(Live(engine::Entity::Find("ExitDoorEnigma")).GetComponent<ExitDoorEnigma>());

        // A letter in the wrong hollow is refused and stays held.
        Drag("LetterS", "LetterSlotE");
        EXPECT_EQ(CountActiveSlots(door._letterSlots), 0u);
        ASSERT_NE(engine::Entity::Find("LetterS"), nullptr);
        // Builds matching names from one suffix: "P" drags LetterP to LetterSlotP. The second E is
        // held back so that the door can be checked with five letters in place.
        for (const char* letter : {"E", "S", "C", "A", "P"}) {
            Drag(std::string("Letter") + letter, std::string("LetterSlot") + letter);
        }
        EXPECT_EQ(CountActiveSlots(door._letterSlots), 5u);
        EXPECT_EQ(LoadedScenes().front(), "Haunted - MainScene") << "five letters do not open the door";
        // The slots are counted straight after the last drag, while the door still exists. The
        // callers then wait for the epilogue to replace this scene.
        Drag("LetterE2", "LetterSlotE2");
        EXPECT_EQ(CountActiveSlots(door._letterSlots), 6u);
    }
};

// Checks the starting state after a normal load: the scenes, the root entities, the markers, the
// clock, the inventory and what must be hidden. The scene lists and entity lists are exact and
// ordered, so adding, renaming or moving an entry means updating them here.
TEST_F(HauntedMainSceneTest, TheGameLoadsThroughTheLoadingScreenWithItsPlacesAndStartsWithTheClockRunning) {
    BootToMenu();
    ASSERT_EQ(Play("tap PlayGameButton\n"
                   "until scene \"LoadingScreen\" within 1\n"
                   "until scene \"Haunted - MainScene\" within 20\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    // The main scene can be active before its places have finished loading, so the test waits for
    // the full set before listing scenes.
    ASSERT_TRUE(Until([] { return Live(GameScenesEvents::Instance()).AreAllScenesLoaded(); }));
    Tick();

    std::vector<std::string> expected{"Haunted - MainScene"};
    for (const char* place : kPlaces) {
        expected.push_back(std::string("Haunted - ") + place);
    }
    std::vector<std::string> loaded = LoadedScenes();
    // Boot is not part of the game's own set. Erasing it does nothing if it is not loaded.
    std::erase(loaded, "Boot");
    EXPECT_EQ(loaded, expected);

    EXPECT_EQ(
        Names(engine::SceneManager::GetSceneByName("Haunted - MainScene").GetRootEntities()),
        (std::vector<std::string>{"GameScenesEvents", "FlagsManager", "AudioManager", "UiCamera",
                                  "TrackingManager", "AR Camera", "UI", "TimeManager", "InGameEventHandler",
                                  "EventScreens", "InputManagerGame", "TrapdoorEnigmaRoot", "PopUpCanvas"}));
    engine::Entity& tracker = Live(engine::Entity::Find("Image Tracker"));
    std::vector<std::string> markers;
    for (std::size_t i = 0; i < tracker.transform().childCount(); ++i) {
        markers.push_back(tracker.transform().GetChild(i).entity().name);
    }
    EXPECT_EQ(markers, (std::vector<std::string>{
                           "Marker 1 - Nightstand", "Marker 2 - Paint", "Marker 3 - Fireplace",
                           "Marker 4 - Mirror", "Marker 5 - Clock", "Marker 6 - Books", "Marker 7 - Wall",
                           "Marker 8 - Door", "Marker 9 - Candlestick", "Marker 10 - JewelryBox",
                           "Marker 11 - Phone", "Marker 12 - Trapdoor", "Marker 13 - Book",
                           "Marker 14 - Typewriter", "Marker 15 - Sink", "Marker 16 - Hand"}));
    // Every place's content found its marker's bridge, and each content is hidden until seen.
    const std::vector<std::string> lines = log.Texts();
    // Counts an exact log message, so rewording that message breaks this check. The sixteen
    // markers above give fifteen pairs.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Pair added to references dictionary."), 15);
    for (const char* place : kPlaces) {
        EXPECT_EQ(engine::Entity::Find(std::string(place) + "Content"), nullptr) << place;
    }

    EXPECT_TRUE(Live(tracker.GetComponent<engine::ar::ImageTracker>()).IsEnabled()) << "tracking is on";
    EXPECT_EQ(Live(GameManager::Instance()).Level(), ARLevel::Haunted);
    TimeManager& clock = Live(TimeManager::Instance());
    EXPECT_TRUE(clock.IsCounting());
    EXPECT_EQ(clock.GameTime(), 60);
    // Time has already been running since the load, so the check compares with a reading taken
    // here instead of with zero. A reading of 1 must become 3 after two seconds.
    const int elapsed = clock.ElapsedTime();
    Advance(2);
    EXPECT_EQ(clock.ElapsedTime(), elapsed + 2);
    // The game time is in minutes and the elapsed time in seconds. The text shows what remains of
    // 60 minutes, so at 5 seconds elapsed it is the format of 3595.
    EXPECT_EQ(Live(Live(engine::Entity::Find("TimerText")).GetComponent<engine::Text>()).text,
              Tarvix::Lumora::Timer::TimeManagerToTextField::Format(3600 - clock.ElapsedTime()));
    Inventory& inventory = Live(Live(UiManager::Instance()).Inventory());
    EXPECT_TRUE(inventory.Items().empty());
    EXPECT_TRUE(inventory.Letters().empty());
    EXPECT_NE(engine::Entity::Find("InventoryScreen"), nullptr) << "the inventory bar is up";
    EXPECT_EQ(BarText(), "Scan a place card to look around.");
    for (const char* hidden : {"ItemCollectedScreen", "BookEnigma", "ExitDoorEnigma", "TrapdoorEnigma",
                               "OrlithCinematicScreen", "BrokenMirrorScreen", "QuitPopUp", "GameOverPopUp"}) {
        EXPECT_EQ(engine::Entity::Find(hidden), nullptr) << hidden << " waits hidden";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

// Plays the ending within the hour. The key is given first because the door helper needs it, and
// the epilogue must then show EndText with the time the game manager recorded.
TEST_F(HauntedMainSceneTest, TheFrontDoorOpensWithTheOldKeyAndTheSixLettersAndTheEpilogueTypesTheTime) {
    EnterGame();
    Give("OldKey");
    FindTheSixLetters();
    OpenTheFrontDoor();
    ASSERT_EQ(Play("until scene \"Haunted - Epilogue\" within 3\n"), SessionRunner::Outcome::Passed)
        << failure;
    const std::string endTime = Live(GameManager::Instance()).EndTime();
    EXPECT_NE(endTime.find(" min "), std::string::npos) << endTime;
    EXPECT_FALSE(Live(GameManager::Instance()).HasExceededAllowedGameTime());

    // The full sentence is built from the recorded time, so the test does not depend on how long
    // the run took.
    const std::string typed = "The night air rushes in. You escaped the Haunted Mansion in " + endTime + ".";
    engine::Text& end = Live(Live(engine::Entity::Find("EndText")).GetComponent<engine::Text>());
    EXPECT_EQ(engine::Entity::Find("EndTextLate"), nullptr) << "only the chosen text shows";
    Advance(1);
    EXPECT_LT(end.text.size(), typed.size()) << "typed a character at a time";
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text so far is a prefix of the full sentence.
    EXPECT_EQ(typed.rfind(end.text, 0), 0u) << end.text;
    ASSERT_TRUE(Until([&] { return end.text == typed; }, 10)) << end.text;
    // Together the two steps bound the pause after the typing: the epilogue is still up after 2.5
    // seconds, and the menu comes within 3 more.
    ASSERT_EQ(Play("wait 2.5\n"
                   "expect scene \"Haunted - Epilogue\"\n"
                   "until scene \"MainMenu\" within 3\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

// Lets the hour run out before any letter is found, continues from the pop-up and then plays the
// same ending. The clock must keep counting past the limit, or the end time could not exceed sixty
// minutes.
TEST_F(HauntedMainSceneTest, AfterATimeOutThePlayerGoesOnAndTheEpilogueTellsTheLateEscape) {
    EnterGame();
    // Most of the hour in long frames, to keep the test quick; the last seconds in ordinary ones.
    TimeManager& clock = Live(TimeManager::Instance());
    // Steps of half a second stop at 3595, which leaves about five seconds of the 3600 for
    // ordinary frames. The pop-up is therefore awaited at normal pace.
    while (clock.ElapsedTime() < 3595) {
        Tick(0.5);
    }
    ASSERT_TRUE(Until([] { return engine::Entity::Find("GameOverPopUp") != nullptr; }, 10));
    ASSERT_NE(engine::Entity::Find("GameOverPopUp"), nullptr) << "the time ran out";
    EXPECT_TRUE(Live(GameManager::Instance()).HasExceededAllowedGameTime());
    ASSERT_EQ(Play("expect text TimerText \"00 : 00\"\n"
                   "wait 0.3\n"
                   "tap GameOverContinueButton\n"
                   "wait 2.1\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_EQ(engine::Entity::Find("GameOverPopUp"), nullptr);
    EXPECT_TRUE(Live(TimeManager::Instance()).IsCounting()) << "a chronograph counts on";

    Give("OldKey");
    FindTheSixLetters();
    OpenTheFrontDoor();
    ASSERT_EQ(Play("until scene \"Haunted - Epilogue\" within 3\n"), SessionRunner::Outcome::Passed)
        << failure;
    const std::string endTime = Live(GameManager::Instance()).EndTime();
    // A first character of 6 fits a time such as "61 min 5 s". Six minutes alone is ruled out,
    // because the hour has already passed.
    EXPECT_EQ(endTime.rfind("6", 0), 0u) << "more than sixty minutes: " << endTime;
    const std::string typed = "You got out, long after midnight. It took you " + endTime + ".";
    EXPECT_EQ(engine::Entity::Find("EndText"), nullptr);
    engine::Text& late = Live(Live(engine::Entity::Find("EndTextLate")).GetComponent<engine::Text>());
    ASSERT_TRUE(Until([&] { return late.text == typed; }, 10)) << late.text;
}

// Solves the diary with the paper handed over at the start. Two page turns reach the torn page,
// which must be showing before the paper can be dropped on it. The letter arrives after the
// collected screen is tapped away.
TEST_F(HauntedMainSceneTest, TheDiaryViewTakesThePaperDraggedFromTheInventoryAndGivesTheLetterC) {
    EnterGame();
    Give("Paper");
    ASSERT_EQ(
        Play("show 13\n"
             "tap Diary\n"
             "expect flag InEnigma\n"
             "expect text Pages1Left \"Guests never stay long in this house. The doors lock by themselves "
             "after dark.\"\n"
             "tap BookNextButton\n"
             "tap BookNextButton\n"
             "expect text TornPageText \"A page has been torn out.\"\n"
             "drag Paper -> TornPage\n"
             "expect flag BookEnigmaCompleted\n"
             "wait 1.3\n"
             "tap ItemCollectedScreen\n"
             "wait 1.5\n"
             "expect item LetterC\n"
             "expect flag PathCCompleted\n"),
        SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_TRUE(Live(Live(UiManager::Instance()).Inventory()).Items().empty()) << "the paper is used up";
    EXPECT_EQ(engine::Entity::Find("BookEnigma"), nullptr) << "the solved diary closes";
}

TEST_F(HauntedMainSceneTest,
       OnceTheHatchHasOpenedTheTrapdoorCardShowsTheFinalViewAndClimbingDownEndsTheGame) {
    EnterGame();
    auto& selector =
        Live(Live(engine::Entity::Find("Marker 12 - Trapdoor")).GetComponent<TrapdoorContentSelector>());
    // The first showing proves that a shut hatch brings up the ordinary trapdoor place. Hiding the
    // card again makes the later showing a new sighting, made after the selector's state has
    // changed.
    ASSERT_EQ(Play("show 12\n"
                   "expect scene \"Haunted - Trapdoor\"\n"
                   "hide 12\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_EQ(engine::Entity::Find("TrapdoorEnigma"), nullptr) << "a shut hatch shows its own content";

    // What the hatch's opening leaves behind.
    selector.SetHasMonsterAnimationBeenPlayed(true);
    ASSERT_EQ(Play("show 12\n"
                   "wait 0.2\n"
                   "expect text TrapdoorFinalText \"The hatch is open. A ladder leads down under the house, "
                   "and out.\"\n"
                   "tap ClimbDownButton\n"
                   "until scene \"Haunted - Epilogue\" within 3\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    // Climbing down must record an end time just as the front door does.
    EXPECT_NE(Live(GameManager::Instance()).EndTime().find(" s"), std::string::npos);
    // The epilogue's skip button goes back to the menu at once.
    ASSERT_EQ(Play("wait 0.5\n"
                   "tap EpilogueSkipButton\n"
                   "until scene \"MainMenu\" within 2\n"),
              SessionRunner::Outcome::Passed)
        << failure;
}

// Checks that each sound belongs to the first sighting of its card. A frame runs after every
// showing before the effect sources are read.
TEST_F(HauntedMainSceneTest, TheMirrorCardWhispersAndTheTrapdoorCardCreaksTheFirstTimeEachIsSeen) {
    EnterGame();
    ASSERT_EQ(Play("show 4\n"), SessionRunner::Outcome::Passed) << failure;
    Tick();
    EXPECT_EQ(EffectsPlaying(), std::vector<std::string>{"vo_whisper_en"});
    // The three second wait lets the first whisper finish. Were it still sounding, the empty list
    // expected after the second showing could not tell a replay from the first one.
    ASSERT_EQ(Play("hide 4\n"
                   "wait 3\n"
                   "show 4\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    Tick();
    EXPECT_TRUE(EffectsPlaying().empty()) << "once only";
    ASSERT_EQ(Play("show 12\n"), SessionRunner::Outcome::Passed) << failure;
    Tick();
    EXPECT_EQ(EffectsPlaying(), std::vector<std::string>{"sfx_creak"});
}

// Follows the event from the flag to the closed scare. The chime starts within a frame of the
// flag, while the screen comes later.
TEST_F(HauntedMainSceneTest, TheMirrorsEventStrikesTheClocksAndItsScareClosesWithItsButton) {
    EnterGame();
    // What the mirror puzzle sets when it is solved.
    Live(Tarvix::Lumora::FlagsManager::Instance()).SetFlag(Flag::MirrorEventDone, true);
    Tick();
    engine::AudioSource& chime =
        Live(Live(engine::Entity::Find("ClockChime")).GetComponent<engine::AudioSource>());
    EXPECT_TRUE(chime.isPlaying());
    ASSERT_NE(chime.clip, nullptr);
    EXPECT_EQ(chime.clip->name, "au_chime_loop");
    EXPECT_EQ(engine::Entity::Find("ClockChimingScreen"), nullptr) << "the scare comes after five seconds";
    // EventPlaying is set while the scare is up and must clear shortly after its button is tapped,
    // or the event would still count as running.
    ASSERT_EQ(
        Play("until text ClockChimingScreenText \"Every clock in the house strikes thirteen.\" within 6\n"
             "expect flag EventPlaying\n"
             "tap ClockChimingCloseButton\n"
             "wait 0.1\n"
             "expect flag EventPlaying False\n"),
        SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_EQ(engine::Entity::Find("ClockChimingScreen"), nullptr);
}

// Opens the same pop-up in two ways. No must leave the player in the main scene, and Escape must
// then bring the pop-up back so that Yes can lead to the menu.
TEST_F(HauntedMainSceneTest, TheQuitButtonAndEscapeOfferToLeaveAndLeavingResetsTheGame) {
    EnterGame();
    Give("OldKey");
    ASSERT_EQ(Play("tap QuitButton\n"
                   "wait 0.3\n"
                   "expect text QuitPopUpTitle \"Leave the game?\"\n"
                   "tap QuitNoButton\n"
                   "wait 0.1\n"
                   "expect scene \"Haunted - MainScene\"\n"
                   "key Escape\n"
                   "wait 0.3\n"
                   "tap QuitYesButton\n"
                   "until scene \"MainMenu\" within 5\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    // The game manager outlives the game scene and still names the haunted level, while the UI
    // manager's instance must be null once its scene is unloaded.
    EXPECT_EQ(Live(GameManager::Instance()).Level(), ARLevel::Haunted);
    EXPECT_EQ(UiManager::Instance(), nullptr) << "the game scene is gone";
}

}  // namespace
}  // namespace haunted_testing
