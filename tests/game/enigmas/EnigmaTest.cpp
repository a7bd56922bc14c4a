/*
 * Follows a puzzle from the moment it is solved, through the cool-down in which it stands by, to
 * its resolution, and checks what may interrupt that path. OpenLock builds a hidden latch puzzle
 * and shows it; opening the latch starts the cool-down routine, and the latch notes the game time
 * of each resolution that marks it solved. Most tests run a table of cases and build the game anew
 * for each one, so no flag, log entry or routine carries over. Expected times are multiples of the
 * 1/64 s frame.
 */
#include "game/enigmas/Enigma.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "tests/game/enigmas/EnigmaRig.h"

namespace {

using engine::LogLevel;
using enigma_testing::Flag;
using enigma_testing::FlagsManager;
using enigma_testing::LockEnigma;

class EnigmaBaseTest : public enigma_testing::PuzzleTest {
  protected:
    // A shown latch with `effects` particle effects in its view.
    LockEnigma& OpenLock(int effects = 0, std::optional<float> cooldown = std::nullopt) {
        LockEnigma& lock = BuildView<LockEnigma>("Lock", [&](LockEnigma& puzzle) {
            if (cooldown) {
                puzzle.resolutionCooldown = *cooldown;
            }
            for (int i = 0; i < effects; ++i) {
                auto& effect = engine::Entity::Create("Effect " + std::to_string(i), &puzzle.entity())
                                   .AddComponent<engine::ParticleSystem>();
                // With no start of its own, an effect seen playing was started by the puzzle. Its
                // length of 10 s outlasts the three seconds watched, so a poll after each frame
                // cannot miss it.
                effect.playOnAwake = false;
                effect.duration = 10;
                puzzle.particleSystems.emplace_back(&effect);
            }
        });
        // BuildView leaves the view hidden, and a puzzle that is not shown cannot run its routine.
        // The log is cleared afterwards, so tests see only what they cause themselves.
        lock.entity().SetActive(true);
        Tick();
        log.Clear();
        return lock;
    }
    bool Shown(const LockEnigma& lock) const { return lock.entity().activeSelf(); }
};

TEST_F(EnigmaBaseTest, CoolDownStandsByPlaysTheEffectsInTurnThenResolves) {
    // Times are in seconds from the opening of the latch.
    struct Case {
        std::optional<float> cooldown;
        int effects;
        std::vector<double> effectStarts;
        double resolvedAfter;
    };
    // With effects present, the wait is one and a half times the cool-down, however many there
    // are, and the gap between starts is half the cool-down divided by their number. A cool-down
    // of 1 s with four effects gives gaps of 0.5 / 4 = 0.125 s and a resolution at 1.5 s; 0.75 s
    // with two gives 0.375 / 2 = 0.1875 s and 1.125 s.
    const std::vector<Case> cases = {
        // 1.2 s is no whole number of 1/64 s frames: Resolve comes in the first frame after it.
        {std::nullopt, 0, {}, 77.0 / 64.0},
        // Two effects stretch the default to 1.8 s, counted from the start however the frames fall:
        // not resolved after 115 frames (1.796875 s), resolved after 116 (1.8125 s). The second
        // effect comes in the first frame at least 0.3 s in.
        {std::nullopt, 2, {0.0, 20.0 / 64.0}, 116.0 / 64.0},
        {1.0f, 2, {0.0, 0.25}, 1.5},
        {1.0f, 4, {0.0, 0.125, 0.25, 0.375}, 1.5},
        {0.75f, 2, {0.0, 0.1875}, 1.125},
    };
    ForEachCase(cases, [&](const Case& c) {
        BuildGame();
        LockEnigma& lock = OpenLock(c.effects, c.cooldown);
        EXPECT_FLOAT_EQ(lock.resolutionCooldown, c.cooldown.value_or(1.2f));
        const double start = engine::Time::time();
        // -1 means not seen yet, as 0 is a real start time; an effect that never plays keeps it
        // and fails the comparison.
        std::vector<double> starts(lock.particleSystems.size(), -1);
        auto noteEffects = [&] {
            for (std::size_t i = 0; i < starts.size(); ++i) {
                if (starts[i] < 0 && lock.particleSystems[i]->isPlaying()) {
                    starts[i] = engine::Time::time() - start;
                }
            }
        };
        lock.SetOpen(true);
        // The first effect starts within the call that opens the latch, so it has to be noted
        // before any frame passes to be recorded as 0.
        noteEffects();
        bool stoodByThroughout = true;
        // The limit ends the loop if the puzzle never resolves; the longest case needs 1.8125 s.
        while (lock.resolvedAt.empty() && engine::Time::time() - start < 3) {
            // Sampled before the frame, because the stand-by ends within the very frame that
            // resolves the puzzle.
            stoodByThroughout = stoodByThroughout && lock.IsStandedBy();
            Tick();
            noteEffects();
        }
        EXPECT_TRUE(stoodByThroughout);
        // Exact comparison works because multiples of 1/64 have exact binary values, such as 20 /
        // 64 = 0.3125.
        EXPECT_EQ(starts, c.effectStarts);
        ASSERT_EQ(lock.resolvedAt.size(), 1u);
        EXPECT_DOUBLE_EQ(lock.resolvedAt[0] - start, c.resolvedAfter);
        EXPECT_FALSE(lock.standingByWhenResolved) << "the stand-by ends just before Resolve";
        EXPECT_TRUE(lock.IsResolved());
        EXPECT_FALSE(lock.IsStandedBy());
        EXPECT_FALSE(Shown(lock));
    });
}

TEST_F(EnigmaBaseTest, WhileStandingByThePuzzleCannotBeLeftHiddenOrMarkedSolved) {
    struct Case {
        std::string name;
        std::function<void(LockEnigma&)> act;
    };
    // The last two cases name the base class and so bypass the latch's own Resolve, which shows
    // that the base versions refuse by themselves during the stand-by.
    const std::vector<Case> cases = {
        {"QuitEnigma", [](LockEnigma& lock) { lock.QuitEnigma(); }},
        {"Hide", [](LockEnigma& lock) { lock.Hide(); }},
        {"QuitEnigma by message", [](LockEnigma& lock) { lock.ReceiveMessage("QuitEnigma", {}); }},
        {"the base Resolve", [](LockEnigma& lock) { lock.Tarvix::Lumora::HauntedEnigma::Resolve(); }},
        {"the first base Resolve", [](LockEnigma& lock) { lock.Tarvix::Lumora::Enigma::Resolve(); }},
    };
    ForEachCase(cases, [&](const Case& c) {
        BuildGame();
        LockEnigma& lock = OpenLock(0, 0.5f);
        // Showing the view directly is not relied on to set the flag. Set by hand, it reveals an
        // attempt to leave that was only partly refused.
        game.flags->SetFlag(Flag::InEnigma, true);
        lock.SetOpen(true);
        Tick();
        ASSERT_TRUE(lock.IsStandedBy()) << c.name;
        c.act(lock);
        EXPECT_TRUE(Shown(lock)) << c.name;
        EXPECT_FALSE(lock.IsResolved()) << c.name;
        EXPECT_TRUE(game.flags->IsFlagSet(Flag::InEnigma)) << c.name;
        // Together with the frame already run this makes 0.5 s and 1/64 s, just past the
        // cool-down, so the refused attempt has neither stopped nor restarted the routine.
        Advance(0.5);
        EXPECT_TRUE(lock.IsResolved()) << c.name;
        EXPECT_FALSE(Shown(lock)) << c.name;
        EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma)) << c.name;
    });
}

