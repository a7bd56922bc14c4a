/*
 * Tests InGameEventHandler in a whole game scene: letters and flag changes go in, and the effects
 * are read from the flags, dialog bar, audio output, log and screens. A letter sets its path flag
 * and picks a voice-over, which supplies the subtitle key and track a later cinematic uses; flag
 * changes make the handler check its rules and start delayed events. EventPlaying is the lock
 * between screens: an event waits until it is free, then counts its delay. Timed tests therefore
 * note the moment of the trigger and look just before and at the expected time. Table rows call
 * Restart before Build.
 */
#include "game/cinematics/InGameEventHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/localisation/LocalizationID.h"
#include "game/localisation/LocalizationManager.h"
#include "tests/game/cinematics/InGameEventRig.h"

namespace {

using engine::LogLevel;
using namespace cinematics_testing;

constexpr engine::DateTime kClock{2026, 10, 31, 23, 59, 1, 0};
const std::string kStamp = "[10/31/2026 23:59:01]";
// Ends in a space because the message follows directly; the tests that compare whole lines depend
// on it.
const std::string kTag = "<color=lime>[InGameEventHandler]</color> ";

class InGameEventHandlerTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        audio = &engine::RecordingAudioOutput::Install();
        engine::Services::testClock()->setNow(kClock);
    }

    // A fresh runtime for the next row of a table.
    void Restart() {
        engine::Runtime::Instance().Reset();
        // The output is installed again and the pointer replaced, so that Plays counts what the
        // new runtime plays.
        audio = &engine::RecordingAudioOutput::Install();
        engine::Services::testClock()->setNow(kClock);
    }

    void Build() {
        Construct([this] { scene = BuildGameScene(); });
        // One frame runs before the log and audio are emptied, so that start-up messages and
        // sounds do not count in the tests.
        Tick();
        log.Clear();
        audio->Clear();
    }

    InGameEventHandler& handler() { return Must(scene.handler); }
    int Plays(const std::string& clip) const { return audio->Count("play", clip); }
    static bool Up(const CinematicScreen& screen) { return screen.root->activeSelf(); }
    static bool Up(const ScareScreen& screen) { return screen.root->activeSelf(); }

    GameScene scene;
    engine::RecordingAudioOutput* audio = nullptr;
};

TEST_F(InGameEventHandlerTest, EachLetterSetsItsPathFlagAndPlaysItsVoiceOver) {
    struct Case {
        std::string letter;
        std::optional<Flag> flag;
        std::string voiceClip;  // empty: nothing plays
        int lettersCounted;
    };
    // E, S, C and A all get Voice 1 because each row is a fresh scene: these letters take the next
    // entry of an ordered list, while P and E2 have clips of their own.
    const Case cases[] = {
        {"LetterE", Flag::PathACompleted, "Voice 1", 1},
        {"LetterS", Flag::PathBCompleted, "Voice 1", 1},
        {"LetterC", Flag::PathCCompleted, "Voice 1", 1},
        {"LetterA", Flag::PathDCompleted, "Voice 1", 1},
        {"LetterP", Flag::PathECompleted, "Voice P", 1},
        {"LetterE2", Flag::PathFCompleted, "Voice E2", 1},
        {"LetterZ", std::nullopt, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        Restart();
        Build();

        Collect(scene, c.letter);

        EXPECT_EQ(handler().PathCompleted(), c.lettersCounted);
        for (Flag path : {Flag::PathACompleted, Flag::PathBCompleted, Flag::PathCCompleted,
                          Flag::PathDCompleted, Flag::PathECompleted, Flag::PathFCompleted}) {
            // An empty optional equals no flag, so the LetterZ row requires all six to be unset.
            EXPECT_EQ(scene.IsSet(path), c.flag == path) << Tarvix::Lumora::ToString(path);
        }
        for (const char* clip : {"Voice 1", "Voice 2", "Voice P", "Voice E2"}) {
            EXPECT_EQ(Plays(clip), c.voiceClip == clip ? 1 : 0) << clip;
        }
        // An unknown letter is still logged as added; what it lacks is the flag, the count and the
        // voice, and a single warning says so.
        EXPECT_TRUE(log.Contains(LogLevel::Info, kTag + c.letter + " added "));
        EXPECT_EQ(log.Count(LogLevel::Warning), c.flag ? 0u : 1u);
        if (!c.flag) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "No flag associated with " + c.letter));
        }
    }
}

