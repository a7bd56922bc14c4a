/*
 * Tests a single finger hole without puzzle, canvas or taps: Activate is called directly and the
 * finger stop is played by passing a tagged collider to OnTriggerEnter2D. The hole's three events
 * write into one journal, so their order can be checked together with the dial's angle.
 */
#include "game/enigmas/PhoneNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/testing.h"

namespace {

using Tarvix::Lumora::E_PHONE_NUMBER_ID;
using Tarvix::Lumora::PhoneNumber;

class PhoneNumberTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        dial = &engine::Entity::Create("Dial");
        // The hole's phoneInterface stays unset here; a test that wants the dial to turn must set
        // it before Activate.
        hole = &engine::Entity::Create("Hole 6", dial).AddComponent<PhoneNumber>();
        hole->numberID = E_PHONE_NUMBER_ID::N6;
        // At 0.02 s per physics step this makes 5 degrees a step.
        hole->rotationSpeed = 250;
        hole->AnimationBeginEvent.Add([this] { journal.push_back("begin"); });
        hole->AnimationEndEvent.Add([this] { journal.push_back("end"); });
        hole->AddNumberEvent.Add([this](E_PHONE_NUMBER_ID id) { journal.push_back(ToString(id)); });
    }
    engine::Collider2D& ColliderTagged(const std::string& tag) {
        auto& entity = engine::Entity::Create("Other");
        entity.tag = tag;
        return entity.AddComponent<engine::BoxCollider2D>();
    }
    // The dial's turn clockwise from its rest, in degrees.
    float Turn() const { return engine::math::Repeat360(-dial->transform().eulerAngles().z); }

    engine::Entity* dial = nullptr;
    PhoneNumber* hole = nullptr;
    std::vector<std::string> journal;
};

TEST_F(PhoneNumberTest, OnlyTheFingerStopEndsTheDialingOfATappedHole) {
    struct Case {
        bool tapped;
        std::string tag;
        bool reached;
    };
    // A hole that was not tapped counts as having reached the stop already. The tag must match in
    // case as well.
    ForEachCase({Case{true, "PhoneLandmark", true}, Case{true, "Untagged", false},
                 Case{true, "phonelandmark", false}, Case{false, "PhoneLandmark", true}},
                [&](const Case& c) {
                    if (c.tapped) {
                        hole->hasReachedLandmark = false;
                    }
                    hole->OnTriggerEnter2D(ColliderTagged(c.tag));
                    EXPECT_EQ(hole->HasReachedLandmark(), c.reached) << c.tag;
                });
}

TEST_F(PhoneNumberTest, DialingTurnsTheDialOnceAtOnceThenAtEachPhysicsStepUntilTheStop) {
    hole->phoneInterface = dial;
    hole->Activate();
    EXPECT_EQ(journal, std::vector<std::string>{"begin"});
    EXPECT_FALSE(hole->HasReachedLandmark());
    EXPECT_NEAR(Turn(), 5, 1e-3);
    for (const float expected : {10.0f, 15.0f, 20.0f}) {
        Tick(0.02);
        EXPECT_NEAR(Turn(), expected, 1e-3);
    }
    // Half a physics step. The next Tick(0.01) completes it, but by then the stop has been
    // touched, so the digit is entered and the angle stays at 20.
    Tick(0.01);
    EXPECT_NEAR(Turn(), 20, 1e-3) << "no physics step, no turn";

    hole->OnTriggerEnter2D(ColliderTagged(PhoneNumber::kLandmarkTag));
    Tick(0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "N6", "end"}));
    EXPECT_NEAR(Turn(), 20, 1e-3);
    Tick(0.02);
    EXPECT_FALSE(hole->IsDialing());
}

TEST_F(PhoneNumberTest, AHoleWithoutItsDialEndsAtOnceWithoutADigit) {
    hole->ReceiveMessage("Activate", {});
    // Neither a digit nor an end is reported, so a listener that waits for the end event gets none
    // here.
    EXPECT_EQ(journal, std::vector<std::string>{"begin"});
    EXPECT_FALSE(hole->IsDialing());
    Tick(0.02);
    EXPECT_NEAR(Turn(), 0, 1e-3);
    EXPECT_EQ(journal, std::vector<std::string>{"begin"});
}

}  // namespace
