/*
 * Checks a flight that carries a picture from one transform to another: its straight path, its
 * length in frames, an early stop and the loss of the picture on the way. SetUp builds the end
 * points, the picture, a runner and an asset that serves as template. Fly clones the template,
 * hands the clone its end points, counts its ending event in `endings` and starts it. The tests
 * then step frames of a fixed length and read the picture's position and the counter.
 */
#include "game/ui/ItemFoundBasicAnimation.h"

#include <gtest/gtest.h>

#include "engine/testing.h"

namespace {

class Runner : public engine::Behaviour {};

class ItemFoundBasicAnimationTest : public engine::testing::RuntimeTest {
  protected:
    // 1/32 is exact in binary, so summed frame times carry no rounding and positions can be
    // compared for equality.
    static constexpr double kStep = 1.0 / 32.0;

    void SetUp() override {
        RuntimeTest::SetUp();
        runner = &engine::Entity::Create("UI Manager").AddComponent<Runner>();
        from = &engine::Entity::Create("Collected Frame");
        from->transform().SetPosition({0, 0, 0});
        to = &engine::Entity::Create("Slot");
        to->transform().SetPosition({64, -32, 0});
        picture = &engine::Entity::Create("Ring");
        flightTemplate = &engine::Assets::Create<ItemFoundBasicAnimation>("Collect Item Animation");
        Tick(kStep);
    }
    SpriteAnimation& Fly() {
        SpriteAnimation& flight = flightTemplate->Clone();
        flight.Init({&from->transform(), &to->transform(), picture}, runner);
        flight.AnimationEnding.Add([this] { ++endings; });
        flight.StartAnimation();
        return flight;
    }
    engine::Vector3 At() const { return picture->transform().position(); }

    Runner* runner = nullptr;
    engine::Entity* from = nullptr;
    engine::Entity* to = nullptr;
    engine::Entity* picture = nullptr;
    ItemFoundBasicAnimation* flightTemplate = nullptr;
    int endings = 0;
};

TEST_F(ItemFoundBasicAnimationTest, FliesInAStraightLineAndEndsOnTheSlotAsItWasAtTheStart) {
    // A Ref, because the clone is destroyed once the flight is over and the Ref then tests as
    // false.
    engine::Ref<SpriteAnimation> flight = &Fly();
    EXPECT_NE(flight.Get(), flightTemplate);
    EXPECT_EQ(At(), engine::Vector3(0, 0, 0));
    Frames(16, kStep);
    EXPECT_EQ(At(), engine::Vector3(32, -16, 0));
    to->transform().SetPosition({-100, 100, 0});  // the slot moves during the flight
    Frames(15, kStep);
    EXPECT_EQ(At(), engine::Vector3(62, -31, 0));
    EXPECT_EQ(endings, 0);
    Tick(kStep);
    EXPECT_EQ(At(), engine::Vector3(64, -32, 0));
    EXPECT_EQ(endings, 0);
    Tick(kStep);  // one second and one frame after the start
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(flight) << "the copy removes itself";
    Frames(4, kStep);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(At(), engine::Vector3(64, -32, 0));
    EXPECT_EQ(engine::Assets::Find<ItemFoundBasicAnimation>("Collect Item Animation"), flightTemplate);
}

TEST_F(ItemFoundBasicAnimationTest, DurationSetsTheNumberOfFrames) {
    struct Case {
        float duration;
        int framesToArrive;
    };
    for (const Case c : {Case{0.25f, 8}, Case{0.5f, 16}, Case{2, 64}}) {
        // Set on the template before Fly clones it, so the new copy takes the duration along. At
        // 1/32 s a frame, 0.25 s makes 8 frames and 2 s makes 64.
        flightTemplate->animationDuration = c.duration;
        endings = 0;
        picture->transform().SetPosition({0, 0, 0});
        Fly();
        Frames(c.framesToArrive - 1, kStep);
        EXPECT_NE(At(), to->transform().position()) << c.duration;
        Tick(kStep);
        EXPECT_EQ(At(), to->transform().position()) << c.duration;
        Frames(2, kStep);
        EXPECT_EQ(endings, 1) << c.duration;
    }
}

TEST_F(ItemFoundBasicAnimationTest, StoppingHalfWayLeavesThePictureAndEndsOnce) {
    engine::Ref<SpriteAnimation> flight = &Fly();
    Frames(8, kStep);
    const engine::Vector3 halfWay = At();
    // Eight of 32 frames are a quarter of the path: 64 / 4 = 16 and -32 / 4 = -8.
    EXPECT_EQ(halfWay, engine::Vector3(16, -8, 0));
    flight->StopAnimation();
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(At(), halfWay);
    flight->StopAnimation();
    EXPECT_EQ(endings, 1);
    // Longer than the 32 frames of a whole flight, so one that still ran would move the picture or
    // end again.
    Frames(40, kStep);
    EXPECT_EQ(At(), halfWay);
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(flight);
}

TEST_F(ItemFoundBasicAnimationTest, ThePictureGoneMidFlightEndsTheFlightQuietly) {
    Fly();
    Frames(4, kStep);
    engine::Destroy(picture);
    Frames(40, kStep);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
