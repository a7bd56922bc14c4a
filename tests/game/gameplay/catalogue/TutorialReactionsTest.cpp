/*
 * Checks that the hand tutorial's success reaction finds the animations controller below its
 * caller and makes it play the success. The test builds a small animator, hangs it on a child of
 * one touchable object and leaves a second object without children. It then runs the reaction on
 * both and reads the animator's flag and state after a tick.
 */
#include "game/gameplay/catalogue/TutorialReactions.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/testing.h"
#include "game/gameplay/BasicObject.h"
#include "game/tutorial/TutorialHandAnimationsController.h"

namespace Tarvix::Lumora {
namespace {

using engine::LogLevel;

class TutorialReactionsTest : public engine::testing::RuntimeTest {};

TEST_F(TutorialReactionsTest, HandTutorialTriggerSuccessPlaysTheSuccessOfTheControllerBelowTheCaller) {
    engine::Animator* animator = nullptr;
    BasicObject* touchable = nullptr;
    BasicObject* lonely = nullptr;
    LoadScene("Tutorial - MainScene", [&] {
        auto& controller = engine::Assets::Create<engine::AnimatorController>("Hand");
        controller.AddBool("Success");
        controller.AddTrigger("Dispatch");
        controller.AddState("Idle");
        controller.AddState("Dispatched");
        // Success alone moves nothing in this controller; the state changes only through the
        // Dispatch trigger, so reaching Dispatched shows that the trigger was fired too.
        controller.AddAnyStateTransition("Dispatched").When("Dispatch").CanTransitionToSelf(false);
        touchable = &engine::Entity::Create("HandTouch").AddComponent<BasicObject>();
        auto& hand = engine::Entity::Create("Hand", &touchable->entity());
        animator = &hand.AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = &controller;
        hand.AddComponent<::TutorialHandAnimationsController>();
        lonely = &engine::Entity::Create("Lonely").AddComponent<BasicObject>();
    });
    auto& reaction = engine::Assets::Create<HandTutorialTriggerSuccess>("Hand Success");
    EXPECT_NO_THROW(reaction.SpecificInit());
    EXPECT_NO_THROW(reaction.SpecificInit(lonely->entity()));

    // The caller without a hand goes first, while the animator is still untouched. In the other
    // order the flag would already be set and a wrong hit could not be seen.
    reaction.ImmediateReaction(*lonely);
    Tick();
    EXPECT_FALSE(animator->GetBool("Success")) << "no controller below that caller";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    reaction.ImmediateReaction(*touchable);
    Tick();
    EXPECT_TRUE(animator->GetBool("Success"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Dispatched"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Tarvix::Lumora
