/*
 * Checks the Animator's state machine: choosing transitions, consuming triggers, exit times,
 * blending, state callbacks, clip events and curves. Tests fill the shared controller with
 * parameters, states and transitions, attach it to an animator, then step frames of 1/64 second
 * and compare the current state, the journal and the log. The state added first is the one an
 * animator starts in, so the order of State calls matters. A transition names its target, which
 * may be added later, but before the animator runs.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "tests/engine/animation/AnimationRig.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class AnimatorTest : public AnimationFixture {
  protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        // Tests that reset the runtime in a loop have to create a new controller themselves, since
        // this pointer belongs to the assets made before the reset.
        controller = &Assets::Create<AnimatorController>("DoorController");
    }

    Animator& MakeAnimator(const std::string& name = "Door") {
        Entity& e = Entity::Create(name);
        Animator& a = e.AddComponent<Animator>();
        // The controller may be assigned after the component was added to an active entity,
        // because the default state is entered at the first update and not on enabling.
        a.runtimeAnimatorController = controller;
        return a;
    }
    // Clip and journal behaviour share the state's name, so the lines in the journal tell which
    // state was entered or left.
    AnimatorState& State(const std::string& name, float length = 1, bool loop = false) {
        AnimatorState& s = controller->AddState(name, &Clip(name, length, loop));
        s.AddStateMachineBehaviour<StateJournal>(name);
        return s;
    }
    static bool In(const Animator& a, std::string_view state) {
        return a.GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    AnimatorController* controller = nullptr;
};

TEST_F(AnimatorTest, TheFirstTransitionThatHoldsIsTakenAnyStateOnesFirst) {
    controller->AddBool("A").AddBool("B").AddBool("C");
    State("Idle").AddTransition("First").When("A");
    controller->FindState("Idle")->AddTransition("Second").When("B");
    State("First");
    State("Second");
    State("Third");
    // This transition is added last but tried before those of the current state: with B and C set,
    // Third wins over Second.
    controller->AddAnyStateTransition("Third").When("C").CanTransitionToSelf(false);
    struct Case {
        std::vector<std::string> set;
        const char* expected;
    };
    // With A and B both set, First wins because its transition was added to Idle earlier.
    for (const Case& c : std::vector<Case>{{{}, "Idle"},
                                           {{"A"}, "First"},
                                           {{"B"}, "Second"},
                                           {{"A", "B"}, "First"},
                                           {{"B", "C"}, "Third"},
                                           {{"A", "B", "C"}, "Third"}}) {
        Animator& a = MakeAnimator();
        for (const std::string& p : c.set) {
            a.SetBool(p, true);
        }
        Tick();
        EXPECT_TRUE(In(a, c.expected)) << c.expected;
        // The second frame checks that the chosen state holds while the same parameters stay set.
        Tick();
        EXPECT_TRUE(In(a, c.expected)) << c.expected << ", a frame later";
        // Removing the animator leaves the controller to the next case, which begins in Idle with
        // default parameters.
        DestroyImmediate(&a.entity());
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnimatorTest, ATriggerIsConsumedOnlyByTheTransitionThatTakesIt) {
    controller->AddTrigger("Go").AddTrigger("Other").AddBool("Armed");
    // Both conditions must hold for this transition. Go is set and Armed is not, so it fails, and
    // the trigger has to be left intact for the next one to take.
    State("Idle").AddTransition("Armed").When("Go").When("Armed");
    controller->FindState("Idle")->AddTransition("Plain").When("Go");
    State("Armed");
    State("Plain");
    Animator& a = MakeAnimator();
    a.SetTrigger("Go");
    a.SetTrigger("Other");
    Tick();
    EXPECT_TRUE(In(a, "Plain")) << "the transition that also needs Armed must not take Go";
    EXPECT_FALSE(a.GetBool("Go"));
    EXPECT_TRUE(a.GetBool("Other")) << "no transition used Other";
}

TEST_F(AnimatorTest, ATriggerMeantForALaterTransitionWaitsForIt) {
    controller->AddTrigger("Show").AddTrigger("Hide");
    State("Hidden").AddTransition("Shown").When("Show");
    State("Shown").AddTransition("Hidden").When("Hide");
    Animator& a = MakeAnimator();
    a.SetTrigger("Show");
    a.SetTrigger("Hide");
    // One transition is taken per frame here: the first uses Show and leaves Hide set, although
    // Hide is what Shown waits for. The next frame then takes Hide.
    Tick();
    EXPECT_TRUE(In(a, "Shown"));
    EXPECT_TRUE(a.GetBool("Hide"));
    Tick();
    EXPECT_TRUE(In(a, "Hidden"));
    EXPECT_FALSE(a.GetBool("Hide"));
    Tick();
    EXPECT_TRUE(In(a, "Hidden")) << "Show was consumed once and not set again";
}

TEST_F(AnimatorTest, ATransitionWaitingForItsExitTimeKeepsItsTrigger) {
    controller->AddTrigger("Go");
    State("Idle").AddTransition("Late").When("Go").WithExitTime(1);
    State("Late");
    Animator& a = MakeAnimator();
    a.SetTrigger("Go");
    // After 63 frames the normalized time is 63/64, just short of the exit time, so the trigger
    // stays pending. Frame 64 brings it to exactly 1.
    Frames(63);
    EXPECT_TRUE(In(a, "Idle"));
    EXPECT_TRUE(a.GetBool("Go"));
    Tick();
    EXPECT_TRUE(In(a, "Late"));
    EXPECT_FALSE(a.GetBool("Go"));
}

TEST_F(AnimatorTest, ExitTimeWithoutConditionsIsReachedOnTheFrameTheNormalizedTimeGetsThere) {
    for (float exit : {0.5f, 1.0f, 1.5f}) {
        Runtime::Instance().Reset();
        controller = &Assets::Create<AnimatorController>("C");
        State("Idle").AddTransition("Next").WithExitTime(exit);
        State("Next");
        Animator& a = MakeAnimator();
        // The clip lasts one second, so an exit time of 0.5 falls on frame 32 and 1.5 on frame 96.
        // The last case works because the time of a state that does not loop still grows past 1.
        const int frames = static_cast<int>(exit * 64);
        Frames(frames - 1);
        EXPECT_TRUE(In(a, "Idle")) << exit;
        Tick();
        EXPECT_TRUE(In(a, "Next")) << exit;
    }
}

TEST_F(AnimatorTest, ALoopingStateOffersItsExitTimeOnceInEveryLoop) {
    controller->AddBool("Go");
    // The exit time is measured inside the current loop. At a total of 1.25 the position is 0.25,
    // so the exit point passed in the first loop does not count and the transition waits for 1.5,
    // on frame 96.
    State("Loop", 1, true).AddTransition("Out").When("Go").WithExitTime(0.5f);
    State("Out");
    Animator& a = MakeAnimator();
    Frames(64 + 16);  // a quarter into the second loop
    a.SetBool("Go", true);
    Frames(15);
    EXPECT_TRUE(In(a, "Loop")) << "the exit point of this loop is not reached yet";
    Tick();
    EXPECT_TRUE(In(a, "Out"));

    // Late in a loop, past its exit point, the transition goes at once.
    Animator& b = MakeAnimator("Late");
    // At 48 frames the position is 0.75, already beyond 0.5, so the next update may leave without
    // waiting for another loop.
    Frames(48);
    b.SetBool("Go", true);
    Tick();
    EXPECT_TRUE(In(b, "Out"));
}

TEST_F(AnimatorTest, DuringATransitionBothStatesAdvanceUntilItsDurationHasPassed) {
    controller->AddTrigger("Go");
    State("Idle").AddTransition("Open").When("Go").WithDuration(0.25f);
    State("Open");
    Animator& a = MakeAnimator();
    Tick();
    // Drops the entry into Idle, so that the later checks see only what the transition causes.
    Take();
    a.SetTrigger("Go");
    Tick();
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(In(a, "Idle"));
    EXPECT_TRUE(a.GetNextAnimatorStateInfo(0).IsName("Open"));
    // The target does not advance on the frame the transition starts; its first step comes one
    // frame later.
    EXPECT_EQ(a.GetNextAnimatorStateInfo(0).normalizedTime, 0);
    Frames(15);
    EXPECT_TRUE(a.IsInTransition(0));
    // The transition began on frame 2. Fifteen frames on, Open has played 15/64 and Idle, which
    // had 2/64 by then, has reached 17/64.
    EXPECT_EQ(a.GetNextAnimatorStateInfo(0).normalizedTime, 15.0f / 64);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 17.0f / 64) << "the old state keeps playing";
    EXPECT_TRUE(Take().empty()) << "no exit or entry before the transition ends";
    Tick();
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(In(a, "Open"));
    // Open keeps the time it gathered during the blend: 16 frames of a one-second clip make 0.25,
    // and it does not restart when it becomes current.
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // A hash of 0 is what the next state reports when no transition is running.
    EXPECT_EQ(a.GetNextAnimatorStateInfo(0).fullPathHash, 0);
    // Exit and entry are both held back until the blend is over, 16 frames after its start on
    // frame 2.
    EXPECT_EQ(Take(), (Journal{"Exit Idle@18", "Enter Open@18"}));
}

TEST_F(AnimatorTest, IsNameTakesTheShortNameOrTheFullPathAndIsTagTheTag) {
    State("Hand_Catch").tag = "Catching";
    Animator& a = MakeAnimator();
    Tick();
    const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    struct Case {
        const char* name;
        bool expected;
    };
    // Names are compared whole: a leading part such as Hand does not match, and a path has to
    // carry the right layer.
    for (const Case& c :
         {Case{"Hand_Catch", true}, Case{"Base Layer.Hand_Catch", true}, Case{"Hand", false},
          Case{"Base Layer.Hand", false}, Case{"Other Layer.Hand_Catch", false}, Case{"", false}}) {
        EXPECT_EQ(info.IsName(c.name), c.expected) << c.name;
    }
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Hand_Catch"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Hand_Catch"));
    EXPECT_TRUE(info.IsTag("Catching"));
    EXPECT_FALSE(info.IsTag("Hand_Catch"));
    EXPECT_TRUE(a.HasState(0, info.fullPathHash));
    EXPECT_TRUE(a.HasState("Hand_Catch"));
    EXPECT_FALSE(a.HasState("Nope"));
}

TEST_F(AnimatorTest, StringToHashIsTheCrc32OfTheName) {
    // This is the published check value of CRC-32 for these nine digits. Its top bit is set, so
    // the cast to int makes it negative.
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
    EXPECT_EQ(Animator::StringToHash(""), 0);
    EXPECT_NE(Animator::StringToHash("Show"), Animator::StringToHash("Hide"));
}

TEST_F(AnimatorTest, NormalizedTimeIsTimeOverLengthScaledByBothSpeedsAndGrowsPastOne) {
    struct Case {
        float animatorSpeed;
        float stateSpeed;
        bool loop;
        float expected;  // after one second, with a clip of half a second
    };
    // The expected value is one second times both speeds, divided by the length of 0.5. Speeds 0.5
    // and 2 cancel out and give 2, and a looping state also reports 2, since loops are counted and
    // not wrapped to 0.
    for (const Case& c : {Case{1, 1, false, 2}, Case{2, 1, false, 4}, Case{1, 0.5f, false, 1},
                          Case{0.5f, 2, false, 2}, Case{0, 1, false, 0}, Case{1, 1, true, 2}}) {
        Runtime::Instance().Reset();
        controller = &Assets::Create<AnimatorController>("C");
        State("Swing", 0.5f, c.loop).speed = c.stateSpeed;
        Animator& a = MakeAnimator();
        a.speed = c.animatorSpeed;
        Advance(1);
        const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(info.normalizedTime, c.expected) << c.animatorSpeed << " x " << c.stateSpeed;
        // Length and speed are the state's own values: neither takes in the animator's speed.
        EXPECT_EQ(info.length, 0.5f);
        EXPECT_EQ(info.speed, c.stateSpeed);
        EXPECT_EQ(info.loop, c.loop);
    }
}

TEST_F(AnimatorTest, KeepAnimatorStateOnDisableDecidesWhetherStateAndParametersSurvive) {
    controller->AddBool("Opened").AddFloat("Level", 0.5f);
    State("Idle").AddTransition("Open").When("Opened");
    State("Open");
    struct Case {
        bool keep;
        bool deactivateEntity;  // else disable the animator itself
    };
    for (const Case& c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        Animator& a = MakeAnimator();
        a.keepAnimatorStateOnDisable = c.keep;
        a.SetBool("Opened", true);
        a.SetFloat("Level", 3);
        Tick();
        ASSERT_TRUE(In(a, "Open"));
        // Clears the entries and exits from reaching Open, so that only the effect of disabling
        // and enabling is left to compare.
        Take();
        if (c.deactivateEntity) {
            a.entity().SetActive(false);
            Tick();
            a.entity().SetActive(true);
        } else {
            a.SetEnabled(false);
            Tick();
            a.SetEnabled(true);
        }
        const std::string what =
            std::string(c.keep ? "kept" : "reset") + (c.deactivateEntity ? " by entity" : " by enabled");
        // Checked before the next update, so the reset is already visible by the time the animator
        // is enabled again.
        EXPECT_EQ(In(a, "Open"), c.keep) << what;
        EXPECT_EQ(a.GetBool("Opened"), c.keep) << what;
        // A reset brings back the controller's default of 0.5, not zero.
        EXPECT_EQ(a.GetFloat("Level"), c.keep ? 3.0f : 0.5f) << what;
        Tick();
        // The clock runs on from case to case, so the expected frame is read and not written as a
        // constant.
        const std::string frame = std::to_string(Time::frameCount());
        // After a reset Idle is entered anew, but Open gets no exit callback. A kept state goes on
        // without any callback.
        EXPECT_EQ(Take(), c.keep ? Journal{} : Journal{"Enter Idle@" + frame}) << what;
        DestroyImmediate(&a.entity());
    }
}

TEST_F(AnimatorTest, StateCallbacksComeInOrderWhenTransitionsEnd) {
    controller->AddTrigger("Go");
    State("Idle").AddTransition("Open").When("Go");
    State("Open", 0.5f).AddTransition("Closed").WithExitTime(1).WithDuration(0.25f);
    State("Closed");
    Entity& e = Entity::Create("Door");
    // Inactive from the start, so the update on frame 1 can show that nothing is entered.
    e.SetActive(false);
    Animator& a = e.AddComponent<Animator>();
    a.runtimeAnimatorController = controller;
    Tick();
    EXPECT_TRUE(Take().empty()) << "an inactive animator does not enter its default state";
    e.SetActive(true);
    EXPECT_TRUE(Take().empty()) << "the default state enters at the first update";
    Tick();
    a.SetTrigger("Go");
    Frames(50);
    // Frame 3: zero duration, so Idle exits and Open enters in the frame the transition starts.
    // Open reaches its end at frame 35; the quarter-second transition ends 16 frames later.
    EXPECT_EQ(Take(),
              (Journal{"Enter Idle@2", "Exit Idle@3", "Enter Open@3", "Exit Open@51", "Enter Closed@51"}));
}

TEST_F(AnimatorTest, PlaySwitchesStateAtTheNextUpdate) {
    State("Idle");
    State("Closed", 2);
    Animator& a = MakeAnimator();
    Tick();
    a.Play("Closed", -1, 0.5f);
    // Play only asks for the switch; until the next update the old state is still the current one.
    EXPECT_TRUE(In(a, "Idle"));
    Tick();
    EXPECT_TRUE(In(a, "Closed"));
    // The third argument of Play is a normalized time. The update that switches also advances the
    // new state: 1/64 second of a two-second clip adds 1/128.
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 1.0f / 128);
    EXPECT_EQ(Take(), (Journal{"Enter Idle@1", "Exit Idle@2", "Enter Closed@2"}));
    a.Play("Nowhere");
    Tick();
    EXPECT_TRUE(In(a, "Closed"));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              Journal{"Animator.Play: Door (Animator) has no state 'Nowhere'."});
}

TEST_F(AnimatorTest, UnknownParametersWarnAndChangeNothing) {
    controller->AddBool("Known").AddTrigger("Go").AddFloat("Speed", 1).AddInt("Count", 2);
    State("Idle").AddTransition("Gone").When("Go");
    State("Gone");
    Animator& a = MakeAnimator();
    a.SetTrigger("Nope");
    a.SetBool("Nope", true);
    a.SetFloat("Nope", 3);
    a.SetInteger("Nope", 4);
    a.ResetTrigger("Nope");
    EXPECT_FALSE(a.GetBool("Nope"));
    a.SetTrigger(Animator::StringToHash("Nope"));
    const std::string missing = "Parameter 'Nope' does not exist.";
    // The six calls by name each warn, with no merging of repeats. The call by hash can only
    // report the number, since the name was not passed.
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        (Journal{missing, missing, missing, missing, missing, missing,
                 "Parameter 'Hash " + std::to_string(Animator::StringToHash("Nope")) + "' does not exist."}));
    EXPECT_FALSE(a.GetBool("Known"));
    EXPECT_EQ(a.GetFloat("Speed"), 1);
    EXPECT_EQ(a.GetInteger("Count"), 2);
    Tick();
    // The failed SetTrigger must not have set off Go, the only way out of Idle.
    EXPECT_TRUE(In(a, "Idle"));
    // Known parameters by hash.
    a.SetInteger(Animator::StringToHash("Count"), 7);
    a.SetTrigger(Animator::StringToHash("Go"));
    EXPECT_EQ(a.GetInteger("Count"), 7);
    Tick();
    EXPECT_TRUE(In(a, "Gone"));
}

TEST_F(AnimatorTest, NumberConditionsCompareWithTheirThreshold) {
    controller->AddFloat("F").AddInt("I");
    State("Idle");
    controller->FindState("Idle")->AddTransition("Greater").AddCondition(AnimatorConditionMode::Greater, 1,
                                                                         "F");
    controller->FindState("Idle")->AddTransition("Less").AddCondition(AnimatorConditionMode::Less, -1, "F");
    // The value 3 meets this condition and the NotEqual one below; being added first, this one
    // wins.
    controller->FindState("Idle")->AddTransition("Equals").AddCondition(AnimatorConditionMode::Equals, 3,
                                                                        "I");
    controller->FindState("Idle")
        ->AddTransition("NotEqual")
        .AddCondition(AnimatorConditionMode::NotEqual, 0, "I");
    for (const char* s : {"Greater", "Less", "Equals", "NotEqual"}) {
        State(s);
    }
    struct Case {
        float f;
        int i;
        const char* expected;
    };
    // The comparisons are strict, so F = 1 against a threshold of 1 stays in Idle while 1.5 leaves
    // it.
    for (const Case& c : {Case{0, 0, "Idle"}, Case{1, 0, "Idle"}, Case{1.5f, 0, "Greater"},
                          Case{-1.5f, 0, "Less"}, Case{0, 3, "Equals"}, Case{0, 2, "NotEqual"}}) {
        Animator& a = MakeAnimator();
        a.SetFloat("F", c.f);
        a.SetInteger("I", c.i);
        Tick();
        EXPECT_TRUE(In(a, c.expected)) << c.f << ", " << c.i << " -> " << c.expected;
        DestroyImmediate(&a.entity());
    }
}

TEST_F(AnimatorTest, EventsReachEveryAnsweringBehaviourWithTheirArgumentOnEveryLoop) {
    AnimationClip& swing = Clip("Swing", 1, true);
    swing.AddEvent(0, "Ping")
        .AddEvent(0.25f, "Count", 3)
        .AddEvent(0.5f, "Scale", 1.5f)
        .AddEvent(0.5f, "Say", std::string("hi"))
        .AddEvent(0.75f, "Use", &swing)
        .AddEvent(0.75f, "Hide");
    // Added directly and not through State, which would mix state entries into the journal that is
    // compared below.
    controller->AddState("Swing", &swing);
    Animator& a = MakeAnimator();
    a.entity().AddComponent<EventReceiver>().label = "A";
    a.entity().AddComponent<Silent>();
    a.entity().AddComponent<EventReceiver>().label = "B";
    Frames(90);
    // A loop takes 64 frames, so the event at 0 fires on frame 1 and again on 64, and the one at
    // 0.25 on 16 and 80. Events at the same time keep the order they were added in, and each goes
    // to both receivers before the next one starts.
    EXPECT_EQ(Take(),
              (Journal{"A.Ping@1", "B.Ping@1", "A.Count(3)@16", "B.Count(3)@16", "A.Scale(1.500000)@32",
                       "B.Scale(1.500000)@32", "A.Say(hi)@32", "B.Say(hi)@32", "A.Use(Swing)@48",
                       "B.Use(Swing)@48", "A.Ping@64", "B.Ping@64", "A.Count(3)@80", "B.Count(3)@80"}));
    // Runs on to frame 154, so the event at 0.75 is met again on 112 and a second warning would
    // show up.
    Advance(1);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              Journal{"AnimationEvent 'Hide' on Door (Animator) has no receiver."})
        << "warned once per name, though met twice";
}

TEST_F(AnimatorTest, AThrowingReceiverIsLoggedAndTheOthersStillHearTheEvent) {
    AnimationClip& clip = Clip("Hit", 1);
    clip.AddEvent(0, "Fail").AddEvent(0, "Ping");
    controller->AddState("Hit", &clip);
    Animator& a = MakeAnimator();
    a.entity().AddComponent<EventReceiver>().label = "A";
    a.entity().AddComponent<EventReceiver>().label = "B";
    Tick();
    // Both receivers threw on the first event, and both still get the second one in the same
    // frame.
    EXPECT_EQ(Take(), (Journal{"A.Ping@1", "B.Ping@1"}));
    const std::string error =
        "std::runtime_error: receiver broke (in an animation event of Door (EventReceiver))";
    // One error for each receiver that threw. The text names entity and class but not the label,
    // so the two are equal.
    EXPECT_EQ(log.Texts(LogLevel::Error), (Journal{error, error}));
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << "a receiver that threw did answer";
}

TEST_F(AnimatorTest, AnimatorsAdvanceInTheOrderTheyWereEnabled) {
    AnimationClip& clip = Clip("Hit", 1);
    clip.AddEvent(0, "Ping");
    controller->AddState("Hit", &clip);
    Animator& first = MakeAnimator("First");
    // Disabling gives up the place taken when the component was added. Enabled again after Second
    // exists, it moves behind it.
    first.SetEnabled(false);
    first.entity().AddComponent<EventReceiver>().label = "First";
    Animator& second = MakeAnimator("Second");
    second.entity().AddComponent<EventReceiver>().label = "Second";
    first.SetEnabled(true);
    Tick();
    EXPECT_EQ(Take(), (Journal{"Second.Ping@1", "First.Ping@1"}));
}

TEST_F(AnimatorTest, CurvesMoveTheEntityItsChildrenByPathAndItsGraphics) {
    AnimationClip& clip = Clip("Reach", 1);
    // The number after the property picks the axis or channel: 0 is x, 1 is y, 2 is z, and 3 is
    // alpha for a colour. Paths are relative to the animator's entity.
    clip.SetCurve("Arm/Hand", AnimatedProperty::LocalPosition, 0, AnimationCurve::Linear(0, 0, 1, 2))
        .SetCurve("", AnimatedProperty::LocalScale, 1, AnimationCurve::Linear(0, 1, 1, 3))
        .SetCurve("Arm", AnimatedProperty::LocalEulerAngles, 2, AnimationCurve::Linear(0, 0, 1, 90))
        .SetCurve("Arm/Hand", AnimatedProperty::Color, 3, AnimationCurve::Linear(0, 1, 1, 0));
    controller->AddState("Reach", &clip);
    Animator& a = MakeAnimator();
    Entity& arm = Entity::Create("Arm", &a.entity());
    Entity& hand = Entity::Create("Hand", &arm);
    // Values unlike the defaults, so it would show if the axes without a curve were overwritten.
    hand.transform().SetLocalPosition({5, 6, 7});
    Tint& tint = hand.AddComponent<Tint>();
    Advance(0.5);
    EXPECT_EQ(hand.transform().localPosition(), Vector3(1, 6, 7)) << "only the animated axis moves";
    EXPECT_EQ(a.transform().localScale(), Vector3(1, 2, 1));
    EXPECT_NEAR(arm.transform().localEulerAngles().z, 45, 1e-3);
    // Tint starts out black, yet the channels without a curve arrive as 1: only alpha is animated,
    // and it is halfway from 1 to 0.
    EXPECT_EQ(tint.color, (Color{1, 1, 1, 0.5f}));
}

}  // namespace
}  // namespace engine::testing