TEST_F(InGameEventHandlerTest, TheOrderedVoiceOversFollowTheListWhateverTheLetters) {
    Build();
    for (const char* letter : {"LetterC", "LetterE", "LetterA"}) {
        Collect(scene, letter);
        Advance(4);
    }
    EXPECT_EQ(Plays("Voice 1"), 1);
    EXPECT_EQ(Plays("Voice 2"), 1);
    EXPECT_EQ(Plays("Voice 3"), 1);
    EXPECT_EQ(Plays("Voice 4"), 0);
    // The index is that of the next entry to use, so after three letters it points at the fourth,
    // which has not played.
    EXPECT_EQ(handler().OtherLettersAudioClipsOrderIndex(), 3);
}

TEST_F(InGameEventHandlerTest, AVoiceOverLocksItsSubtitleInTheDialogBarForItsLength) {
    struct Case {
        bool withClip;
        double lockSeconds;
        int plays;
    };
    // With a clip the lock lasts the clip's 3 s; without one nothing plays and the lock falls back
    // to 10 s.
    for (const Case& c : {Case{true, 3, 1}, Case{false, 10, 0}}) {
        SCOPED_TRACE(c.withClip);
        Restart();
        Build();
        if (!c.withClip) {
            scene.orderedVoices[0]->clip = nullptr;
        }
        const double collectedAt = engine::Time::time();
        Collect(scene, "LetterE");
        EXPECT_EQ(handler().CinematicEventTextKey(), "VoiceLetter1");
        EXPECT_EQ(scene.barText->text, "VoiceLetter1");
        EXPECT_TRUE(scene.bar->IsLocked());
        EXPECT_EQ(Plays("Voice 1"), c.plays);

        // Asked for during the lock, this text must not replace the subtitle, yet must not be lost
        // either: it appears in the frame that ends the lock.
        scene.bar->DialogUpdate("Orlith - Mirror");
        AdvanceTo(collectedAt + c.lockSeconds - kFrame);
        EXPECT_TRUE(scene.bar->IsLocked());
        EXPECT_EQ(scene.barText->text, "VoiceLetter1");
        Tick();
        EXPECT_FALSE(scene.bar->IsLocked());
        EXPECT_EQ(scene.barText->text, "MirrorText") << "the hint asked for meanwhile comes after the lock";
    }
}

TEST_F(InGameEventHandlerTest, AVoiceOverDuringAnotherOnesLockWaitsForItAndDoesNotExtendIt) {
    Build();
    const double firstAt = engine::Time::time();
    Collect(scene, "LetterE");
    Advance(1);
    Collect(scene, "LetterS");
    EXPECT_EQ(Plays("Voice 2"), 1) << "the voice is heard at once";
    EXPECT_EQ(scene.barText->text, "VoiceLetter1");

    // The second voice-over came at 1 s; had it taken over or extended the lock, the bar would
    // still be held at 3 s.
    AdvanceTo(firstAt + 3 - kFrame);
    EXPECT_TRUE(scene.bar->IsLocked());
    Tick();
    EXPECT_FALSE(scene.bar->IsLocked()) << "the first lock ends on time and nothing extends it";
    EXPECT_EQ(scene.barText->text, handler().CinematicEventTextKey());
}

