/*
 * Plays the two things that happen at the mirror: a silhouette flashes when the camera comes
 * close, and Elisabeth steps out and speaks once the first four paths are done. BuildMirror makes
 * the scene, and Show, HideContent and MoveCamera stand for the marker being found or lost and the
 * player moving. Both depend on the mirror having been hidden and shown, on the level and on the
 * game's flags, so the order of these calls matters in each test. Results are read from the
 * sounds, the silhouette's colour and the trigger.
 */
#include "game/enigmas/MirrorELV.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/enigmas/MirrorAnimEvent.h"
#include "tests/game/enigmas/ViewRig.h"

namespace {

using engine::LogLevel;
using enigma_testing::Flag;
using Tarvix::Lumora::MirrorELV;
using Tarvix::Lumora::SilhouetteTrigger;

// The camera is at the origin; the mirror half a metre in front of it, its volume reaching from
// 10 to 50 cm: the camera meets it when it comes within 40 cm of the glass.
constexpr engine::Vector3 kAway{0, 0, 0};
// The volume is centred at z 0.5 - 0.2 = 0.3 and is 0.4 deep, so it spans 0.1 to 0.5. The camera's
// sphere of radius 0.05 reaches only 0.05 from kAway, and from kClose it is in the middle.
constexpr engine::Vector3 kClose{0, 0, 0.3f};

class MirrorELVTest : public enigma_testing::ViewTest {
  protected:
    // The mirror content of a place scene: woken while loading, then hidden by the marker's bridge
    // before its first frame (when `hiddenAtOnce`).
    void BuildMirror(ARLevel level = ARLevel::Orlith, bool hiddenAtOnce = true) {
        BuildGame({.level = level});
        auto& exitClip = engine::Assets::Create<engine::AnimationClip>("ExitMirror");
        exitClip.length = 4;
        // The event is placed at the very end of the four-second clip, so the wait for her voice
        // counts from when she has finished stepping out.
        exitClip.AddEvent(4, "OnEndAnim");
        auto& controller = engine::Assets::Create<engine::AnimatorController>("Elisabeth");
        controller.AddTrigger("exitMirror");
        controller.AddState("Idle").AddTransition("ExitMirror").When("exitMirror");
        controller.AddState("ExitMirror", &exitClip);
        auto& voice = engine::Assets::Create<Tarvix::Lumora::Audio::SimpleAudio>("Ghost Voice");
        // Fourteen seconds keep the voice running well past the moments at which the tests look at
        // it or hide the mirror.
        voice.clip = &engine::Assets::Create<engine::AudioClip>("Voice", 14);
        Construct([&] {
            camera = &engine::Entity::Create("AR Camera");
            camera->tag = "MainCamera";
            camera->AddComponent<engine::SphereCollider>().radius = 0.05f;
            content = &engine::Entity::Create("MirrorContent");
            content->transform().SetPosition({0, 0, 0.5f});
            auto& ghostEntity = engine::Entity::Create("MirrorGhost", content);
            ghostEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            auto& silhouetteEntity = engine::Entity::Create("Silhouette", &ghostEntity);
            silhouette = &silhouetteEntity.AddComponent<engine::SpriteRenderer>();
            auto& volume = engine::Entity::Create("SilhouetteVolume", &ghostEntity);
            volume.transform().SetLocalPosition({0, 0, -0.2f});
            auto& box = volume.AddComponent<engine::BoxCollider>();
            box.size = {0.6f, 0.6f, 0.4f};
            box.isTrigger = true;
            trigger = &volume.AddComponent<SilhouetteTrigger>();
            elisabeth = &engine::Entity::Create("Elisabeth", &ghostEntity);
            elisabeth->AddComponent<engine::Animator>().runtimeAnimatorController = &controller;
            elisabeth->AddComponent<MirrorAnimEvent>();
            // She starts inactive, so a test that finds her active knows that the ghost brought
            // her out.
            elisabeth->SetActive(false);
            ghost = &ghostEntity.AddComponent<MirrorELV>();
            ghost->_silhouette = silhouette;
            ghost->_silhouetteSpawnSound = &engine::Assets::Create<engine::AudioClip>("Silhouette", 0.5f);
            ghost->_trigger = trigger;
            ghost->_elisabeth = elisabeth;
            ghost->_voice = &voice;
            ghost->_soundExit = &engine::Assets::Create<engine::AudioClip>("Ghost Exit", 1);
        });
        // Hiding comes after the content has woken but before the first Tick. Otherwise its first
        // frame would run while it is visible, which is the case the parameter lets a test ask
        // for.
        if (hiddenAtOnce) {
            content->SetActive(false);
        }
        Tick();
        log.Clear();
        game.audio->Clear();
    }

