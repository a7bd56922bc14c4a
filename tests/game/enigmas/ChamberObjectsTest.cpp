/*
 * Checks the moving and changing pieces of the chamber: furniture that shakes at intervals, a
 * monster that dissolves and then ends the game, a component that shows entities while it is on,
 * and a drawer animation that sets a flag. The tests step simulated time at 64 frames a second and
 * look at the state between steps, so durations are compared as frame counts or to within a frame.
 * The dissolve tests also follow the end of the game after its cause is gone, or after the player
 * has left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Renderer.h"
#include "game/enigmas/Dissolver.h"
#include "game/enigmas/EntitiesToggler.h"
#include "game/enigmas/MovableChamberObject.h"
#include "game/enigmas/OpenDrawer.h"
#include "tests/game/enigmas/EndingRig.h"
#include "tests/game/enigmas/EnigmaRig.h"

namespace {

using enigma_testing::Flag;
using enigma_testing::FlagsManager;
using enigma_testing::LoadedScenes;
using enigma_testing::Must;

class ChamberObjectsTest : public enigma_testing::PuzzleTest {};

// A shake goes out and back: half-way through it the piece is a whole amplitude away.
engine::AnimationCurve OutAndBack() {
    // The curve peaks at 1 and is flat at its keys, so it does not overshoot and the furthest
    // reach equals the amplitude.
    return engine::AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
}

TEST_F(ChamberObjectsTest, FurnitureRestsBetweenOneSecondShakesFiveToTenSecondsApart) {
    ForEachCase({true, false}, [&](const bool& xAxis) {
        SCOPED_TRACE(xAxis ? "along x" : "along z");
        BuildGame();
        auto& wardrobe = engine::Entity::Create("Wardrobe");
        // A start away from the origin on every axis makes "kept its place" and "moved to the
        // origin" two different results.
        wardrobe.transform().SetLocalPosition({0.5f, 2, 3});
        auto& shaker = wardrobe.AddComponent<MovableChamberObject>();
        shaker._shakeCurve = OutAndBack();
        shaker._isXAxis = xAxis;
        shaker._amplitude = 0.25f;

        // Frame numbers of one shake; end stays -1 while the shake is still running.
        struct Shake {
            int start = -1;
            int end = -1;
        };
        std::vector<Shake> shakes;
        int frame = 0;
        bool wasShaking = false;
        float furthest = 0;
        // One minute is enough for five shakes even with the longest rests: starts at 10, 21, 32,
        // 43 and 54 s, each a 10 s rest and a 1 s shake apart.
        for (; frame < 64 * 60; ++frame) {
            Tick();
            const engine::Vector3 at = wardrobe.transform().localPosition();
            // Comparing with the previous frame finds the edges: off to on opens a record, on to
            // off closes it.
            if (shaker._isShaking && !wasShaking) {
                shakes.push_back({frame, -1});
            }
            if (!shaker._isShaking && wasShaking) {
                shakes.back().end = frame;
                EXPECT_EQ(at, (engine::Vector3{0, 0, 0})) << "back at the local origin";
            }
            if (shaker._isShaking) {
                // Only the shaking axis moves; the others keep the place the piece had.
                EXPECT_FLOAT_EQ(at.y, shakes.size() == 1 ? 2.0f : 0.0f);
                // During the first shake the still axes hold the starting place. That shake ends
                // at the local origin, so from the second one on they are 0.
                EXPECT_FLOAT_EQ(xAxis ? at.z : at.x, shakes.size() == 1 ? (xAxis ? 3.0f : 0.5f) : 0.0f);
                furthest = std::max(furthest, std::abs(xAxis ? at.x : at.z));
            } else if (shakes.empty()) {
                EXPECT_EQ(at, (engine::Vector3{0.5f, 2, 3})) << "untouched before its first shake";
            } else {
                EXPECT_EQ(at, (engine::Vector3{0, 0, 0})) << "at rest between shakes";
            }
            wasShaking = shaker._isShaking;
        }
        ASSERT_GE(shakes.size(), 5U);
        EXPECT_LE(shakes.front().start, 10 * 64 + 1);
        // The peak falls half a second in, which is a whole number of frames, so a frame lands on
        // it.
        EXPECT_FLOAT_EQ(furthest, 0.25f);
        // The last shake is left out because the minute may run out before it ends, and it has no
        // rest after it to measure.
        for (std::size_t i = 0; i + 1 < shakes.size(); ++i) {
            EXPECT_EQ(shakes[i].end - shakes[i].start, 64) << "one second of shaking";
            const int pause = shakes[i + 1].start - shakes[i].end;
            // The rest is only noticed on frame boundaries, so the limits of 320 and 640 frames
            // are widened by one or two.
            EXPECT_GE(pause, 5 * 64 - 1);
            EXPECT_LE(pause, 10 * 64 + 2);
        }
    });
}

class DissolverTest : public enigma_testing::PuzzleTest {
  protected:
    void Build() {
        BuildGame();
        clock = &enigma_testing::AddEnding(*game.game);
        body = &engine::Assets::Create<engine::Material>("mat_monster");
        // A known start value on the shared material lets a test notice if the dissolve writes to
        // it.
        body->SetFloat(Dissolver::kDissolveValue, 0);
        Construct([this] {
            auto& monster = engine::Entity::Create("Monster");
            dissolver = &monster.AddComponent<Dissolver>();
            auto& bodyEntity = engine::Entity::Create("MonsterBody", &monster);
            renderer = &bodyEntity.AddComponent<engine::MeshRenderer>();
            renderer->SetSharedMaterial(body);
            dissolver->_renderers = {renderer};
            // With a straight line the dissolve value equals the share of the time gone: 2.5 of 5
            // s gives 0.5.
            dissolver->_dissolveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
            // The entity to be hidden is the child, so hiding it does not switch off the dissolver
            // on the parent.
            dissolver->_monsterToggler = &bodyEntity;
        });
        // Counts instead of setting a mark, so that a second notification would show.
        dissolver->OnDissolveFinished.Add([this] { ++finished; });
        Tick();
        log.Clear();
    }

    // Asks the renderer for the material it uses now, which during a dissolve is no longer the one
    // in body.
    float Dissolved() const { return renderer->sharedMaterial()->GetFloat(Dissolver::kDissolveValue); }

    enigma_testing::TimeManager* clock = nullptr;
    engine::Material* body = nullptr;
    Dissolver* dissolver = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    int finished = 0;
};

TEST_F(DissolverTest, TheMonsterDissolvesInFiveSecondsAndTheGameEndsTwentyTwoSecondsAfterTheStart) {
    Build();
    // Ten minutes of play first, so the 22 seconds are seen to count from the dissolve and not
    // from the start of the game.
    Advance(600);
    dissolver->ExecuteDissolve();
    const double start = engine::Time::time();
    EXPECT_FLOAT_EQ(Dissolved(), 0);
    Advance(2.5);
    EXPECT_NEAR(Dissolved(), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(body->GetFloat(Dissolver::kDissolveValue), 0) << "the shared material is left alone";
    EXPECT_TRUE(dissolver->_monsterToggler->activeSelf());
    // The extra frame carries the clock past the five-second mark, so the final step has run.
    Advance(2.5 + kFrame);
    EXPECT_FALSE(dissolver->_monsterToggler->activeSelf());
    EXPECT_EQ(finished, 1);
    EXPECT_GT(Dissolved(), 0.99f);

    // The monster goes with its place; the end it asked for still comes.
    engine::Destroy(dissolver->entity());
    // Stops one frame short of 22 s after the start. The end time must still be empty there and be
    // filled by the next tick, which pins the moment to a single frame.
    Advance(start + 22 - kFrame - engine::Time::time());
    EXPECT_EQ(game.game->EndTime(), "");
    Tick();
    EXPECT_NE(game.game->EndTime(), "") << "the finishing time is recorded";
    // The scene load shows up one tick after the end has been recorded.
    Tick();
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Orlith - Epilogue"});
    EXPECT_EQ(finished, 1);
}

TEST_F(DissolverTest, LeavingTheGameDuringTheWaitLoadsNoEpilogueOverWhatComesNext) {
    enum class Then { ResetAndMenu, MenuOnly, NextGame, AnotherSuccess };
    struct Case {
        const char* name;
        Then then;
        // The full list of scenes expected to have been loaded, so an extra epilogue would fail
        // the comparison.
        std::vector<std::string> scenesAfter;
        std::vector<std::string> warnings;
    };
    // Only the two cases that replace the game without telling its manager expect a warning; a
    // reset or an earlier end leaves nothing to ignore.
    const std::vector<Case> cases = {
        {"back to the menu through the game manager", Then::ResetAndMenu, {"Loading"}, {}},
        {"the menu loaded by the scenes manager alone",
         Then::MenuOnly,
         {"Loading"},
         {"<color=cyan>[GameManager]</color> The game that asked for this end is over: the end is ignored."}},
        {"a new game started meanwhile",
         Then::NextGame,
         {"Orlith - MainScene"},
         {"<color=cyan>[GameManager]</color> The game that asked for this end is over: the end is ignored."}},
        {"the game won another way", Then::AnotherSuccess, {"Orlith - Epilogue"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own rig by calling SetUp and TearDown here, inside the pair that
        // gtest runs around the whole test, so both are repeated.
        SetUp();
        Build();
        Advance(60);
        dissolver->ExecuteDissolve();
        // Three seconds is inside both the 5 s dissolve and the 22 s wait, so the player leaves
        // while the end is still pending.
        Advance(3);
        switch (c.then) {
            case Then::ResetAndMenu:
                game.game->LoadMainMenu();
                break;
            case Then::MenuOnly:
                ScenesManager::Instance()->LoadMainMenu();
                break;
            case Then::NextGame:
                LoadScene("Orlith - MainScene", [] { enigma_testing::AddEnding(*GameManager::Instance()); });
                break;
            case Then::AnotherSuccess:
                game.game->End(true);
                break;
        }
        // Taken after leaving, because a win another way has already recorded a time. The 30 s
        // that follow go well beyond the 22 s mark.
        const std::string endTime = game.game->EndTime();
        Advance(30);
        EXPECT_EQ(LoadedScenes(), c.scenesAfter);
        EXPECT_EQ(game.game->EndTime(), endTime) << "no second end";
        EXPECT_FALSE(game.game->IsWaitingToEnd());
        EXPECT_EQ(log.Texts(engine::LogLevel::Warning), c.warnings);
        TearDown();
    }
}

TEST_F(ChamberObjectsTest, AnEntitiesTogglerShowsItsEntitiesExactlyWhileItIsOn) {
    BuildGame();
    auto& step = engine::Entity::Create("StepInventory1");
    auto& arrow = engine::Entity::Create("InventoryArrow");
    auto& glow = engine::Entity::Create("InventoryGlow");
    arrow.SetActive(false);
    auto& toggler = step.AddComponent<EntitiesToggler>();
    // The empty entry in the middle must be passed over: the glow after it is still expected to
    // switch.
    toggler._entities = {&arrow, nullptr, &glow};
    // The component was added before its list was filled, so it is switched off and on again to
    // act on the full list.
    toggler.SetEnabled(false);
    toggler.SetEnabled(true);
    EXPECT_TRUE(arrow.activeSelf());
    EXPECT_TRUE(glow.activeSelf());
    // Switching off the entity counts as off, although the component itself stays enabled.
    step.SetActive(false);
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_FALSE(glow.activeSelf());
    step.SetActive(true);
    EXPECT_TRUE(arrow.activeSelf());
    toggler.SetEnabled(false);
    EXPECT_FALSE(glow.activeSelf());
}

TEST_F(ChamberObjectsTest, LeavingTheDrawersOpeningStateMarksItOpenQuietlyAndPlaysOnAFreeEvenSource) {
    struct Case {
        const char* name;
        std::vector<std::size_t> busy;
        int sourcePlayed;  // -1: none
    };
    // Sources 0 and 2 are the candidates, in that order. With both busy nothing plays, even though
    // source 1 is free.
    const std::vector<Case> cases = {
        {"the first source is free", {}, 0},
        {"the first is busy: the third", {0}, 2},
        {"the second is never used", {0, 2}, -1},
    };
    ForEachCase(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        BuildGame();
        auto* manager = &Must(Tarvix::Lumora::Audio::AudioManager::Instance());
        ASSERT_EQ(manager->SourceFX().size(), 3U);
        // At 60 s the hum outlasts the test, so a busy source stays busy.
        auto& hum = engine::Assets::Create<engine::AudioClip>("hum", 60.0f);
        for (std::size_t busy : c.busy) {
            manager->SourceFX()[busy]->clip = &hum;
            manager->SourceFX()[busy]->Play();
        }
        auto& creak = engine::Assets::Create<Tarvix::Lumora::Audio::SimpleAudio>("sfx_drawer");
        creak.clip = &engine::Assets::Create<engine::AudioClip>("sfx_drawer_open", 1.0f);
        auto& opening = engine::Assets::Create<engine::AnimationClip>("Drawer3 Opening");
        opening.length = 0.5f;
        auto& controller = engine::Assets::Create<engine::AnimatorController>("Drawer3");
        controller.AddTrigger("Open");
        controller.AddState("Closed").AddTransition("Opening").When("Open");
        controller.AddState("Opening", &opening)
            .AddStateMachineBehaviour<OpenDrawer>(static_cast<Tarvix::Lumora::Audio::AudioObject*>(&creak))
            .AddTransition("Opened")
            .WithExitTime(1);
        controller.AddState("Opened");
        auto& drawer = engine::Entity::Create("Drawer3");
        auto& animator = drawer.AddComponent<engine::Animator>();
        animator.runtimeAnimatorController = &controller;
        int told = 0;
        // Counts the flag's notifications; it must stay at zero, since the drawer sets its flag
        // without announcing it.
        game.flags->FlagUpdated.Add([&told](FlagsManager&, Flag, bool) { ++told; });
        Tick();
        animator.SetTrigger("Open");
        // Half-way through the 0.5 s clip the state is still active. The next step reaches 0.75 s,
        // past the exit, and it is leaving the state that sets the flag.
        Advance(0.25);
        EXPECT_FALSE(game.flags->IsFlagSet(Flag::Drawer3Open));
        Advance(0.5);
        EXPECT_TRUE(game.flags->IsFlagSet(Flag::Drawer3Open));
        EXPECT_EQ(told, 0);
        EXPECT_TRUE(log.Texts().empty());
        for (std::size_t i = 0; i < 3; ++i) {
            const engine::AudioSource& source = *manager->SourceFX()[i];
            // The index must match exactly when the clip is there; -1 matches no source, so that
            // case demands that none carries the creak.
            EXPECT_EQ(source.clip == creak.clip, static_cast<int>(i) == c.sourcePlayed) << i;
        }
    });
}

}  // namespace
