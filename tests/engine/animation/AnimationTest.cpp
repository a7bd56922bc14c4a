/*
 * Checks how an Animation component plays clips: how time advances, when play ends, which events
 * fire and where curves put a child. The expected numbers rest on a fixed step of 1/64 second per
 * frame, so times are exact binary fractions and can be compared with EXPECT_EQ. Receivers write
 * into the shared journal with the frame number, and Take reads and empties it, so each check sees
 * just what came since the last one.
 */
#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include "tests/engine/animation/AnimationRig.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class ClipAnimationTest : public AnimationFixture {
  protected:
    // The entity is inactive while the component is set up, so that clip and playAutomatically
    // already have their values when it becomes enabled. Setting them on an active entity would be
    // too late for automatic play.
    Animation& MakeAnimation(AnimationClip& clip, bool playAutomatically = false) {
        Entity& e = Entity::Create("Box");
        e.SetActive(false);
        Animation& a = e.AddComponent<Animation>();
        a.clip = &clip;
        a.playAutomatically = playAutomatically;
        e.SetActive(true);
        return a;
    }
    // Frames until the animation stops playing (at most `limit`).
    int FramesUntilStopped(const Animation& a, int limit = 1000) {
        int frames = 0;
        // The limit keeps a looping clip, which does not stop by itself, from hanging the test.
        while (a.isPlaying() && frames < limit) {
            Tick();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ClipAnimationTest, AStatePlaysFromItsTimeAtItsSpeedUntilItsTimeLeavesTheClip) {
    struct Case {
        float startTime;
        float speed;
        int framesPlaying;  // the last one is the frame the time left [0, 0.5]
        float endTime;
    };
    // Reaching an edge does not end play, going past it does. From 0 at speed 1, frame 32 lands
    // exactly on 0.5 and frame 33 leaves the clip, hence 33. From 0.25 at speed -2, frame 8 lands
    // on 0 and frame 9 leaves.
    for (const Case& c : {Case{0, 1, 33, 0.5f}, Case{0.5f, -1, 33, 0}, Case{0, 0.5f, 65, 0.5f},
                          Case{0.25f, 1, 17, 0.5f}, Case{0.25f, -2, 9, 0}}) {
        // Each case gets a fresh runtime, so the clip, entity and state of the case before play no
        // part.
        Runtime::Instance().Reset();
        Animation& a = MakeAnimation(Clip("Open", 0.5f));
        AnimationState* state = a["Open"];
        ASSERT_NE(state, nullptr);
        state->time = c.startTime;
        state->speed = c.speed;
        ASSERT_TRUE(a.Play("Open"));
        EXPECT_TRUE(a.isPlaying());
        EXPECT_TRUE(a.IsPlaying("Open"));
        EXPECT_EQ(FramesUntilStopped(a), c.framesPlaying) << c.startTime << " at " << c.speed;
        EXPECT_EQ(state->time, c.endTime) << "clamped at the edge it left";
        EXPECT_FALSE(a.IsPlaying("Open"));
    }
}

TEST_F(ClipAnimationTest, EventsComeInTheDirectionOfPlayIncludingBothEnds) {
    AnimationClip& clip = Clip("Open", 0.5f);
    clip.AddEvent(0, "Ping").AddEvent(0.25f, "Count", 1).AddEvent(0.5f, "Count", 2);
    Animation& a = MakeAnimation(clip);
    a.entity().AddComponent<EventReceiver>();
    a.Play();
    Frames(40);
    // The event at 0 fires on the first update, the one at 0.25 after 16 frames and the one at the
    // very end after 32.
    EXPECT_EQ(Take(), (Journal{"R.Ping@1", "R.Count(1)@16", "R.Count(2)@32"}));
    AnimationState& state = *a.GetState("Open");
    // Backward play has to start from the end: with the time left at 0, the first step would
    // already leave the clip.
    state.time = state.length();
    state.speed = -1;
    a.Play("Open");
    Frames(40);
    // Frame 40 has passed, so the end event fires on 41, the middle one 16 frames after the
    // restart on 56, and the one at 0 after 32 on 72.
    EXPECT_EQ(Take(), (Journal{"R.Count(2)@41", "R.Count(1)@56", "R.Ping@72"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ClipAnimationTest, ALoopingClipPlaysOnAndMeetsItsEventsEveryLoop) {
    AnimationClip& clip = Clip("Spin", 0.25f, true);
    clip.AddEvent(0.125f, "Ping").AddEvent(0.25f, "Hide");
    Animation& a = MakeAnimation(clip);
    a.entity().AddComponent<EventReceiver>();
    a.Play();
    Frames(40);
    EXPECT_TRUE(a.isPlaying());
    // The loop lasts 16 frames and the event sits 8 frames in, which gives 8, 24 and 40.
    EXPECT_EQ(Take(), (Journal{"R.Ping@8", "R.Ping@24", "R.Ping@40"}));
    // The end of the loop is met on frames 16 and 32, yet the missing receiver is reported once.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              Journal{"AnimationEvent 'Hide' on Box (Animation) has no receiver."});
}

TEST_F(ClipAnimationTest, PlayStopAndTheStatesOfTheClips) {
    AnimationClip& open = Clip("Open", 0.5f);
    AnimationClip& close = Clip("Close", 0.5f);
    Animation& a = MakeAnimation(open);
    a.AddClip(close);
    // One clip may stand under two names, each with its own state and time.
    a.AddClip(open, "OpenAgain");
    EXPECT_EQ(a.GetClipCount(), 3u);
    EXPECT_EQ(a.GetState("Missing"), nullptr);
    EXPECT_FALSE(a.isPlaying()) << "not played automatically";

    a.Play();
    Frames(8);
    EXPECT_TRUE(a.IsPlaying("Open"));
    EXPECT_EQ(a["Open"]->time, 0.125f);
    // Playing another state stops and rewinds the first.
    a.Play("Close");
    EXPECT_FALSE(a.IsPlaying("Open"));
    EXPECT_EQ(a["Open"]->time, 0);
    Frames(8);
    EXPECT_EQ(a["Close"]->time, 0.125f);
    a.Stop("Close");
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a["Close"]->time, 0);

    // A finished state played again starts over.
    a.Play("OpenAgain");
    FramesUntilStopped(a);
    // Running off the end leaves the time at the edge, unlike Stop, which rewinds to 0.
    EXPECT_EQ(a["OpenAgain"]->time, 0.5f);
    a.Play("OpenAgain");
    EXPECT_EQ(a["OpenAgain"]->time, 0);
    Tick();
    EXPECT_TRUE(a.isPlaying());
    a.Stop();
    EXPECT_FALSE(a.isPlaying());

    EXPECT_FALSE(a.Play("Missing"));
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        Journal{
            "The animation state 'Missing' could not be played because Box (Animation) has no such state."});
}

TEST_F(ClipAnimationTest, PlayAutomaticallyStartsTheDefaultClipWhenEnabled) {
    Animation& automatic = MakeAnimation(Clip("Open", 0.5f), true);
    EXPECT_TRUE(automatic.IsPlaying("Open"));
    Animation& manual = MakeAnimation(Clip("Close", 0.5f), false);
    EXPECT_FALSE(manual.isPlaying());
    EXPECT_FALSE(Entity::Create("Empty").AddComponent<Animation>().Play()) << "no default clip";
}

TEST_F(ClipAnimationTest, ADisabledAnimationHoldsItsTime) {
    Animation& a = MakeAnimation(Clip("Open", 0.5f));
    a.Play();
    Frames(4);
    a.SetEnabled(false);
    Frames(4);
    // The four frames spent disabled add nothing, and enabling again resumes from the held time.
    EXPECT_EQ(a["Open"]->time, 4.0f / 64);
    a.SetEnabled(true);
    Frames(4);
    EXPECT_EQ(a["Open"]->time, 8.0f / 64);
}

TEST_F(ClipAnimationTest, CurvesFollowTheStateForwardsAndBackwards) {
    AnimationClip& clip = Clip("Slide", 1);
    clip.SetCurves("Lid", AnimatedProperty::LocalPosition, AnimationCurve::Linear(0, 0, 1, 4),
                   AnimationCurve::Constant(0, 1, 2), AnimationCurve::Linear(0, 0, 1, -4));
    Animation& a = MakeAnimation(clip);
    Entity& lid = Entity::Create("Lid", &a.entity());
    a.Play();
    Advance(0.25);
    EXPECT_EQ(lid.transform().localPosition(), Vector3(1, 2, -1));
    FramesUntilStopped(a);
    EXPECT_EQ(lid.transform().localPosition(), Vector3(4, 2, -4));
    // The finished state rests at time 1, which is where backward play begins, so Play does not
    // rewind it. Half a second later the time is 0.5 and the lid is halfway back.
    a["Slide"]->speed = -1;
    a.Play("Slide");
    Advance(0.5);
    EXPECT_EQ(lid.transform().localPosition(), Vector3(2, 2, -2));
}

}  // namespace
}  // namespace engine::testing
