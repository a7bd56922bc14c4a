/*
 * Checks the reactions that fire an animator trigger, set an animator bool, or play and rewind a
 * clip, each finding its target from the object that calls it. The tests create a reaction asset,
 * call React with one object of the room as the caller, run frames where time matters, and then
 * read the animators, the log and the asset. Because one asset serves many callers, several tests
 * reuse it to show what it remembers between calls. The clip tests count exact frames, so the clip
 * lengths and the frame numbers depend on each other.
 */
#include "game/gameplay/catalogue/AnimationReactions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/testing.h"
#include "tests/game/gameplay/catalogue/CatalogueRig.h"

namespace Tarvix::Lumora {
namespace {

using catalogue_testing::AddAnimator;
using catalogue_testing::InState;
using catalogue_testing::MakeDoorController;
using engine::LogLevel;

// Animators sit at three levels of one branch, so the tests can tell the caller's own animator,
// the nearest one above it and a farther one apart.
class AnimationReactionsTest : public catalogue_testing::CatalogueTest {
  protected:
    // Cabinet (animator) > Door (animator) > Handle (touchable, with or without its own animator);
    // Shelf (touchable, no animator); Lonely (touchable, its own animator only).
    void SetUp() override {
        CatalogueTest::SetUp();
        BuildRoom([this] {
            engine::Entity& cabinetEntity = engine::Entity::Create("Cabinet");
            cabinet = &AddAnimator(cabinetEntity, MakeDoorController("Cabinet"));
            engine::Entity& doorEntity = engine::Entity::Create("Door", &cabinetEntity);
            door = &AddAnimator(doorEntity, MakeDoorController("Door"));
            handle = &AddObject("Handle", &doorEntity);
            handleAnimator = &AddAnimator(handle->entity(), MakeDoorController("Handle"));
            knob = &AddObject("Knob", &doorEntity);
            shelf = &AddObject("Shelf");
            lonely = &AddObject("Lonely");
            lonelyAnimator = &AddAnimator(lonely->entity(), MakeDoorController("Lonely"));
        });
        // Anything logged while the room was built is dropped, since tests compare the whole log.
        log.Clear();
    }

    // Every animator back in "Idle", its trigger cleared, not keeping its state.
    void ResetAnimators() {
        for (engine::Animator* animator : {cabinet, door, handleAnimator, lonelyAnimator}) {
            animator->ResetTrigger("Open");
            animator->Play("Idle");
            animator->keepAnimatorStateOnDisable = false;
        }
        // One frame runs so that the animators have taken up the reset before a test reads them.
        Tick();
    }

    // The order is cabinet, door, handle, lonely, and the expected lists in the tests depend on
    // it.
    std::vector<bool> Opened() const {
        return {InState(*cabinet, "Opened"), InState(*door, "Opened"), InState(*handleAnimator, "Opened"),
                InState(*lonelyAnimator, "Opened")};
    }

    engine::Animator* cabinet = nullptr;
    engine::Animator* door = nullptr;
    engine::Animator* handleAnimator = nullptr;
    engine::Animator* lonelyAnimator = nullptr;
    BasicObject* handle = nullptr;
    BasicObject* knob = nullptr;
    BasicObject* shelf = nullptr;
    BasicObject* lonely = nullptr;
};

TEST_F(AnimationReactionsTest, TriggerFiresTheCallersOwnAnimatorAndLogsIt) {
    auto& trigger = engine::Assets::Create<AnimationTrigger>("Open Handle");
    trigger.triggerName = "Open";
    trigger.React(*handle);
    trigger.React(*shelf);
    // A trigger only sets a flag; the animator changes state when the next frame updates it.
    Tick();
    EXPECT_EQ(Opened(), (std::vector<bool>{false, false, true, false}));
    // The asset kept its default settings, so keeping the state on disable is on by default, and
    // only the animator that was reached gets it.
    EXPECT_TRUE(handleAnimator->keepAnimatorStateOnDisable);
    EXPECT_FALSE(door->keepAnimatorStateOnDisable);
    // The log line is written even when the caller has no animator, with "Null" in its place;
    // nothing else happens then.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Trigger : Open animator ? Handle (Animator)",
                                                     "Trigger : Open animator ? Null"}));
}