// A view hidden from outside during the cool-down (its marker lost, its canvas switched off) has lost
// its resolution routine; shown again, it finishes the resolution it had earned, once.
TEST_F(EnigmaBaseTest, AViewHiddenDuringTheCoolDownFinishesItsResolutionWhenShownAgain) {
    struct Case {
        const char* name;
        bool wholeCanvas;  // the canvas above the view is switched off, not the view itself
    };
    ForEachCase({Case{"the view", false}, Case{"its canvas", true}}, [&](const Case& c) {
        BuildGame();
        LockEnigma& lock = OpenLock(0, 0.5f);
        // With the canvas switched off, the view keeps its own active flag and is hidden only
        // through its parent, so the puzzle must cope with both ways of disappearing.
        engine::Entity& hidden = c.wholeCanvas ? *lock.entity().parent() : lock.entity();
        lock.SetOpen(true);
        Tick();
        ASSERT_TRUE(lock.IsStandedBy()) << c.name;
        hidden.SetActive(false);
        // Four times the cool-down: a routine that had survived the hiding would have resolved by
        // now.
        Advance(2.0);
        EXPECT_TRUE(lock.resolvedAt.empty()) << c.name;
        EXPECT_FALSE(lock.IsStandedBy()) << c.name;

        hidden.SetActive(true);
        // The stand-by is back at once, without a frame in between, so the puzzle cannot be left
        // in the gap.
        EXPECT_TRUE(lock.IsStandedBy()) << c.name;
        const double shownAt = engine::Time::time();
        Advance(1.0);
        ASSERT_EQ(lock.resolvedAt.size(), 1u) << c.name;
        // The whole cool-down runs again; the frame spent before the hiding is not credited.
        EXPECT_GE(lock.resolvedAt[0] - shownAt, 0.5) << c.name;
        EXPECT_TRUE(lock.IsResolved()) << c.name;
        EXPECT_FALSE(lock.IsStandedBy()) << c.name;
        EXPECT_FALSE(Shown(lock)) << c.name;

        // Shown once more, a solved puzzle resolves nothing again.
        lock.entity().SetActive(true);
        hidden.SetActive(true);
        Advance(2.0);
        EXPECT_EQ(lock.resolvedAt.size(), 1u) << c.name;
        EXPECT_FALSE(lock.IsStandedBy()) << c.name;
        // Being solved does not lock the view: with no stand-by in force it can be left as usual.
        lock.QuitEnigma();
        EXPECT_FALSE(Shown(lock)) << c.name;
    });
}