    // The frames after the move give the collision with the volume time to be noticed before the
    // test reads the trigger.
    void MoveCamera(engine::Vector3 to) {
        camera->transform().SetPosition(to);
        Frames(3);
    }
    void Show() {
        content->SetActive(true);
        Tick();
    }
    void HideContent() {
        content->SetActive(false);
        Tick();
    }

    // Filled by BuildMirror; a second call in the same test points them at the new scene.
    engine::Entity* camera = nullptr;
    engine::Entity* content = nullptr;
    engine::SpriteRenderer* silhouette = nullptr;
    SilhouetteTrigger* trigger = nullptr;
    engine::Entity* elisabeth = nullptr;
    MirrorELV* ghost = nullptr;
};

TEST_F(MirrorELVTest, TheGhostHiddenBeforeItsFirstFrameStillStepsOutOnceTheFourPathsAreDone) {
    BuildMirror();
    game.flags->SetFlag(Flag::First4PathsCompleted, true);
    // The flag was raised while the content was hidden, so the ghost takes note of it even when
    // inactive and only puts off her appearance.
    EXPECT_TRUE(ghost->IsELVEnabled());
    EXPECT_FALSE(elisabeth->activeSelf()) << "she waits for the mirror to be seen";

    Show();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=red>spawn ELV</color>"));
    EXPECT_TRUE(elisabeth->activeSelf());
    // Losing the mirror disables the animator along with the content. Keeping its state means she
    // doesn't start again from Idle when the mirror is found again.
    EXPECT_TRUE(enigma_testing::Must(elisabeth->GetComponent<engine::Animator>()).keepAnimatorStateOnDisable);
    // One more frame lets the animator take the transition from Idle to ExitMirror.
    Tick();
    EXPECT_TRUE(enigma_testing::Must(elisabeth->GetComponent<engine::Animator>())
                    .GetCurrentAnimatorStateInfo(0)
                    .IsName("ExitMirror"));
    EXPECT_EQ(Started(), std::vector<std::string>{"play:Ghost Exit"});

    // Just past the end of the four-second clip. The voice is still silent at 4.125 + 2.75 = 6.875
    // seconds and has started by 7.125, so it follows the end of the clip by about three seconds.
    Advance(4.125);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "End anim exit miror"));
    Advance(2.75);
    EXPECT_EQ(game.audio->Count("play", "Voice"), 0);
    Advance(0.25);
    EXPECT_EQ(game.audio->Count("play", "Voice"), 1);
    EXPECT_TRUE(game.audio->IsPlaying("Voice"));
    EXPECT_TRUE(ghost->IsELVSpeaking());

    // She comes out once.
    HideContent();
    Show();
    // Long enough for the whole sequence to run again, if showing the mirror restarted it.
    Advance(8);
    EXPECT_EQ(game.audio->Count("play", "Ghost Exit"), 1);
}

TEST_F(MirrorELVTest, HerVoiceStopsWhenTheMirrorIsLostAndStartsAgainUntilTheMirrorEventIsDone) {
    BuildMirror();
    game.flags->SetFlag(Flag::First4PathsCompleted, true);
    Show();
    // The voice starts at about seven seconds, so it is already running when the mirror is lost.
    Advance(7.5);
    ASSERT_TRUE(game.audio->IsPlaying("Voice"));
    HideContent();
    EXPECT_FALSE(game.audio->IsPlaying("Voice"));
    EXPECT_FALSE(ghost->IsELVSpeaking());
    Show();
    // The voice is back within one frame: neither the exit nor the pause before the voice is
    // repeated.
    EXPECT_EQ(game.audio->Count("play", "Voice"), 2) << "from its beginning";
    EXPECT_TRUE(game.audio->IsPlaying("Voice"));

    // The flag is raised while she is speaking; the test looks at the next showing, where the
    // voice must stay off.
    game.flags->SetFlag(Flag::MirrorEventDone, true);
    HideContent();
    Show();
    EXPECT_EQ(game.audio->Count("play", "Voice"), 2);
    EXPECT_FALSE(game.audio->IsPlaying("Voice"));
}

