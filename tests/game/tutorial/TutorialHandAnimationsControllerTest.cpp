/*
 * Checks how the tutorial hand loops through its three moves and when its idle variations come,
 * against a small animator built here. The scene ties the controller to that animator and to an
 * inactive puzzle view; the ends of sets are kept as times in one list, and entered states go to
 * the shared journal. The timing tests then step game time to exact frames counted from the start
 * of the loop.
 */
#include "game/tutorial/TutorialHandAnimationsController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "tests/game/tutorial/TutorialRig.h"

namespace {

using engine::LogLevel;
using tutorial_testing::Entered;
using tutorial_testing::Journal;
using tutorial_testing::Move;

// The looping hand: it catches (0.5 s) before it rests; the bools of the moves and of the cycle,
// the dispatcher, and an idle variation reached from anywhere.
engine::AnimatorController& LoopingHandAnimations() {
    auto& controller = engine::Assets::Create<engine::AnimatorController>("LoopingHand");
    for (const char* flag : {"Rock", "Paper", "Scissors", "MoveCycle", "Success"}) {
        controller.AddBool(flag);
    }
    for (const char* trigger : {"Dispatch", "AlternativeIdle", "Shake"}) {
        controller.AddTrigger(trigger);
    }
    tutorial_testing::AddRecordedState(controller, "Hand_Catch", &tutorial_testing::Clip("Catch", 0.5f));
    tutorial_testing::AddRecordedState(controller, "Idle", nullptr);
    tutorial_testing::AddRecordedState(controller, "Variation", &tutorial_testing::Clip("Variation", 0.25f));
    controller.FindState("Hand_Catch")->AddTransition("Idle").WithExitTime(1);
    controller.FindState("Variation")->AddTransition("Idle").WithExitTime(1);
    controller.AddAnyStateTransition("Variation").When("AlternativeIdle").CanTransitionToSelf(false);
    return controller;
}

class TutorialHandAnimationsControllerTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The journal is a static shared by the tests, so entries left by an earlier one would be
        // counted here.
        Journal().clear();
    }

    void Build(engine::Vector2 idleDelay = {10, 20}) {
        engine::Random::InitState(7);
        LoadScene("Tutorial - MainScene", [this, idleDelay] {
            auto& viewEntity = engine::Entity::Create("HandTutorialEnigma");
            viewEntity.SetActive(false);
            enigma = &viewEntity.AddComponent<HandTutorialEnigma>();
            auto& hand = engine::Entity::Create("Hand");
            animator = &hand.AddComponent<engine::Animator>();
            animator->runtimeAnimatorController = &LoopingHandAnimations();
            controller = &hand.AddComponent<TutorialHandAnimationsController>();
            controller->_handEnigma = enigma;
            controller->_alternativeIdleDelay = idleDelay;
            controller->AnimationsSetPlayed.Add([this] { sets.push_back(engine::Time::time()); });
        });
    }

    // Joins the names of the raised move bools, so two at once give something like RockPaper and
    // fail a comparison with one name; none gives an empty string.
    std::string MovesUp() const {
        std::string up;
        for (const char* move : {"Rock", "Paper", "Scissors"}) {
            if (animator->GetBool(move)) {
                up += move;
            }
        }
        return up;
    }

    HandTutorialEnigma* enigma = nullptr;
    engine::Animator* animator = nullptr;
    TutorialHandAnimationsController* controller = nullptr;
    std::vector<double> sets;
};

TEST_F(TutorialHandAnimationsControllerTest, TheLoopWaitsForTheCatchThenHoldsEachMoveAndTellsAfterEachSet) {
    Build();
    ASSERT_EQ(controller->HandMoves().size(), 3u);
    EXPECT_EQ(enigma->handMoves, controller->HandMoves()) << "the puzzle checks the same sequence";
    controller->SetShouldPlay(true);
    // The repeated call must not start a second loop, which would show as extra entries in sets.
    controller->SetShouldPlay(true);
    EXPECT_FALSE(controller->IsPlaying()) << "the hand is still catching";

    int frames = 0;
    // The limit of 200 frames, a little over 3 s, keeps a loop that never starts from hanging the
    // test.
    while (!animator->GetBool("MoveCycle") && frames++ < 200) {
        Tick();
    }
    const double start = engine::Time::time();
    ASSERT_TRUE(controller->IsPlaying());
    ASSERT_FALSE(Journal().empty());
    EXPECT_GE(start, 0.5) << "the loop starts once the catch is over";

    const std::vector<Move> moves = controller->HandMoves();
    for (int i = 0; i < 3; ++i) {
        const std::string move = ToString(moves[static_cast<std::size_t>(i)]);
        // Each move has a 3 s slot and is lowered 2 s into it: the second (i = 1) is still up one
        // frame before start + 5 and down at start + 5.
        Advance(start + 3 * i + 2 - kFrame - engine::Time::time());
        EXPECT_EQ(MovesUp(), move) << i;
        Tick();
        EXPECT_EQ(MovesUp(), "") << i;
    }
    controller->SetShouldPlay(true);
    // Three slots of 3 s end the first set at start + 9; the next ends 11 s later, and stopping at
    // start + 21 leaves out a third, due at start + 31.
    Advance(start + 21 - engine::Time::time());
    EXPECT_EQ(sets, (std::vector<double>{start + 9, start + 20})) << "one loop, a set every 11 s";

    controller->SetShouldPlay(false);
    EXPECT_FALSE(animator->GetBool("MoveCycle"));
    EXPECT_FALSE(controller->IsPlaying());
    Advance(30);
    EXPECT_EQ(sets.size(), 2u);
    EXPECT_EQ(MovesUp(), "");

    // Played again, it starts a new loop with the same sequence.
    controller->SetShouldPlay(true);
    // 12 s covers the 9 s of one set but not the 20 s needed for two, so exactly one entry is
    // added.
    Advance(12);
    EXPECT_EQ(sets.size(), 3u);
    EXPECT_EQ(controller->HandMoves(), moves);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TutorialHandAnimationsControllerTest, IdleVariationsComeInTheOrderedRangeOnlyOutsideTheCycle) {
    // Both ends become 1, so the delay can only be 1 s and three variations start within 3 s plus
    // one frame.
    Build({-1, 1});
    EXPECT_EQ(controller->_alternativeIdleDelay, (engine::Vector2{1, 1}));
    Advance(3.0 + kFrame);
    int variations = 0;
    for (const Entered& e : Journal()) {
        variations += e.state == "Variation" ? 1 : 0;
    }
    EXPECT_EQ(variations, 3);

    controller->SetShouldPlay(true);
    Tick();
    Journal().clear();
    Advance(5);
    for (const Entered& e : Journal()) {
        EXPECT_NE(e.state, "Variation") << e.at;
    }
}

TEST_F(TutorialHandAnimationsControllerTest, DelaysAreOrderedAndMadePositive) {
    // Signs are dropped before the ends are sorted: {-20, 10} becomes {20, 10} and then {10, 20},
    // whereas sorting first would leave {20, 10}.
    for (const auto& [given, ordered] : std::vector<std::pair<engine::Vector2, engine::Vector2>>{
             {{10, 20}, {10, 20}}, {{20, 10}, {10, 20}}, {{-20, 10}, {10, 20}}, {{-3, -4}, {3, 4}}}) {
        SetUp();
        Build(given);
        EXPECT_EQ(controller->_alternativeIdleDelay, ordered);
        TearDown();
    }
}

}  // namespace
