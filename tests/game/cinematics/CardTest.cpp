/*
 * Checks when image and video cards report the end of their playback, what they log, and how an
 * added audio track or a matched clip length changes their timing. The fixture builds a card
 * inactive, watches its PlaybackEnded event and clears the log, and each test then enables the
 * card and advances game time. Image cards end after their display time, while video cards end
 * after a computed delay or at the end of the film, depending on their end offset. The derived
 * fixtures reuse this for cards whose film is fitted to a track and for components that set an
 * image card's display time.
 */
#include "game/cinematics/Card.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioOutput.h"
#include "game/audio/AudioObject.h"
#include "game/cinematics/ImageCard.h"
#include "game/cinematics/MatchImageCardDurationToLocalizedAudioClipDuration.h"
#include "game/cinematics/VideoCard.h"
#include "game/cinematics/VideoCardWithAdditionalAudioTrack.h"
#include "tests/game/cinematics/CinematicsRig.h"

namespace {

using engine::LogLevel;
using namespace cinematics_testing;

constexpr engine::DateTime kClock{2026, 3, 14, 9, 26, 53, 0};
// This is kClock written as month/day/year, so both constants must change together.
const std::string kStamp = "[03/14/2026 09:26:53]";

class CardTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The log stamps come from this clock, which stands still while Advance moves game time.
        // An end logged 10 s after the start therefore still carries kStamp.
        engine::Services::testClock()->setNow(kClock);
        Tick();
    }

    ImageCard& MakeImageCard(float displayTime) {
        ImageCard* card = nullptr;
        Construct([&] {
            auto& root = engine::Entity::Create("Cinematic");
            card = AddImageCard(root, "Card", displayTime, &CardAnimations()).card;
        });
        recorder.Watch(card->PlaybackEnded);
        // Whatever construction logged is dropped, so tests can compare the complete list of
        // messages.
        log.Clear();
        return *card;
    }

    // The tests fill this by position, as in {12, 2, 2} for length, speed and offset, so the order
    // of the fields matters. withClip has no effect unless withPlayer is set.
    struct VideoSetup {
        double clipLength = 12;
        float speed = 1;
        double endOffset = 0;
        bool withPlayer = true;
        bool withClip = true;
    };

    VideoCard& MakeVideoCard(const VideoSetup& setup) {
        VideoCard* card = nullptr;
        Construct([&] {
            auto& entity = engine::Entity::Create("Video Card");
            if (setup.withPlayer) {
                // The player is added before the card, so it is already there when the card is
                // created beside it.
                auto& player = entity.AddComponent<engine::VideoPlayer>();
                if (setup.withClip) {
                    player.clip = &engine::Assets::Create<engine::VideoClip>("Film", setup.clipLength);
                }
            }
            card = &entity.AddComponent<VideoCard>();
            card->_playbackSpeed = setup.speed;
            card->_endOffset = setup.endOffset;
        });
        recorder.Watch(card->PlaybackEnded);
        log.Clear();
        return *card;
    }

    // Each card's ends, and the game time of the last.
    engine::testing::EventWatcher<> recorder;
};

TEST_F(CardTest, ACardHidesItselfAsSoonAsItExistsAndKnowsItsTriggers) {
    ImageCard& card = MakeImageCard(10);
    EXPECT_FALSE(card.entity().activeSelf());
    EXPECT_NE(card.GetAnimator(), nullptr);
    EXPECT_EQ(card.AnimatorShowTriggerId(), engine::Animator::StringToHash("Show"));
    EXPECT_EQ(card.AnimatorHideTriggerId(), engine::Animator::StringToHash("Hide"));

    card.Enable();
    EXPECT_TRUE(card.entity().activeSelf());
    card.Disable();
    EXPECT_FALSE(card.entity().activeSelf());
}

