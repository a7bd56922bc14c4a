/*
 * Checks that a clock sounds only while it is both marked working and active, judging by the
 * recorded audio events as well as by what the clock reports. BuildClocks places a working clock
 * under a content entity and a stopped one at the root, and Ticking reduces the audio log to a net
 * count that the tests follow through hiding, repair and the chime. Another test destroys a clock
 * and looks at the shared static list. The last test builds no clocks and drives an animator until
 * a state behaviour shows a hidden view.
 */
#include "game/enigmas/ClockEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "game/enigmas/OpenClock.h"
#include "tests/game/enigmas/ViewRig.h"

namespace {

using Tarvix::Lumora::Audio::AudioManager;

class ClockEventsTest : public enigma_testing::ViewTest {
  protected:
    // The Orlith clock works from the start; the Haunted one does not until it is repaired.
    void BuildClocks() {
        BuildGame();
        Construct([&] {
            auto& tick = engine::Assets::Create<engine::AudioClip>("Tick", 1.0f);
            auto& orlithContent = engine::Entity::Create("ClockContent");
            content = &orlithContent;
            auto& orlith = engine::Entity::Create("OrlithClock", &orlithContent);
            orlith.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            working = &orlith.AddComponent<ClockEvents>();
            working->_workClip = &tick;
            working->_isClockWorking = true;
            auto& haunted = engine::Entity::Create("HauntedClock");
            haunted.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            stopped = &haunted.AddComponent<ClockEvents>();
            stopped->_workClip = &tick;
        });
    }

    // Each recorded play of the clip adds 1 and each stop takes 1 away, so play, stop, play gives
    // 1. Other clips and other kinds of event add nothing. The result is right only if the log
    // holds every event since the clocks were built, so a test must not clear it halfway.
    int Ticking() const {
        int count = 0;
        for (const auto& entry : game.audio->events()) {
            count += entry.clip == "Tick" ? (entry.kind == "play" ? 1 : entry.kind == "stop" ? -1 : 0) : 0;
        }
        return count;
    }

    engine::Entity* content = nullptr;
    ClockEvents* working = nullptr;
    ClockEvents* stopped = nullptr;
};

TEST_F(ClockEventsTest, AWorkingClockTicksOnlyWhileItsContentIsShown) {
    BuildClocks();
    EXPECT_TRUE(working->IsClockTicking());
    EXPECT_FALSE(stopped->IsClockTicking());
    EXPECT_EQ(Ticking(), 1);
    EXPECT_EQ(ClockEvents::list.size(), 2u);

    // Only the parent is switched off. The stop it causes takes the count from 1 to 0 while the
    // working mark survives, which is why showing the parent again is enough to restart the sound.
    content->SetActive(false);
    EXPECT_FALSE(working->IsClockTicking());
    EXPECT_EQ(Ticking(), 0);
    EXPECT_TRUE(working->IsClockWorking());
    content->SetActive(true);
    EXPECT_TRUE(working->IsClockTicking());
    EXPECT_EQ(Ticking(), 1);

    // Repairing the other clock sets it going, once.
    stopped->SetClockWorking(true);
    // SetClockWorking has already started the sound, so this second request must add no play
    // event: the count goes from 1 to 2, not to 3.
    stopped->ClockWorks();
    EXPECT_EQ(Ticking(), 2);
    EXPECT_TRUE(game.audio->IsPlaying("Tick"));
}

TEST_F(ClockEventsTest, TheClockChimeStopsEveryClock) {
    BuildClocks();
    stopped->SetClockWorking(true);
    ASSERT_EQ(Ticking(), 2);
    AudioManager::instance->ActivateClockChime();
    EXPECT_TRUE(AudioManager::instance->clockChime->activeSelf());
    // Unlike hiding the content, the chime also clears the working mark, so nothing is left to
    // restart the sound later.
    for (const ClockEvents* clock : {working, stopped}) {
        EXPECT_FALSE(clock->IsClockWorking());
        EXPECT_FALSE(clock->IsClockTicking());
    }
    EXPECT_EQ(Ticking(), 0);
    EXPECT_FALSE(game.audio->IsPlaying("Tick"));
    // Shown again, a stopped clock stays silent.
    content->SetActive(false);
    content->SetActive(true);
    EXPECT_EQ(Ticking(), 0);
}

TEST_F(ClockEventsTest, ADestroyedClockLeavesTheList) {
    BuildClocks();
    engine::Destroy(working->entity());
    Tick();
    ASSERT_EQ(ClockEvents::list.size(), 1u);
    EXPECT_EQ(ClockEvents::list.front().Get(), stopped);
    // The static setter acts through the list, and the clock left in it was built stopped, so its
    // ticking comes from this call.
    ClockEvents::SetIsClockWorking(true);
    EXPECT_TRUE(stopped->IsClockTicking());
}

TEST_F(ClockEventsTest, TheEndOfTheOpeningAnimationShowsTheRepairView) {
    BuildGame({.level = ARLevel::Haunted});
    auto& opening = engine::Assets::Create<engine::AnimationClip>("Opening");
    opening.length = 1.0f;
    auto& controller = engine::Assets::Create<engine::AnimatorController>("Haunted Clock");
    controller.AddTrigger("Open");
    controller.AddState("Closed").AddTransition("Opening").When("Open");
    // The behaviour is given the name of the root, but what it must show is the inactive child
    // below it. With an exit time of 1 the state plays its one-second clip through once before
    // moving on.
    controller.AddState("Opening", &opening)
        .AddStateMachineBehaviour<OpenClock>(std::string("RepairClockEnigmaRoot"))
        .AddTransition("Closing")
        .WithExitTime(1);
    controller.AddState("Closing");
    engine::Animator* animator = nullptr;
    engine::Entity* view = nullptr;
    Construct([&] {
        auto& root = engine::Entity::Create("RepairClockEnigmaRoot");
        view = &engine::Entity::Create("RepairClockEnigma", &root);
        view->SetActive(false);
        animator = &engine::Entity::Create("HauntedClock").AddComponent<engine::Animator>();
        animator->runtimeAnimatorController = &controller;
    });
    Tick();
    animator->SetTrigger("Open");
    // 0.875 s lies inside the one-second clip; the 0.25 s added below brings the total to 1.125 s,
    // past its end with some frames to spare.
    Advance(0.875);
    EXPECT_FALSE(view->activeSelf()) << "the clock is still opening";
    Advance(0.25);
    EXPECT_TRUE(view->activeSelf());
}

}  // namespace