TEST_F(MirrorELVTest, InAHauntedGameTheGhostNeverStepsOut) {
    BuildMirror(ARLevel::Haunted);
    game.flags->SetFlag(Flag::First4PathsCompleted, true);
    game.flags->SetFlag(Flag::First4PathsCompleted, false);
    Show();
    // In Orlith her voice has started by 7.125 seconds, so eight seconds of silence are not just a
    // wait that is too short.
    Advance(8);
    EXPECT_FALSE(ghost->IsELVEnabled());
    EXPECT_FALSE(elisabeth->activeSelf());
    EXPECT_TRUE(Started().empty());
}

TEST_F(MirrorELVTest, TheSilhouetteFlashesOncePerApproachAndFades) {
    BuildMirror();
    Show();
    MoveCamera(kClose);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=green>Enter</color>"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Mirror] start coroutine"));
    EXPECT_EQ(Started(), std::vector<std::string>{"play:Silhouette"});
    // Fully opaque black as soon as the flash starts; only the end of it is gradual.
    EXPECT_EQ(silhouette->color, (engine::Color{0, 0, 0, 1}));
    EXPECT_TRUE(trigger->triggered);

    // Back and close again while it shows: nothing more.
    MoveCamera(kAway);
    MoveCamera(kClose);
    EXPECT_EQ(game.audio->Count("play", "Silhouette"), 1);

    // Two seconds fully visible, then a fade of one second.
    Advance(1.75);
    EXPECT_EQ(silhouette->color.a, 1);
    Advance(0.75);
    // About 2.5 seconds in, half of the fade is over. The tolerance covers the frames already
    // spent moving the camera.
    EXPECT_NEAR(silhouette->color.a, 0.5f, 0.15f);
    Advance(0.75);
    EXPECT_EQ(silhouette->color.a, 0);
    // The trigger is released when the fade ends, which is what allows another flash.
    EXPECT_FALSE(trigger->triggered);

    // The camera is still inside the volume, so it has to leave before it can enter again.
    MoveCamera(kAway);
    MoveCamera(kClose);
    EXPECT_EQ(game.audio->Count("play", "Silhouette"), 2);
}

TEST_F(MirrorELVTest, TheVolumeWaitsForTheMirrorToBeHiddenOnceAndOnlyTheCameraCounts) {
    BuildMirror(ARLevel::Orlith, false);
    MoveCamera(kClose);
    EXPECT_FALSE(trigger->triggered) << "never hidden yet";
    MoveCamera(kAway);

    // Hiding once is what makes the volume start to respond; the same approach had no effect
    // before.
    HideContent();
    Show();
    camera->tag = "Untagged";
    MoveCamera(kClose);
    EXPECT_FALSE(trigger->triggered);
    // The camera backs off before it gets its tag back, so that the next approach is a new entry.
    MoveCamera(kAway);
    camera->tag = "MainCamera";
    MoveCamera(kClose);
    EXPECT_TRUE(trigger->triggered);

    // Hiding the mirror mid-flash ends it: invisible and ready for the next approach.
    HideContent();
    EXPECT_EQ(silhouette->color.a, 0);
    EXPECT_FALSE(trigger->triggered);
}

TEST_F(MirrorELVTest, OnceTheGhostMayComeOutNoSilhouetteShows) {
    BuildMirror(ARLevel::Haunted);
    // In Haunted she never comes out, so the silhouette stays.
    game.flags->SetFlag(Flag::First4PathsCompleted, true);
    Show();
    MoveCamera(kClose);
    EXPECT_EQ(game.audio->Count("play", "Silhouette"), 1);

    // Called by hand to start the second half from a fresh set-up, this time in Orlith, where the
    // same flag does let her out.
    SetUp();
    BuildMirror();
    game.flags->SetFlag(Flag::First4PathsCompleted, true);
    Show();
    MoveCamera(kClose);
    // The trigger still notes the camera, so triggered alone doesn't mean that a flash is showing;
    // the sound and the alpha tell that.
    EXPECT_TRUE(trigger->triggered);
    EXPECT_EQ(game.audio->Count("play", "Silhouette"), 0);
    EXPECT_EQ(silhouette->color.a, 0);
}

}  // namespace