TEST_F(InGameEventHandlerTest, AnExhaustedVoiceListFallsBackToTheLetterMatches) {
    Build();
    // Leaves one ordered entry, which LetterE uses up; LetterP does not need the list, and LetterS
    // finds nothing left in it.
    handler()._otherLettersAudioClipsOrder.resize(1);

    Collect(scene, "LetterE");
    Advance(4);
    Collect(scene, "LetterP");
    EXPECT_EQ(handler().CinematicEventTextKey(), "VoiceLetter5");
    EXPECT_EQ(handler().CinematicAudioTrack(), scene.tracks[3]);
    EXPECT_EQ(scene.barText->text, "VoiceLetter5");
    EXPECT_EQ(Plays("Voice P"), 1);
    Advance(4);

    // Clears away Voice P and the phone ring that LetterP also starts, so that an event recorded
    // now must come from LetterS.
    audio->Clear();
    Collect(scene, "LetterS");
    EXPECT_EQ(audio->events().size(), 0u) << "no voice-over is left for the letter";
    EXPECT_EQ(handler().OtherLettersAudioClipsOrderIndex(), 1);
    EXPECT_EQ(handler().PathCompleted(), 3);
    EXPECT_EQ(handler().CinematicEventTextKey(), "VoiceLetter5") << "an unmatched letter leaves the key";
    EXPECT_EQ(handler().CinematicAudioTrack(), scene.tracks[3]) << "and the track";
}