TEST_F(EnigmaBaseTest, HidingClearsInEnigmaWithoutAnyFlagEvent) {
    struct Case {
        std::string name;
        bool flags;
        std::function<void(LockEnigma&)> leave;
    };
    const std::vector<Case> cases = {
        {"Hide", true, [](LockEnigma& lock) { lock.Hide(); }},
        {"QuitEnigma", true, [](LockEnigma& lock) { lock.QuitEnigma(); }},
        {"Hide by message", true, [](LockEnigma& lock) { lock.ReceiveMessage("Hide", {}); }},
        {"Hide without a flags manager", false, [](LockEnigma& lock) { lock.Hide(); }},
    };
    ForEachCase(cases, [&](const Case& c) {
        enigma_testing::Surroundings with;
        with.flags = c.flags;
        with.tracking = false;
        BuildGame(with);
        LockEnigma& lock = OpenLock();
        int updates = 0;
        if (c.flags) {
            game.flags->SetFlag(Flag::InEnigma, true);
            // Subscribed after the flag has been set, so the count holds only updates raised by
            // leaving.
            game.flags->FlagUpdated.Add([&](FlagsManager&, Flag, bool) { ++updates; });
        }
        log.Clear();
        c.leave(lock);
        EXPECT_FALSE(Shown(lock)) << c.name;
        if (c.flags) {
            EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma)) << c.name;
            EXPECT_EQ(updates, 0) << c.name;
            EXPECT_EQ(log.Count(LogLevel::Info), 0u) << c.name;
            EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << c.name;
        } else {
            // A missing manager does not prevent the hiding; it costs exactly one warning.
            EXPECT_EQ(log.Texts(LogLevel::Warning),
                      std::vector<std::string>{"[Enigma] No flags manager: InEnigma is left as it is."});
        }
    });
}

TEST_F(EnigmaBaseTest, ARoutineStartedOnADisabledPuzzleWaitsOneFrameThenGoesOnAnyway) {
    struct Case {
        bool enabled;
        bool standingByAtOnce;
        double resolvedAfter;
    };
    // The disabled puzzle takes up its stand-by one frame late, and its resolution moves by the
    // same frame: 0.25 + 0.015625 = 0.265625 s.
    ForEachCase({Case{true, true, 0.25}, Case{false, false, 0.25 + 1.0 / 64.0}}, [&](const Case& c) {
        BuildGame();
        LockEnigma& lock = OpenLock(0, 0.25f);
        lock.SetEnabled(c.enabled);
        const double start = engine::Time::time();
        // The routine is started directly and the latch stays closed, so CheckSolution plays no
        // part in this timing.
        lock.StartRoutine(lock.ResolveCooldownCoroutine());
        EXPECT_EQ(lock.IsStandedBy(), c.standingByAtOnce);
        Tick();
        EXPECT_TRUE(lock.IsStandedBy());
        // The puzzle is never enabled again, so in the second case the routine finishes while it
        // is still disabled.
        Advance(0.5);
        ASSERT_EQ(lock.resolvedAt.size(), 1u) << "enabled: " << c.enabled;
        EXPECT_DOUBLE_EQ(lock.resolvedAt[0] - start, c.resolvedAfter);
        EXPECT_TRUE(lock.IsResolved());
    });
}

TEST_F(EnigmaBaseTest, CreationTakesTheInventoryOfTheUiManager) {
    ForEachCase({true, false}, [&](const bool& ui) {
        enigma_testing::Surroundings with;
        with.ui = ui;
        BuildGame(with);
        LockEnigma& lock = OpenLock();
        // Without a UI manager the puzzle is still created and merely holds no inventory.
        EXPECT_EQ(lock.HasInventory(), ui);
        EXPECT_FALSE(lock.IsResolved());
        EXPECT_FALSE(lock.IsStandedBy());
        EXPECT_EQ(lock.Reward(), nullptr);
    });
}

TEST_F(EnigmaBaseTest, ResetEnigmaClearsTheResolution) {
    BuildGame();
    LockEnigma& lock = OpenLock(0, 0.25f);
    lock.SetOpen(true);
    Advance(0.5);
    ASSERT_TRUE(lock.IsResolved());
    // Only the resolution is cleared. The latch's own open field stays true, which is why
    // CheckSolution alone can start the second round below.
    lock.ResetEnigma();
    EXPECT_FALSE(lock.IsResolved());
    // The first resolution closed the view, so it has to be shown again before a routine can run
    // on it.
    lock.entity().SetActive(true);
    lock.CheckSolution();
    Advance(0.5);
    EXPECT_TRUE(lock.IsResolved());
    // One entry per round: showing the view and calling CheckSolution together lead to a single
    // new resolution.
    EXPECT_EQ(lock.resolvedAt.size(), 2u);
}

}  // namespace
