/*
 * Checks that the tutorial hand first plays its moves and only then becomes touchable, with two
 * states placed under a state machine. The states find the hand's controller by themselves, and
 * the end of a set moves the machine from the first state to the second. A touch collider and a
 * count of finished sets show the result.
 */
#include "game/tutorial/TutorialHandCustomState.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/testing.h"
#include "game/gameplay/BasicObject.h"
#include "game/tutorial/TutorialStateMachine.h"

namespace {

using engine::LogLevel;

// A tutorial machine whose first state plays the hand's set of moves and whose second makes the
// hand touchable; the hand (its controller) sits under its touchable object, hidden at first.
class TutorialHandCustomStateTest : public engine::testing::RuntimeTest {
  protected:
    void Build() {
        LoadScene("Tutorial - MainScene", [this] {
            auto& touch = engine::Entity::Create("HandTouch");
            collider = &touch.AddComponent<engine::BoxCollider>();
            // Starts disabled, so finding it enabled later shows that the second state did it.
            collider->SetEnabled(false);
            touch.AddComponent<Tarvix::Lumora::BasicObject>();
            auto& hand = engine::Entity::Create("Hand", &touch);
            controller = &hand.AddComponent<TutorialHandAnimationsController>();
            controller->AnimationsSetPlayed.Add([this] { ++sets; });
            touch.SetActive(false);
            auto& machine = engine::Entity::Create("TutorialStateMachine");
            machine.AddComponent<TutorialStateMachine>();
            auto& play = engine::Entity::Create("PlaySetState", &machine);
            playing = &play.AddComponent<TutorialHandAnimationsState>();
            auto& touchable = engine::Entity::Create("TouchableState", &machine);
            interaction = &touchable.AddComponent<TutorialHandInteractionState>();
            // Both states start inactive, so the one active after the first Tick was opened by the
            // machine.
            play.SetActive(false);
            touchable.SetActive(false);
        });
    }

    engine::BoxCollider* collider = nullptr;
    TutorialHandAnimationsController* controller = nullptr;
    TutorialHandAnimationsState* playing = nullptr;
    TutorialHandInteractionState* interaction = nullptr;
    int sets = 0;
};

TEST_F(TutorialHandCustomStateTest, TheHandPlaysItsSetThenBecomesTouchable) {
    Build();
    Tick();
    ASSERT_TRUE(playing->entity().activeSelf());
    EXPECT_EQ(playing->Controller(), controller) << "found though the hand is hidden";
    EXPECT_TRUE(controller->ShouldPlay());
    EXPECT_FALSE(collider->IsEnabled());

    // Build deactivated only the parent, so activating it is enough to show the hand, and the play
    // request made while it was hidden then takes effect.
    controller->entity().transform().parent()->entity().SetActive(true);
    Advance(9.0);
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(playing->entity().activeSelf()) << "the state ends with the set";
    EXPECT_TRUE(interaction->entity().activeSelf());
    EXPECT_EQ(interaction->Controller(), controller);
    EXPECT_TRUE(collider->IsEnabled()) << "the hand can now be touched";
    // The second set ends 11 s after the first, so this is just long enough to see it and to show
    // that the change of state does not stop the loop.
    Advance(11.0);
    EXPECT_EQ(sets, 2) << "the hand goes on playing";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