// Each letter's subtitle key and cinematic track are its own, recorded when it is added: P and E2
// use their own voice-over, whenever they come, and a letter taken while a voice-over holds the bar
// does not inherit the previous letter's key.
TEST_F(InGameEventHandlerTest, EachLetterRecordsItsOwnKeyWhenItIsAdded) {
    struct Step {
        std::string letter;
        double after;  // seconds after the previous letter
        std::string key;
        int track;  // index in scene.tracks, -1 for none
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The track is the one in force after the step, not always the letter's own. The first ordered
    // voice brings none, so LetterE after LetterP leaves tracks[3] in place and LetterC after
    // LetterE2 leaves it null; the second ordered voice brings tracks[0] and the third tracks[1].
    const Case cases[] = {
        {"P first",
         {{"LetterP", 0, "VoiceLetter5", 3},
          {"LetterE", 4, "VoiceLetter1", 3},
          {"LetterS", 4, "VoiceLetter2", 0}}},
        {"E2 first",
         {{"LetterE2", 0, "VoiceLetter6", -1},
          {"LetterC", 4, "VoiceLetter1", -1},
          {"LetterP", 4, "VoiceLetter5", 3}}},
        {"during a lock",
         {{"LetterE", 0, "VoiceLetter1", -1},
          {"LetterS", 1, "VoiceLetter2", 0},
          {"LetterP", 0.5, "VoiceLetter5", 3},
          {"LetterA", 0.5, "VoiceLetter3", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Build();
        bool anyHeld = false;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.letter);
            Advance(step.after);
            // Read before the letter is collected, since collecting it can lock the bar itself.
            const bool held = scene.bar->IsLocked();
            anyHeld = anyHeld || held;
            Collect(scene, step.letter);
            EXPECT_EQ(handler().CinematicEventTextKey(), step.key);
            EXPECT_EQ(handler().CinematicAudioTrack(), step.track < 0 ? nullptr : scene.tracks[step.track]);
            if (!held) {
                EXPECT_EQ(scene.barText->text, step.key);
            }
        }
        // A subtitle held back by a lock comes once the lock ends: the last letter's own.
        if (anyHeld) {
            // In the row with a lock the letters come at 0, 1, 1.5 and 2 s, all inside the first
            // lock of 3 s, so the keys in between are never shown and VoiceLetter3 is the one that
            // appears.
            while (scene.bar->IsLocked()) {
                Tick();
            }
            EXPECT_EQ(scene.barText->text, c.steps.back().key);
        }
    }
}

// A cinematic screen shown a second time translates the subtitle key written for that showing.
TEST_F(InGameEventHandlerTest, EachShowingOfACinematicTranslatesItsOwnSubtitle) {
    Build();
    const std::string folder = engine::Application::streamingAssetsPath() + "/Localization";
    ASSERT_TRUE(engine::Files::CreateDirectory(folder));
    ASSERT_TRUE(engine::Files::WriteAllText(folder + "/en.csv",
                                            "\"VoiceLetter1\",\"The first words\"\n"
                                            "\"VoiceLetter2\",\"The second words\"\n"));
    // The file and the language are in place before the manager is created, so it can find them as
    // it starts.
    engine::PlayerPrefs::SetString(Tarvix::Lumora::Tools::Localisation::LocalizationManager::GAME_LANG, "en");
    engine::Entity::Create("Localization")
        .AddComponent<Tarvix::Lumora::Tools::Localisation::LocalizationManager>();
    scene.orlith.subtitle->entity().AddComponent<Tarvix::Lumora::Tools::Localisation::LocalizationID>();
    Tick();

    Collect(scene, "LetterE");
    handler().SetupCinematicEvent(scene.orlith.root);
    // Activating the screen translates the key at once, with no frame in between, so
    // SetupCinematicEvent has to write it first.
    scene.orlith.root->SetActive(true);
    EXPECT_EQ(scene.orlith.subtitle->text, "The first words");
    scene.orlith.root->SetActive(false);
    Advance(5);

    Collect(scene, "LetterS");
    // The second letter brings the same screen by itself after 1 s; its text must come from the
    // new key and not from the first showing.
    Advance(1 + kFrame);
    ASSERT_TRUE(Up(scene.orlith));
    EXPECT_EQ(handler().CinematicEventTextKey(), "VoiceLetter2");
    EXPECT_EQ(scene.orlith.subtitle->text, "The second words");
    // The folder is on disk and outlasts the runtime, so it is removed here together with the
    // language setting.
    std::filesystem::remove_all(folder);
    engine::PlayerPrefs::DeleteKey(Tarvix::Lumora::Tools::Localisation::LocalizationManager::GAME_LANG);
}

TEST_F(InGameEventHandlerTest, MissingAssetsAndScreensAreArgumentErrors) {
    Build();
    EXPECT_THROW(handler().PlayVoiceOverWithText(nullptr), std::invalid_argument);
    EXPECT_THROW(handler().SetupCinematicEvent(nullptr), std::invalid_argument);

    // With the screen gone, the event set off by the second letter fails after its 1 s wait, where
    // the test has no call to catch it from; it ends in one logged error and leaves the lock free.
    handler()._orlithCinematicScreen = nullptr;
    Collect(scene, "LetterE");
    Collect(scene, "LetterS");
    Advance(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the waiting event ends with the error";
    EXPECT_FALSE(scene.IsSet(Flag::EventPlaying));
}

TEST_F(InGameEventHandlerTest, TheSecondAndThirdLettersBringTheirCinematicsOnce) {
    struct Case {
        std::vector<std::string> order;
        // The cinematics' card times: the track of the latest voice-over, or the card's own 20 s when
        // no track was recorded.
        float orlithTime;
        float fireplaceTime;
    };
    // In the last row E2 has its own voice-over, so LetterA gets the first ordered one, which has
    // no track, and the card keeps its 20 s; LetterS then gets the second, with a track of 4 s. In
    // the other rows the second letter already reaches the 4 s track and the third letter the 6 s
    // one.
    const Case cases[] = {
        {{"LetterE", "LetterS", "LetterC", "LetterA"}, 4, 6},
        {{"LetterA", "LetterC", "LetterS", "LetterE"}, 4, 6},
        {{"LetterE2", "LetterA", "LetterS", "LetterC"}, 20, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order[0] + " " + c.order[1]);
        Restart();
        Build();

        Collect(scene, c.order[0]);
        Advance(10);
        EXPECT_FALSE(Up(scene.orlith));

        const double secondAt = engine::Time::time();
        Collect(scene, c.order[1]);
        AdvanceTo(secondAt + 1 - kFrame);
        EXPECT_FALSE(Up(scene.orlith));
        Tick();
        EXPECT_TRUE(Up(scene.orlith)) << "one second after the second letter";
        // The times are compared exactly, which works because steps of 1/64 s add up in a double
        // without rounding.
        EXPECT_EQ(scene.orlith.probe->enabledAt, secondAt + 1);
        EXPECT_EQ(scene.orlith.card->DisplayTime(), c.orlithTime);
        EXPECT_TRUE(scene.IsSet(Flag::EventPlaying));
        EXPECT_FALSE(scene.Recognising()) << "recognition is off during the cinematic";
        // Its card comes up the frame after the screen.
        Advance(kFrame + c.orlithTime);
        EXPECT_FALSE(Up(scene.orlith)) << "closed once its card was played";
        EXPECT_FALSE(scene.IsSet(Flag::EventPlaying));
        EXPECT_TRUE(scene.Recognising());

        const double thirdAt = engine::Time::time();
        Collect(scene, c.order[2]);
        AdvanceTo(thirdAt + 2);
        EXPECT_TRUE(Up(scene.fireplace));
        EXPECT_EQ(scene.fireplace.probe->enabledAt, thirdAt + 2);
        EXPECT_EQ(scene.fireplace.card->DisplayTime(), c.fireplaceTime);
        Advance(kFrame + c.fireplaceTime);
        EXPECT_FALSE(Up(scene.fireplace));

        Collect(scene, c.order[3]);
        // The fourth letter and the events after it give the handler more to check, yet neither
        // screen may come up again.
        Advance(30);
        EXPECT_EQ(scene.orlith.probe->enables, 1);
        EXPECT_EQ(scene.fireplace.probe->enables, 1);
    }
}

TEST_F(InGameEventHandlerTest, TheFourLettersBringTheMainCinematicAndThenTheBrokenMirror) {
    const std::vector<std::vector<std::string>> orders = {
        {"LetterE", "LetterS", "LetterC", "LetterA"},
        {"LetterC", "LetterA", "LetterE", "LetterS"},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order[0]);
        Restart();
        Build();
        for (std::size_t i = 0; i < 3; ++i) {
            Collect(scene, order[i]);
            EXPECT_FALSE(scene.IsSet(Flag::First4PathsCompleted));
            // Twelve seconds cover the longest event here: after the third letter, 2 s of delay,
            // one frame and a 6 s card. A screen still open would hold the lock and shift the
            // times below.
            Advance(12);
        }
        ASSERT_FALSE(Up(scene.orlith));
        ASSERT_FALSE(Up(scene.fireplace));

        const double lastAt = engine::Time::time();
        Collect(scene, order[3]);
        EXPECT_TRUE(scene.IsSet(Flag::First4PathsCompleted));
        EXPECT_EQ(handler().CinematicEventTextKey(), "VoiceLetter4");
        log.Clear();
        AdvanceTo(lastAt + 3);
        ASSERT_TRUE(Up(scene.elizabeth));
        EXPECT_EQ(scene.elizabeth.subtitle->text, "VoiceLetter4");
        EXPECT_EQ(scene.elizabeth.card->DisplayTime(), 8) << "as long as the track of the latest voice-over";
        // The stamp is still 23:59:01 although some 39 s of game time have passed (three waits of
        // 12 s and 3 s of delay): the test clock does not follow the frames.
        EXPECT_TRUE(log.Contains(LogLevel::Info, kStamp + " - Setting display time to 8"));
        EXPECT_FALSE(scene.Recognising());

        // The card comes up with the player's first run, the frame after the screen, for 8 s.
        AdvanceTo(lastAt + 3 + 8);
        EXPECT_TRUE(Up(scene.elizabeth));
        EXPECT_FALSE(scene.Recognising());
        Tick();
        const double endedAt = engine::Time::time();
        EXPECT_FALSE(Up(scene.elizabeth));
        EXPECT_TRUE(scene.IsSet(Flag::ElizabethCinematicShown));
        EXPECT_FALSE(scene.IsSet(Flag::EventPlaying));
        EXPECT_TRUE(scene.Recognising());
        // The cinematic closed by itself, and that does not clear the handler's current screen;
        // HideScreen does, as the end of this test shows.
        EXPECT_EQ(handler().CurrentScreen(), scene.elizabeth.root);

        AdvanceTo(endedAt + 5 - kFrame);
        EXPECT_FALSE(Up(scene.mirror));
        Tick();
        EXPECT_TRUE(Up(scene.mirror)) << "five seconds after the main cinematic";
        EXPECT_TRUE(scene.IsSet(Flag::EventPlaying));
        EXPECT_EQ(Plays("Mirror Crack"), 1);
        EXPECT_EQ(handler().CurrentScreen(), scene.mirror.root);

        handler().HideScreen();
        EXPECT_FALSE(Up(scene.mirror));
        EXPECT_FALSE(scene.IsSet(Flag::EventPlaying));
        EXPECT_EQ(handler().CurrentScreen(), nullptr);
    }
}

TEST_F(InGameEventHandlerTest, OneCheckStartsOnlyTheFirstRuleThatHolds) {
    Build();
    // Both the main cinematic (priority 3) and the clock (priority 6) are due.
    scene.flags->flagsDictionary[Flag::First4PathsCompleted] = true;
    // The flags are written straight into the dictionary, since SetFlag would let the handler
    // react to each one before both rules are due. For the same reason isMirrorCompleted, which
    // the handler sets when it hears of MirrorEventDone, has to be set by hand.
    scene.flags->flagsDictionary[Flag::MirrorEventDone] = true;
    handler().isMirrorCompleted = true;
    const double checkedAt = engine::Time::time();
    handler().CheckForInGameEvent();
    EXPECT_FALSE(scene.audio->clockChime->activeSelf()) << "the clock waits for a later check";

    AdvanceTo(checkedAt + 3 - kFrame);
    EXPECT_FALSE(scene.audio->clockChime->activeSelf());
    Tick();
    EXPECT_TRUE(Up(scene.elizabeth));
    // Raising EventPlaying for the cinematic is itself a flag change, so the handler checks again
    // and the clock rule gets its turn: its chime starts now, while its screen has to wait for the
    // lock.
    EXPECT_TRUE(scene.audio->clockChime->activeSelf()) << "the check that ran when the screen took the lock";

    // No letter recorded a track: the cinematic's card keeps its own 20 s.
    Advance(kFrame + 20);
    EXPECT_FALSE(Up(scene.elizabeth));
    EXPECT_FALSE(Up(scene.clock));
    // The closing cinematic frees the lock; the clock event notices one frame later and then
    // counts its 5 s.
    Advance(kFrame + 5);
    EXPECT_TRUE(Up(scene.clock)) << "the clock's screen came once the cinematic had ended";
}

TEST_F(InGameEventHandlerTest, AnEventTriggeredWhileAScreenIsUpWaitsForTheLockBeforeItsDelay) {
    Build();
    handler().ShowScreen(scene.phone.root);
    ASSERT_TRUE(scene.IsSet(Flag::EventPlaying));

    scene.flags->SetFlag(Flag::MirrorEventDone, true);
    EXPECT_TRUE(handler().isMirrorCompleted);
    EXPECT_TRUE(scene.audio->clockChime->activeSelf()) << "the chime starts when the event is triggered";
    // Longer than the clock's 5 s delay, so a delay counted from the trigger instead of the
    // release would show up here.
    Advance(20);
    EXPECT_FALSE(Up(scene.clock));

    const double releasedAt = engine::Time::time();
    handler().HideScreen();
    EXPECT_FALSE(Up(scene.phone));
    // The waiting event sees the release in the next frame, then waits its five seconds.
    AdvanceTo(releasedAt + kFrame + 5 - kFrame);
    EXPECT_FALSE(Up(scene.clock));
    Tick();
    EXPECT_TRUE(Up(scene.clock));
    EXPECT_EQ(Plays("Clock Strike"), 1);
}

TEST_F(InGameEventHandlerTest, EventsQueuedBehindAScreenComeOneAtATime) {
    Build();
    handler().ShowScreen(scene.phone.root);
    scene.flags->SetFlag(Flag::ElizabethCinematicShown, true);
    scene.flags->SetFlag(Flag::MirrorEventDone, true);
    Advance(2);
    const double releasedAt = engine::Time::time();
    handler().HideScreen();

    AdvanceTo(releasedAt + kFrame + 5);
    EXPECT_TRUE(Up(scene.mirror));
    // Both events were waiting for the same release. If each simply counted 5 s from it, both
    // screens would be up now.
    EXPECT_FALSE(Up(scene.clock)) << "the clock waits for the mirror's screen";
    Advance(30);
    EXPECT_FALSE(Up(scene.clock));

    const double mirrorClosedAt = engine::Time::time();
    handler().HideScreen();
    // The clock's delay counts from the mirror's close and not from the phone's, so it again takes
    // one frame plus 5 s.
    AdvanceTo(mirrorClosedAt + kFrame + 5);
    EXPECT_TRUE(Up(scene.clock));
    EXPECT_FALSE(Up(scene.mirror));
    EXPECT_EQ(scene.clock.probe->enables, 1);
    EXPECT_EQ(scene.mirror.probe->enables, 1);
}

TEST_F(InGameEventHandlerTest, ThePhoneRingsAtOnceAndItsScreenComesOnce) {
    Build();
    const double collectedAt = engine::Time::time();
    Collect(scene, "LetterP");
    EXPECT_TRUE(scene.audio->phoneRinging->activeSelf()) << "the ringing starts when the event is triggered";
    Advance(1);
    // A flag change during the delay must neither restart the 5 s nor make the phone ring again;
    // the two changes after the screen has closed must not bring it back.
    scene.flags->SetFlag(Flag::Drawer1Open, true);
    AdvanceTo(collectedAt + 5 - kFrame);
    EXPECT_FALSE(Up(scene.phone));
    Tick();
    EXPECT_TRUE(Up(scene.phone));
    handler().HideScreen();
    scene.flags->SetFlag(Flag::Drawer2Open, true);
    scene.flags->SetFlag(Flag::PhoneAnswered, true);
    Advance(20);
    EXPECT_EQ(scene.phone.probe->enables, 1);
    EXPECT_EQ(Plays("Phone Ring"), 1);
}

TEST_F(InGameEventHandlerTest, TheFirstHandlerIsTheOnlyOne) {
    Build();
    auto& second = engine::Entity::Create("Second Events");
    second.AddComponent<AudioPlayer>();
    second.AddComponent<InGameEventHandler>();
    // The second component is gone after this frame. Had it stayed subscribed, the count of added
    // lines below would be 2 for a single letter.
    Tick();
    EXPECT_EQ(InGameEventHandler::Instance(), scene.handler);
    EXPECT_EQ(second.GetComponent<InGameEventHandler>(), nullptr);
    EXPECT_TRUE(second.GetComponent<AudioPlayer>() != nullptr) << "only the component goes";

    log.Clear();
    Collect(scene, "LetterE");
    int added = 0;
    for (const std::string& line : log.Texts(LogLevel::Info)) {
        added += line == kTag + "LetterE added " ? 1 : 0;
    }
    EXPECT_EQ(added, 1);
    EXPECT_EQ(handler().PathCompleted(), 1);
}

TEST_F(InGameEventHandlerTest, AHandlerThatWakesBeforeTheSingletonsStillFollowsThem) {
    InGameEventHandler* handler = nullptr;
    // The handler is created ahead of the scene, so the singletons it follows are not there yet
    // when it wakes; it has to pick them up afterwards.
    Construct([&] {
        handler = &engine::Entity::Create("In Game Events").AddComponent<InGameEventHandler>();
        handler->_brokenMirroScreen = BuildScareScreen("Broken Mirror Screen").root;
        // The scene's own handler comes second and removes itself.
        scene = BuildGameScene();
    });
    Tick();
    Tick();
    ASSERT_EQ(InGameEventHandler::Instance(), handler);
    // The log was not cleared here, so this covers the start-up as well: a handler that gave up on
    // a singleton would have warned.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    scene.flags->SetFlag(Flag::ElizabethCinematicShown, true);
    // The lock is free, so the delay counts from the flag change itself and 5 s is enough without
    // an extra frame.
    Advance(5);
    EXPECT_TRUE(handler->_brokenMirroScreen->activeSelf());
}

TEST_F(InGameEventHandlerTest, AHandlerWithoutItsSingletonsSaysSo) {
    engine::Entity::Create("In Game Events").AddComponent<InGameEventHandler>();
    Tick();
    // The warnings are compared as one list, so their order counts and a further warning would
    // fail the test. A missing singleton does not stop the handler from looking for the next one.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{kTag + "No flags manager: flag changes are not followed.",
                                        kTag + "No dialog bar: letter texts are not followed.",
                                        kTag + "No inventory: letters received are not followed."}));
}

}  // namespace