TEST_F(CardTest, PlaybackEndLogsTheLocalTimeThenTellsItsListeners) {
    ImageCard& card = MakeImageCard(10);
    std::vector<std::string> seen;
    // The log is copied at the moment the event arrives. Reading it after the call could not show
    // that the message is written before the listeners run.
    card.PlaybackEnded.Add([&] { seen = log.Texts(LogLevel::Info); });

    card.OnPlaybackEnded();

    EXPECT_EQ(seen, std::vector<std::string>{kStamp + " - End."});
    EXPECT_EQ(recorder.count(), 1);
}

TEST_F(CardTest, DisplayAnimationEndReachesListenersThroughTheAnimationEvent) {
    ImageCard& card = MakeImageCard(10);
    int ended = 0;
    card.DisplayAnimationEnded.Add([&] { ++ended; });
    card.Enable();
    card.Display();
    // The next frame enters the show animation; 16 more frames of 1/64 s reach its end.
    Frames(16);
    EXPECT_EQ(ended, 0) << "the show animation is still running";
    Tick();
    EXPECT_EQ(ended, 1) << "it has just reached its end event";
    card.Hide();
    // The hide animation is as long as the show animation, 0.25 s or 16 frames, and raises the
    // same event, which brings the count to two.
    Frames(16);
    EXPECT_EQ(ended, 1);
    Tick();
    EXPECT_EQ(ended, 2);
}

TEST_F(CardTest, AnImageCardEndsItsDisplayTimeAfterItIsEnabled) {
    struct Case {
        float configured;  // negative: the default
        float displayTime;
    };
    for (const Case& c : {Case{-1, 10}, Case{2.5f, 2.5f}, Case{0.25f, 0.25f}}) {
        SCOPED_TRACE(c.displayTime);
        recorder.Clear();
        ImageCard& card = MakeImageCard(c.configured);
        EXPECT_EQ(card.DisplayTime(), c.displayTime);
        const double enabledAt = engine::Time::time();
        card.Enable();
        EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{kStamp + " - Start"});

        // Stopping one frame short and then taking a single step pins the end to an exact frame,
        // not merely to some time before it.
        Advance(c.displayTime - kFrame);
        EXPECT_EQ(recorder.count(), 0);
        Tick();
        EXPECT_EQ(recorder.count(), 1);
        EXPECT_EQ(recorder.lastAt(), enabledAt + c.displayTime);
        EXPECT_TRUE(log.Contains(LogLevel::Info, kStamp + " - End."));
        // MakeImageCard places the card below a root entity, so the parent is destroyed to leave
        // nothing for the next case.
        engine::Destroy(card.entity().parent());
        Tick();
    }
}

TEST_F(CardTest, ANewDisplayTimeWaitsForTheNextEnable) {
    ImageCard& card = MakeImageCard(4);
    const double firstEnable = engine::Time::time();
    card.Enable();
    // The end was fixed at 4 s when the card was enabled. The new time is readable at once but
    // moves only the end set by the next Enable.
    card.SetDisplayTime(1);
    EXPECT_EQ(card.DisplayTime(), 1);

    Advance(2);
    EXPECT_EQ(recorder.count(), 0) << "the pending end keeps the old time";
    Advance(2);
    EXPECT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.lastAt(), firstEnable + 4);

    card.Disable();
    const double secondEnable = engine::Time::time();
    card.Enable();
    Advance(1);
    EXPECT_EQ(recorder.count(), 2);
    EXPECT_EQ(recorder.lastAt(), secondEnable + 1);
}

// Disable does not call off an image card's end: the card is disabled after 1 s and still reports
// at 2 s. Video cards behave differently.
TEST_F(CardTest, ADisabledImageCardStillEndsOnTime) {
    ImageCard& card = MakeImageCard(2);
    const double enabledAt = engine::Time::time();
    card.Enable();
    Advance(1);
    card.Disable();
    Advance(1);
    EXPECT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.lastAt(), enabledAt + 2);
}

