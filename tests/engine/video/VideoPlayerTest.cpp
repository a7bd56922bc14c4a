/*
 * Drives a VideoPlayer frame by frame and compares its callbacks with a journal that stamps each
 * entry with the frame number, as in "prepared@2". A test frame lasts 1/64 s, so the one-second
 * clip takes 64 frames at normal speed. Times are whole multiples of powers of two, which is why
 * they can be compared exactly. Preparing, starting and ending all surface during a Tick, not
 * inside the call that asks for them.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include "engine/testing.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

class VideoPlayerTest : public testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        clip = &Assets::Create<VideoClip>("Intro", 1.0);
        player = &Entity::Create("Screen").AddComponent<VideoPlayer>();
        player->clip = clip;
        player->prepareCompleted.Add([this](VideoPlayer& p) { Note("prepared", p); });
        player->started.Add([this](VideoPlayer& p) { Note("started", p); });
        player->loopPointReached.Add([this](VideoPlayer& p) { Note("end", p); });
    }

    // Also checks that the callback was handed the player that raised it.
    void Note(const std::string& what, VideoPlayer& p) {
        EXPECT_EQ(&p, player);
        events.Note(what);
    }

    // Prepares outside play and returns once prepared.
    void PrepareNow() {
        player->Prepare();
        Tick();
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(player->isPrepared());
        // Drops the "prepared" entry, so the callers' expected lists begin with "started".
        events.clear();
    }

    VideoClip* clip = nullptr;
    VideoPlayer* player = nullptr;
    testing::Journal events;
};

TEST_F(VideoPlayerTest, PreparationCompletesInALaterFrameNotInsidePrepare) {
    Tick();
    player->Prepare();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_TRUE(events.empty());
    Tick();
    EXPECT_TRUE(player->isPrepared());
    EXPECT_EQ(events, (Strings{"prepared@2"}));
    // Preparing again only tells the listeners again, a frame later.
    player->Prepare();
    EXPECT_EQ(events.size(), 1u);
    // Two frames pass but one entry is added, so the repeated notice is given once.
    Frames(2);
    EXPECT_EQ(events, (Strings{"prepared@2", "prepared@3"}));
}

TEST_F(VideoPlayerTest, PlayingAnUnpreparedPlayerPreparesItThenStarts) {
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(player->isPrepared());
    Tick();
    EXPECT_EQ(events, (Strings{"prepared@1", "started@1"}));
    EXPECT_EQ(player->time, 0.0);
    // The frame that prepared and started the player left the time at 0, so the 64 steps fill
    // frames 2 to 65.
    Frames(64);
    EXPECT_EQ(events, (Strings{"prepared@1", "started@1", "end@65"}));
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerTest, TheEndComesExactlyWhenTheTimeReachesTheLengthAtAnySpeed) {
    struct Case {
        float speed;
        int framesToEnd;
    };
    for (const Case c : {Case{1, 64}, Case{2, 32}, Case{0.5f, 128}, Case{4, 16}}) {
        // Stop makes the player unprepared again, so every speed goes through the same preparation
        // and starts at time 0.
        player->Stop();
        PrepareNow();
        player->playbackSpeed = c.speed;
        const long long first = Time::frameCount() + 1;
        player->Play();
        Frames(c.framesToEnd - 1);
        EXPECT_TRUE(player->isPlaying()) << "speed " << c.speed;
        // A prepared player already advances in the frame that reports "started". At speed 2, 31
        // frames give 62/64; the 32nd reaches the end.
        EXPECT_EQ(player->time, (c.framesToEnd - 1) * c.speed / 64.0) << "speed " << c.speed;
        // One frame to reach the end and one more, which must not report it again.
        Frames(2);
        const std::string end = "end@" + std::to_string(first + c.framesToEnd - 1);
        EXPECT_EQ(events, (Strings{"started@" + std::to_string(first), end})) << "speed " << c.speed;
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->time, 0.0);
    }
}

TEST_F(VideoPlayerTest, ALoopingPlayerWrapsAndReportsEveryLoop) {
    PrepareNow();
    player->isLooping = true;
    player->playbackSpeed = 2;
    player->Play();
    // At speed 2 a loop takes 32 frames, so three loops from frame 2 end at 33, 65 and 97. The 8
    // frames left over advance 16/64.
    Frames(32 * 3 + 8);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->time, 16.0 / 64);
    EXPECT_EQ(events, (Strings{"started@2", "end@33", "end@65", "end@97"}));
}

TEST_F(VideoPlayerTest, PauseHoldsStopRewindsAndDisablingStops) {
    PrepareNow();
    player->Play();
    Frames(16);
    player->Pause();
    EXPECT_TRUE(player->isPaused());
    EXPECT_FALSE(player->isPlaying());
    Frames(16);
    EXPECT_EQ(player->time, 0.25);
    player->Play();
    Frames(16);
    EXPECT_EQ(player->time, 0.5);
    player->Stop();
    EXPECT_EQ(player->time, 0.0);
    EXPECT_FALSE(player->isPrepared());
    player->Play();
    Tick();
    player->SetEnabled(false);
    EXPECT_FALSE(player->isPlaying());
    // More than the 64 frames a full run needs: had disabling only hidden the player, an "end"
    // would appear. Pausing and stopping add no entry, while resuming reports "started" again, at
    // frame 34.
    Frames(70);
    EXPECT_EQ(events, (Strings{"started@2", "started@34", "prepared@50", "started@50"}));
    EXPECT_EQ(player->time, 0.0);
}

TEST_F(VideoPlayerTest, AListenerThatThrowsIsLoggedAndTheOthersStillRun) {
    player->prepareCompleted.Add([](VideoPlayer&) { throw std::runtime_error("broken screen"); });
    int after = 0;
    // Added after the listener that throws, so it is reached only if the exception is caught per
    // listener.
    player->prepareCompleted.Add([&after](VideoPlayer&) { ++after; });
    player->Prepare();
    Tick();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