TEST_F(AnimationReactionsTest, ParentTriggerSkipsTheCallersOwnAnimator) {
    struct Case {
        const char* what;
        const char* caller;
        std::vector<bool> opened;
    };
    // The search stops at the first animator above the caller: Handle and Knob both open Door and
    // never Cabinet.
    const std::vector<Case> cases = {
        {"own animator and a parent's: the parent's", "Handle", {false, true, false, false}},
        {"no own animator: the nearest parent's", "Knob", {false, true, false, false}},
        {"no animator anywhere above", "Shelf", {false, false, false, false}},
        {"only its own animator", "Lonely", {false, false, false, false}},
    };
    for (const bool keep : {true, false}) {
        for (const Case& c : cases) {
            // The animators are shared by all eight rounds, so each one has to start from Idle
            // with its flags cleared.
            ResetAnimators();
            ASSERT_EQ(Opened(), (std::vector<bool>{false, false, false, false}));
            auto& trigger = engine::Assets::Create<AnimatorInParentTrigger>("Open Parent");
            trigger.triggerName = "Open";
            trigger.keepAnimatorControllerStateOnDisable = keep;
            trigger.React(*engine::Entity::Find(c.caller)->GetComponent<BasicObject>());
            Tick();
            EXPECT_EQ(Opened(), c.opened) << c.what;
            // Entry 1 is the door. Its flag is expected only when the reaction asked for it and
            // also reached the door, so Shelf and Lonely leave it off even with keep set.
            EXPECT_EQ(door->keepAnimatorStateOnDisable, keep && c.opened[1]) << c.what;
            EXPECT_FALSE(handleAnimator->keepAnimatorStateOnDisable) << c.what;
            EXPECT_FALSE(lonelyAnimator->keepAnimatorStateOnDisable) << c.what;
        }
    }
}

TEST_F(AnimationReactionsTest, SetBoolSetsTheCallersOwnAnimatorOnly) {
    // True comes first, so the round with false finds the keep flag already set and proves that
    // the reaction also clears it.
    for (const bool value : {true, false}) {
        // Starts from the opposite value, so a reaction that did nothing would fail the check.
        handleAnimator->SetBool("Lit", !value);
        auto& setBool = engine::Assets::Create<AnimatorSetBool>("Light");
        setBool.boolName = "Lit";
        setBool.value = value;
        setBool.keepAnimatorControllerStateOnDisable = value;
        setBool.React(*handle);
        // Knob has no animator of its own, so nothing is set. Unlike the parent trigger, this
        // reaction does not look further up.
        setBool.React(*knob);
        EXPECT_EQ(handleAnimator->GetBool("Lit"), value);
        EXPECT_EQ(handleAnimator->keepAnimatorStateOnDisable, value);
        EXPECT_FALSE(door->GetBool("Lit")) << "the parent of a caller without animator is left alone";
        // Unlike AnimationTrigger, this reaction logs nothing, not even for a caller without an
        // animator.
        EXPECT_TRUE(log.Texts().empty());
    }
}