TEST_F(CardTest, AVideoCardWithAnEndOffsetEndsAfterTheRemainingClipAtItsSpeed) {
    struct Case {
        double clipLength;
        float speed;
        double endOffset;
        double endsAfter;
    };
    // The delay is (clipLength - endOffset) / speed: (12 - 2) / 2 = 5, (12 - 4) / 1 = 8 and (6 -
    // 1) / 0.5 = 10. Dividing before subtracting would give 4 in the first case.
    for (const Case& c : {Case{12, 2, 2, 5}, Case{12, 1, 4, 8}, Case{6, 0.5f, 1, 10}}) {
        SCOPED_TRACE(c.endsAfter);
        recorder.Clear();
        VideoCard& card = MakeVideoCard({c.clipLength, c.speed, c.endOffset});
        EXPECT_EQ(Must(card.Player()).playbackSpeed, c.speed);
        EXPECT_EQ(card.VideoLength(), c.clipLength);
        EXPECT_EQ(card.EndOffset(), c.endOffset);
        const double enabledAt = engine::Time::time();
        card.Enable();

        Advance(c.endsAfter - kFrame);
        EXPECT_EQ(recorder.count(), 0);
        Tick();
        EXPECT_EQ(recorder.count(), 1);
        // With an offset the time counts from Enable, so the frame spent preparing the player does
        // not delay the end.
        EXPECT_EQ(recorder.lastAt(), enabledAt + c.endsAfter);
        EXPECT_TRUE(Must(card.Player()).isPlaying()) << "the card's end does not stop the film";
        engine::Destroy(card.entity());
        Tick();
    }
}

TEST_F(CardTest, AVideoCardWithoutOffsetEndsWhenTheFilmReachesItsEnd) {
    // With an offset of 0 the end comes from the film itself. Its 1 s starts when preparation
    // completes, one frame after Enable, so the card ends at enabledAt + 1/64 + 1.
    VideoCard& card = MakeVideoCard({1, 1, 0});
    const double enabledAt = engine::Time::time();
    card.Enable();
    Tick();
    EXPECT_TRUE(Must(card.Player()).isPlaying()) << "preparation has completed and started playback";
    const double preparedAt = engine::Time::time();
    EXPECT_EQ(preparedAt, enabledAt + kFrame);

    Advance(1 - kFrame);
    EXPECT_EQ(recorder.count(), 0);
    Tick();
    EXPECT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.lastAt(), preparedAt + 1);
}

// Without a clip there is no length to compute a delay from and no film that could reach its end,
// so even the case with an offset stays silent. 30 s is far beyond the 12 s in the setups.
TEST_F(CardTest, AVideoCardThatCannotPlayNeverEnds) {
    struct Case {
        const char* what;
        VideoSetup setup;
    };
    for (const Case& c :
         {Case{"no player", {12, 1, 0, false, false}}, Case{"no clip", {12, 1, 0, true, false}},
          Case{"no clip, offset", {12, 1, 2, true, false}}}) {
        SCOPED_TRACE(c.what);
        recorder.Clear();
        VideoCard& card = MakeVideoCard(c.setup);
        card.Enable();
        Advance(30);
        EXPECT_EQ(recorder.count(), 0);
        card.Disable();
        engine::Destroy(card.entity());
        Tick();
    }
}

TEST_F(CardTest, DisablingAVideoCardCallsOffItsEnd) {
    struct Case {
        double endOffset;
    };
    // Both ways of ending are covered: offset 2 would end the card after (4 - 2) / 1 = 2 s, offset
    // 0 at the end of the 4 s film. Disabling at 1 s comes before either.
    for (const Case& c : {Case{2}, Case{0}}) {
        SCOPED_TRACE(c.endOffset);
        recorder.Clear();
        VideoCard& card = MakeVideoCard({4, 1, c.endOffset});
        card.Enable();
        Advance(1);
        card.Disable();
        // Both player events must be released, or a late preparation or film end could still reach
        // a disabled card.
        EXPECT_FALSE(Must(card.Player()).prepareCompleted.HasListeners());
        EXPECT_FALSE(Must(card.Player()).loopPointReached.HasListeners());
        Advance(10);
        EXPECT_EQ(recorder.count(), 0);
        engine::Destroy(card.entity());
        Tick();
    }
}

class AudioTrackCardTest : public CardTest {
  protected:
    // Also filled by position: {20, 0, 10, 3, false} means a 20 s film, no offset, a 10 s track, a
    // configured speed of 3 and the minimum respected.
    struct TrackSetup {
        double videoLength = 20;
        double endOffset = 0;
        float audioLength = 10;
        float configuredSpeed = 1;
        bool ignoreMinimum = true;
        bool match = true;
        bool withAudioClip = true;
        bool loopAudio = false;
    };

    VideoCardWithAdditionalAudioTrack& Make(const TrackSetup& setup) {
        VideoCardWithAdditionalAudioTrack* card = nullptr;
        Construct([&] {
            auto& speaker = engine::Entity::Create("Speaker");
            auto& source = speaker.AddComponent<engine::AudioSource>();
            // The source must not start by itself, so that a recorded play can be put down to the
            // card.
            source.playOnAwake = false;
            // The source starts with the opposite of the wanted loop mode, so finding the right
            // mode later proves that the card has set it.
            source.loop = !setup.loopAudio;
            auto& track = engine::Assets::Create<Tarvix::Lumora::Audio::SimpleAudio>("Track");
            if (setup.withAudioClip) {
                track.clip = &engine::Assets::Create<engine::AudioClip>("Narration", setup.audioLength);
            }
            auto& entity = engine::Entity::Create("Video Card");
            entity.AddComponent<engine::VideoPlayer>().clip =
                &engine::Assets::Create<engine::VideoClip>("Film", setup.videoLength);
            card = &entity.AddComponent<VideoCardWithAdditionalAudioTrack>();
            card->_playbackSpeed = setup.configuredSpeed;
            card->_endOffset = setup.endOffset;
            card->_clip = &track;
            card->_audioSource = &source;
            card->_loopAudio = setup.loopAudio;
            card->_matchVideoAndAudioLength = setup.match;
            card->_ignoreVideoMinimunPlaybackSpeed = setup.ignoreMinimum;
        });
        recorder.Watch(card->PlaybackEnded);
        log.Clear();
        return *card;
    }
};