TEST_F(AnimationReactionsTest, HashedNamesFollowARenamedParameter) {
    engine::AnimatorController& controller = MakeDoorController("Lantern");
    // The second parameter has to exist in the controller, since the test also expects no
    // warnings.
    controller.AddBool("Sealed");
    BasicObject& lantern = AddObject("Lantern");
    engine::Animator& animator = AddAnimator(lantern.entity(), controller);
    auto& setBool = engine::Assets::Create<AnimatorSetBool>("Light");
    setBool.boolName = "Lit";
    setBool.value = true;
    setBool.React(lantern);
    // The same asset is renamed after its first use. A hash kept from "Lit" would set that
    // parameter again and leave "Sealed" false.
    setBool.boolName = "Sealed";
    setBool.React(lantern);
    EXPECT_TRUE(animator.GetBool("Lit"));
    EXPECT_TRUE(animator.GetBool("Sealed"));
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

// These reactions get their target from the caller passed to React, and both forms of Init throw,
// so code that initialises reactions in bulk has to reckon with that.
TEST_F(AnimationReactionsTest, AnimatorReactionsRefuseInitialisation) {
    auto& handleEntity = handle->entity();
    std::vector<Reaction*> reactions = {&engine::Assets::Create<AnimationTrigger>("Trigger"),
                                        &engine::Assets::Create<AnimatorInParentTrigger>("Parent Trigger"),
                                        &engine::Assets::Create<AnimatorSetBool>("Set Bool"),
                                        &engine::Assets::Create<ParentAnimationPlay>("Parent Play")};
    for (Reaction* reaction : reactions) {
        EXPECT_THROW(reaction->Init(), engine::NotImplementedError) << reaction->name;
        EXPECT_THROW(reaction->Init(handleEntity), engine::NotImplementedError) << reaction->name;
    }
}

// A chest whose lid clip plays from the chest's Animation; the lid is what the player touches.
class ParentAnimationPlayTest : public catalogue_testing::CatalogueTest {
  protected:
    // The animation is on the chest and the lid is its child, so a reaction called by the lid has
    // to look upwards to find it.
    struct Chest {
        engine::Animation* animation = nullptr;
        BasicObject* lid = nullptr;
    };

    static Chest BuildChest(const std::string& name, float length) {
        // Every chest's lid clip has the same name, so that one asset can name their state.
        auto& clip = engine::Assets::Create<engine::AnimationClip>("Open");
        clip.length = length;
        engine::Entity& entity = engine::Entity::Create(name);
        Chest chest;
        chest.animation = &entity.AddComponent<engine::Animation>();
        // Automatic play is off, so a running clip can only come from the reaction.
        chest.animation->playAutomatically = false;
        chest.animation->clip = &clip;
        chest.animation->AddClip(clip);
        chest.lid = &AddObject(name + " Lid", &entity);
        return chest;
    }

    void SetUp() override {
        CatalogueTest::SetUp();
        BuildRoom([this] {
            // The lengths are whole numbers of frames: 0.25 seconds is 16 and 0.75 seconds is 48,
            // which keeps the exact comparisons free of rounding.
            small = BuildChest("Small Chest", 0.25f);
            large = BuildChest("Large Chest", 0.75f);
            loose = &AddObject("Loose Lid");
        });
        play = &engine::Assets::Create<ParentAnimationPlay>("Open Chest");
        play->animationName = "Open";
        log.Clear();
    }

    // Requires that the chest has a state called "Open", because the pointer is used without a
    // check.
    static engine::AnimationState& Open(const Chest& chest) { return *chest.animation->GetState("Open"); }

    Chest small;
    Chest large;
    BasicObject* loose = nullptr;
    ParentAnimationPlay* play = nullptr;
};

// A clip stops in the frame after its time reaches its end; the reaction's wait sees it at the end
// of that frame. Frames are 1/64 s: a quarter-second clip plays for 16 frames and stops in the 17th.
TEST_F(ParentAnimationPlayTest, PlaysTheParentsClipFromItsStartOnce) {
    // Leaves the state halfway and running backwards, so React has to reset both time and speed
    // for the clip to play forwards from 0.
    Open(small).time = 0.125f;
    Open(small).speed = -1;
    play->React(*small.lid);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Small Chest (Animation)"});
    EXPECT_EQ(play->animation, small.animation);
    EXPECT_TRUE(play->_isAnimationPlaying);
    EXPECT_TRUE(small.animation->IsPlaying("Open"));
    EXPECT_EQ(Open(small).time, 0.0f);
    EXPECT_EQ(Open(small).speed, 1.0f);

    Frames(16);
    EXPECT_TRUE(play->_isAnimationPlaying);
    Frames(1);
    EXPECT_FALSE(small.animation->isPlaying());
    // The time stays at the clip's end and does not move on to 17/64 in the frame that stops it.
    EXPECT_EQ(Open(small).time, 0.25f);
    EXPECT_FALSE(play->_isAnimationPlaying);
}

TEST_F(ParentAnimationPlayTest, RewindsAfterTheSoundHasPlayed) {
    play->willBeRewind = true;
    // Half a second is 32 frames, counted from the end of the forward run.
    play->audio = &engine::Assets::Create<engine::AudioClip>("Creak", 0.5f);
    play->React(*small.lid);

    Frames(17);
    EXPECT_FALSE(small.animation->isPlaying()) << "the forward run is over";
    // The flag covers the whole sequence, so it stays set through the pause between the forward
    // run and the rewind.
    EXPECT_TRUE(play->_isAnimationPlaying);
    // This makes 48 frames in all. The rewind is due in frame 49, which is 17 for the forward run
    // plus 32 for the sound.
    Frames(31);
    EXPECT_FALSE(small.animation->isPlaying()) << "the sound is still playing";
    Frames(1);
    EXPECT_TRUE(small.animation->IsPlaying("Open")) << "half a second later the rewind has begun";
    EXPECT_EQ(Open(small).speed, -1.0f);
    // The first backward step falls in the same frame, so the time is already 15/64 and not the
    // full 0.25.
    EXPECT_EQ(Open(small).time, 0.25f - 1.0f / 64.0f);
    EXPECT_TRUE(play->_isAnimationPlaying);

    // Fifteen more steps bring 15/64 down to 0. As on the way forward, the stop and the cleared
    // flag follow one frame later.
    Frames(15);
    EXPECT_EQ(Open(small).time, 0.0f);
    EXPECT_TRUE(play->_isAnimationPlaying);
    Frames(1);
    EXPECT_FALSE(small.animation->isPlaying());
    EXPECT_EQ(Open(small).time, 0.0f);
    EXPECT_FALSE(play->_isAnimationPlaying);
}

TEST_F(ParentAnimationPlayTest, RewindsAtOnceWithoutSound) {
    play->willBeRewind = true;
    play->React(*small.lid);
    Frames(17);
    EXPECT_FALSE(small.animation->isPlaying());
    // With no sound to wait for, the rewind starts in the very next frame, the 18th.
    Frames(1);
    EXPECT_TRUE(small.animation->isPlaying());
    EXPECT_EQ(Open(small).speed, -1.0f);
    // The first backward step is already done, so 15 frames reach the start and the 16th stops the
    // clip: 34 frames for the whole run.
    Frames(16);
    EXPECT_FALSE(play->_isAnimationPlaying);
    EXPECT_EQ(Open(small).time, 0.0f);
}

TEST_F(ParentAnimationPlayTest, DoesNothingWithoutAnimationOrState) {
    play->React(*loose);
    // With no Animation above the caller the reaction logs "Null" and starts nothing.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Null"});
    EXPECT_FALSE(play->_isAnimationPlaying);

    log.Clear();
    // Here the Animation is found and logged, but it has no state of this name, so neither the
    // clip nor the flag is started.
    play->animationName = "Close";
    play->React(*small.lid);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Small Chest (Animation)"});
    EXPECT_FALSE(small.animation->isPlaying());
    EXPECT_FALSE(play->_isAnimationPlaying);
}

TEST_F(ParentAnimationPlayTest, TheSharedAssetFollowsItsLastActivation) {
    play->React(*large.lid);
    play->React(*small.lid);
    // The asset remembers a single animation, and the second call replaces the first without
    // stopping the clip already running there.
    EXPECT_EQ(play->animation, small.animation);
    EXPECT_TRUE(large.animation->isPlaying());

    // Both waits now watch the small chest: the play state ends with it, while the large one still
    // plays.
    Frames(17);
    EXPECT_FALSE(small.animation->isPlaying());
    EXPECT_TRUE(large.animation->isPlaying());
    EXPECT_FALSE(play->_isAnimationPlaying);

    // The large chest is 17 frames into its clip at this point, and reacting again sends it back
    // to 0.
    play->React(*large.lid);
    EXPECT_EQ(play->animation, large.animation);
    EXPECT_TRUE(play->_isAnimationPlaying);
    EXPECT_EQ(Open(large).time, 0.0f) << "started over";
    // The full 48 frames are needed again, plus one for the stop. Without the restart the clip
    // would have ended after 32 more.
    Frames(48);
    EXPECT_TRUE(play->_isAnimationPlaying);
    Frames(1);
    EXPECT_FALSE(play->_isAnimationPlaying);
}

TEST_F(ParentAnimationPlayTest, TheWaitEndsWithItsCaller) {
    play->React(*small.lid);
    // The wait runs on the lid that called, while the clip belongs to the chest. Destroying the
    // lid ends the wait but lets the clip play out.
    engine::Destroy(small.lid->entity());
    // Twice the clip's 16 frames, so it has certainly stopped. The flag stays set because only the
    // wait would have cleared it.
    Frames(32);
    EXPECT_FALSE(small.animation->isPlaying());
    EXPECT_TRUE(play->_isAnimationPlaying) << "nobody was left to see the end";
}

}  // namespace
}  // namespace Tarvix::Lumora