TEST_F(AudioTrackCardTest, TheFittedSpeedMakesTheFilmAsLongAsTheTrack) {
    struct Case {
        const char* what;
        TrackSetup setup;
        double expected;
    };
    // The fitted speed is (film - offset) / track: 20 / 10 = 2, and with an offset (12 - 2) / 4 =
    // 2.5. When the minimum is respected, the configured speed is a lower bound, so 2 becomes 3
    // but stays 2 over a configured 1. When it is ignored, the result may fall below it, as with
    // 20 / 40 = 0.5.
    const Case cases[] = {
        {"20 s film, 10 s track", {20, 0, 10, 1, true}, 2},
        {"bounded by a configured 3", {20, 0, 10, 3, false}, 3},
        {"above a configured 1", {20, 0, 10, 1, false}, 2},
        {"slower than configured, no bound", {20, 0, 40, 3, true}, 0.5},
        {"end offset", {12, 2, 4, 1, true}, 2.5},
        {"no audio clip keeps the speed", {20, 0, 10, 1.5f, true, true, false}, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrackSetup setup = c.setup;
        // Matching is switched off so that creation leaves the configured speed alone. Otherwise
        // the check below could not tell whether AdjustVideoSpeed changes the card or only returns
        // a value.
        setup.match = false;
        VideoCardWithAdditionalAudioTrack& card = Make(setup);
        EXPECT_DOUBLE_EQ(card.AdjustVideoSpeed(), c.expected);
        EXPECT_EQ(card.PlaybackSpeed(), c.setup.configuredSpeed) << "asking does not change the card";
        engine::Destroy(card.entity());
        Tick();
    }
}

TEST_F(AudioTrackCardTest, CreationFitsTheSpeedAndEnablingGivesItToThePlayer) {
    struct Case {
        bool match;
        float speedAfterCreation;
    };
    // The default setup gives 20 / 10 = 2 when matched. The card holds that value from creation
    // on, but its player keeps 1 until Enable hands it over.
    for (const Case& c : {Case{true, 2}, Case{false, 1}}) {
        SCOPED_TRACE(c.match);
        TrackSetup setup;
        setup.match = c.match;
        VideoCardWithAdditionalAudioTrack& card = Make(setup);
        EXPECT_EQ(card.PlaybackSpeed(), c.speedAfterCreation);
        EXPECT_EQ(Must(card.Player()).playbackSpeed, 1) << "the player got the configured speed at creation";
        card.Enable();
        EXPECT_EQ(Must(card.Player()).playbackSpeed, c.speedAfterCreation);
        engine::Destroy(card.entity());
        Tick();
    }
}

TEST_F(AudioTrackCardTest, TheTrackPlaysWhenTheCardComesUpAndAFittedCardEndsWithIt) {
    // The recorder is in place before the card is made, so a play at creation would be caught by
    // the zero count below.
    auto& audio = engine::RecordingAudioOutput::Install();
    TrackSetup setup;
    setup.videoLength = 12;
    setup.endOffset = 2;
    setup.audioLength = 4;
    setup.loopAudio = true;
    VideoCardWithAdditionalAudioTrack& card = Make(setup);
    EXPECT_TRUE(Must(card._audioSource).loop) << "the source's loop mode is set at creation";
    EXPECT_EQ(audio.Count("play", "Narration"), 0);

    const double enabledAt = engine::Time::time();
    card.Enable();
    EXPECT_EQ(audio.Count("play", "Narration"), 1);
    // The fitted speed is (12 - 2) / 4 = 2.5, which plays the remaining 10 s of film in 4 s, just
    // the length of the track.
    Advance(4);
    EXPECT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.lastAt(), enabledAt + 4);
}

class MatchDurationTest : public CardTest {};

TEST_F(MatchDurationTest, SetsTheDisplayTimeOfTheImageCardBesideIt) {
    struct Case {
        const char* what;
        bool matchFirst;
        float time;
        std::string shown;
    };
    // Both component orders are tried, because the card must be found whichever of the two was
    // added first.
    const Case cases[] = {
        {"added after the card, not awake yet", false, 7.5f, "7.5"},
        {"added before the card", true, 12, "12"},
        {"a short clip", false, 0.1f, "0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageCard* card = nullptr;
        MatchImageCardDurationToLocalizedAudioClipDuration* match = nullptr;
        Construct([&] {
            auto& entity = engine::Entity::Create("Card");
            if (c.matchFirst) {
                match = &entity.AddComponent<MatchImageCardDurationToLocalizedAudioClipDuration>();
            }
            card = &entity.AddComponent<ImageCard>();
            if (!c.matchFirst) {
                match = &entity.AddComponent<MatchImageCardDurationToLocalizedAudioClipDuration>();
            }
        });
        // Messages from construction are removed, since the log is compared as a whole and must
        // hold just the one line. The times there carry no padding zeros: 12 is written as "12",
        // not "12.0".
        log.Clear();

        match->SetDisplayTime(c.time);

        EXPECT_EQ(card->DisplayTime(), c.time);
        EXPECT_EQ(match->GetImageCard(), card);
        EXPECT_EQ(log.Texts(LogLevel::Info),
                  std::vector<std::string>{kStamp + " - Setting display time to " + c.shown});
        engine::Destroy(card->entity());
        Tick();
    }
}

// A missing card is tolerated: the call logs one warning and no error, and it returns normally.
TEST_F(MatchDurationTest, WithoutAnImageCardOnlyWarns) {
    auto& match =
        engine::Entity::Create("Lonely").AddComponent<MatchImageCardDurationToLocalizedAudioClipDuration>();
    log.Clear();
    match.SetDisplayTime(3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
