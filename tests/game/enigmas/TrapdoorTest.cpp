/*
 * Checks the trapdoor scenes piece by piece: letter slots that take a dropped letter, the monster
 * whose animation leads to the final view, the hatch that opens for the held letters, and the glow
 * that points at useful items. The monster's path is a chain: dissolving sets a bool in its
 * animator, an event in one clip moves it on to the next, and the end of that clip shows the final
 * view. Tests either play this chain over time or call one link directly. BuildGame comes first,
 * since the rigs use the game it creates.
 */
#include "game/enigmas/TrapdoorEnigma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Renderer.h"
#include "game/enigmas/AnimationEventGetLetter.h"
#include "game/enigmas/Dissolver.h"
#include "game/enigmas/GetItemAfterAnim.h"
#include "game/enigmas/HauntedTrapdoorLettersHighlighter.h"
#include "game/enigmas/LetterSlot.h"
#include "game/enigmas/LettersChecker.h"
#include "game/enigmas/TrapdoorContentSelector.h"
#include "game/enigmas/TrapdoorEvents.h"
#include "game/gameplay/Slot.h"
#include "game/ui/InventoryScreen.h"
#include "tests/game/enigmas/EndingRig.h"
#include "tests/game/enigmas/EnigmaRig.h"
#include "tests/game/enigmas/LetterRig.h"
#include "tests/game/gameplay/GameplayRig.h"

namespace {

using enigma_testing::AddHeldItem;
using enigma_testing::AddLetterSlot;
using enigma_testing::LoadedScenes;
using enigma_testing::MakeLetter;
using enigma_testing::Must;
using Tarvix::Lumora::Interaction;
using Tarvix::Lumora::Item;
using Tarvix::Lumora::testing::Journal;

// Fixture with one slot, one held letter and one held tool on a canvas. The journal collects
// reactions and OnActivate calls in one list, which makes their order testable.
class LetterSlotTest : public enigma_testing::PuzzleTest {
  protected:
    void Build() {
        BuildGame();
        Construct([this] {
            auto& canvas = engine::Entity::Create("UI");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            // The simulated pointer needs a raycaster on the canvas to hit the slot and the held
            // items.
            canvas.AddComponent<engine::GraphicRaycaster>();
            slot = &AddLetterSlot(canvas, "E", {0, 0});
            auto& drop = engine::Assets::Create<Interaction>("SlotE");
            // A single reaction that writes to the journal when it is initialised and when it
            // runs. It does not light the slot, which is why the slot is still unlit when
            // OnActivate comes.
            drop._defaultReactionCollection._reactions = {
                &Tarvix::Lumora::testing::MakeReaction(journal, "light")};
            slot->_dragInteraction = &drop;
            letter = &AddHeldItem(canvas, MakeLetter("E"), 0);
            auto& key = enigma_testing::MakeReward("SilverKey");
            tool = &AddHeldItem(canvas, key, 1);
        });
        // Added after the slot exists, so the activation a slot announces while starting up is not
        // in the journal. The text records IsActive at the moment of the call.
        LetterSlot::OnActivate.Add([this] {
            journal.push_back(std::string("OnActivate, slot ") + (slot->IsActive() ? "lit" : "unlit"));
        });
        Tick();
        log.Clear();
    }

    // Drag queues the gesture and the frames carry it out; both calls must be given the same
    // count, here 4.
    void Drop(engine::Component& held) {
        ASSERT_TRUE(engine::InputSimulator::Drag(held.entity(), slot->entity(), 4));
        Frames(engine::InputSimulator::DragFrames(4));
    }

    Journal journal;
    LetterSlot* slot = nullptr;
    Tarvix::Lumora::BasicItem* letter = nullptr;
    Tarvix::Lumora::BasicItem* tool = nullptr;
};

TEST_F(LetterSlotTest, ASlotStartsAsConfiguredAndLightingItKeepsItsColourAtFullOpacity) {
    BuildGame();
    Journal heard;
    // This listener is in place before the slot is made, so it hears the slot's own activation at
    // start as the first of three; Activate(true) and Activate(false) bring the other two.
    LetterSlot::OnActivate.Add([&heard] { heard.push_back("OnActivate"); });
    auto& canvas = engine::Entity::Create("UI");
    canvas.AddComponent<engine::Canvas>();
    LetterSlot& unlit = AddLetterSlot(canvas, "S", {0, 0});
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Activate : LetterSlotS (Image)"});
    EXPECT_EQ(heard, Journal{"OnActivate"});
    EXPECT_FALSE(unlit.IsActive());
    EXPECT_FLOAT_EQ(unlit._image->color.a, 0.3f);

    unlit.Activate(true);
    EXPECT_TRUE(unlit.IsActive());
    EXPECT_EQ(unlit._image->color, (engine::Color{0.8f, 0.7f, 0.2f, 1}));
    unlit.Activate(false);
    EXPECT_FALSE(unlit.IsActive());
    EXPECT_EQ(unlit._image->color.a, 1) << "putting out leaves the colour";
    EXPECT_EQ(heard.size(), 3U);

    // Without an image of its own the slot still works and says so.
    log.Clear();
    // Two lines are expected because adding the component already activates the slot once and the
    // explicit Activate(true) does it again.
    auto& bare = engine::Entity::Create("LetterSlotX", &canvas);
    bare.AddComponent<engine::RectTransform>();
    bare.AddComponent<LetterSlot>().Activate(true);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Activate : Null", "Activate : Null"}));
}

TEST_F(LetterSlotTest, ADroppedLetterRunsTheSlotsDropThenTellsEveryoneAndAToolDoesNothing) {
    Build();
    Drop(*tool);
    EXPECT_TRUE(journal.empty());
    // The drag may log lines of its own; the stem "Activat" catches both "Activate" and
    // "Activation".
    for (const std::string& line : log.Texts()) {
        EXPECT_EQ(line.find("Activat"), std::string::npos) << line;
    }

    log.Clear();
    Drop(*letter);
    // The drop interaction is first initialised with the slot, so its reactions take it as theirs.
    EXPECT_EQ(journal, (Journal{"init light with LetterSlotE", "light by LetterSlotE on LetterSlotE",
                                "OnActivate, slot unlit"}));
    EXPECT_EQ(slot->ItemUsed(), letter->Item());
    const std::vector<std::string> lines = log.Texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "LetterSlotE Drag Activation with LetterE!"), 1);
}

class TrapdoorTest : public enigma_testing::PuzzleTest {
  protected:
    // Two seconds, shorter than the 2.5 s pause between the event cases below, so such a clip runs
    // out before the next case.
    static engine::AudioClip& Clip(const char* name) {
        return engine::Assets::Create<engine::AudioClip>(name, 2.0f);
    }

    // The Orlith monster: Waiting -> "Dissolved" -> Dissolved (1 s, ExitAnimator at 0.9) -> "Exit" ->
    // Gone (1 s, LaunchFinalEnigma at 1). The final view is hidden under its root, in the main scene.
    void BuildMonster(bool withDissolver = true) {
        clock = &enigma_testing::AddEnding(*game.game);
        auto& dissolved = engine::Assets::Create<engine::AnimationClip>("Monster Dissolved");
        dissolved.length = 1;
        // ExitAnimator comes before the clip ends, at 0.9 of 1 s; the transition to Gone waits for
        // the "Exit" trigger and not for the end of the clip.
        dissolved.AddEvent(0.9f, "ExitAnimator");
        auto& gone = engine::Assets::Create<engine::AnimationClip>("Monster Gone");
        gone.length = 1;
        gone.AddEvent(1.0f, "LaunchFinalEnigma");
        auto& controller = engine::Assets::Create<engine::AnimatorController>("MonsterAnimator");
        // HasUsedSpell drives no transition here; a test uses it to see whether the animator
        // remembers its values after being hidden.
        controller.AddBool("Dissolved").AddBool("HasUsedSpell").AddTrigger("Exit");
        controller.AddState("Waiting").AddTransition("Dissolved").When("Dissolved");
        controller.AddState("Dissolved", &dissolved).AddTransition("Gone").When("Exit");
        controller.AddState("Gone", &gone);

        // Built before the marker because the selector below is handed this view's entity.
        finalView = &BuildView<TrapdoorEnigma>(
            "TrapdoorEnigma", [](TrapdoorEnigma& view) { view._sceneName = "Orlith - Trapdoor"; });
        Construct([&] {
            auto& marker = engine::Entity::Create("Marker 12 - Trapdoor");
            selector = &marker.AddComponent<TrapdoorContentSelector>();
            selector->_trapdoorEnigma = &finalView->entity();
            auto& monsterEntity = engine::Entity::Create("Monster", &marker);
            monsterEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            animator = &monsterEntity.AddComponent<engine::Animator>();
            animator->runtimeAnimatorController = &controller;
            if (withDissolver) {
                dissolver = &monsterEntity.AddComponent<Dissolver>();
                auto& body = engine::Entity::Create("MonsterBody", &monsterEntity);
                auto& renderer = body.AddComponent<engine::MeshRenderer>();
                renderer.SetSharedMaterial(&engine::Assets::Create<engine::Material>("mat_monster"));
                dissolver->_renderers = {&renderer};
                dissolver->_dissolveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
                dissolver->_monsterToggler = &body;
            }
            monster = &monsterEntity.AddComponent<TrapdoorEvents>();
            monster->_knockClip = &Clip("sfx_knock");
            monster->_smashClip = &Clip("sfx_smash");
            // Long enough that no test sees it run out: a recorded stop of this clip comes from
            // StopGurgle, from dissolving or from hiding the monster.
            monster->_gurgleClip = &engine::Assets::Create<engine::AudioClip>("sfx_gurgle", 30.0f);
            monster->_rattleClip = &Clip("sfx_chains");
            monster->_spellClip = &Clip("sfx_spell");
            monster->_dyingClip = &Clip("sfx_monster_dies");
        });
        Tick();
        log.Clear();
        game.audio->Clear();
    }

    bool InState(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    enigma_testing::TimeManager* clock = nullptr;
    TrapdoorEnigma* finalView = nullptr;
    TrapdoorContentSelector* selector = nullptr;
    engine::Animator* animator = nullptr;
    Dissolver* dissolver = nullptr;
    TrapdoorEvents* monster = nullptr;
};

TEST_F(TrapdoorTest, TheMonstersAnimationEventsLogAndPlayTheirSounds) {
    BuildGame();
    BuildMonster();
    struct Case {
        const char* event;
        std::vector<std::string> logs;
        std::vector<std::string> sounds;
    };
    // The cases share one monster and depend on their order: Gurgle starts a source, the first
    // StopGurgle stops it, and the second finds nothing to stop and just logs its name.
    const std::vector<Case> cases = {
        {"Knock", {"Knock"}, {"play:sfx_knock"}},
        {"Smash", {"Smash"}, {"play:sfx_smash"}},
        {"Rattle", {"Rattle"}, {"play:sfx_chains"}},
        {"MagicSpell", {"MagicSpell"}, {"play:sfx_spell"}},
        {"DyingMonster", {"DyingMonster"}, {"play:sfx_monster_dies"}},
        {"Gurgle", {"Gurgle", "Gurgle source: SourceFX 0"}, {"play:sfx_gurgle"}},
        {"StopGurgle", {"StopGurgle", "Stopping source: SourceFX 0"}, {"stop:sfx_gurgle"}},
        {"StopGurgle", {"StopGurgle"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        log.Clear();
        game.audio->Clear();
        ASSERT_TRUE(monster->ReceiveMessage(c.event, {}));
        EXPECT_EQ(log.Texts(), c.logs);
        EXPECT_EQ(Played(), c.sounds);
        // Lets the 2 s clips end here, so that their stop is recorded now and wiped by the next
        // Clear instead of showing up among the next case's sounds. The 30 s gurgle plays on for
        // StopGurgle.
        Advance(2.5);
    }

    // A looping gurgle goes on until the monster is hidden.
    monster->GurgleLoop();
    Advance(5);
    EXPECT_EQ(game.audio->Count("stop", "sfx_gurgle"), 0);
    // Hiding the entity stops the loop at once: no frame runs before the count.
    monster->entity().SetActive(false);
    EXPECT_EQ(game.audio->Count("stop", "sfx_gurgle"), 1);
}

TEST_F(TrapdoorTest, TheMonsterKeepsItsPlaceInItsSequenceOnlyInOrlith) {
    struct Case {
        ARLevel level;
        bool keeps;
    };
    ForEachCase({Case{ARLevel::Orlith, true}, Case{ARLevel::Haunted, false}}, [&](const Case& c) {
        SCOPED_TRACE(ToString(c.level));
        BuildGame({.level = c.level});
        BuildMonster();
        // An animator that does not keep its state falls back to its default values when its
        // entity is disabled. In Orlith the bool set below is still true after hiding and showing;
        // in Haunted it is false again.
        EXPECT_EQ(animator->keepAnimatorStateOnDisable, c.keeps);
        monster->HasUsedSpell();
        EXPECT_TRUE(animator->GetBool("HasUsedSpell"));
        monster->entity().SetActive(false);
        monster->entity().SetActive(true);
        EXPECT_EQ(animator->GetBool("HasUsedSpell"), c.keeps);
    });
}

TEST_F(TrapdoorTest, TheDissolvedMonsterLeavesTheFinalViewBehindAndTheGameEnds) {
    BuildGame();
    BuildMonster();
    // Before the monster has gone, seeing the trapdoor shows nothing more.
    selector->OnMarkerRecognized();
    EXPECT_FALSE(finalView->entity().activeSelf());

    Advance(120);
    monster->GurgleLoop();
    game.audio->Clear();
    log.Clear();
    monster->ReceiveMessage("DissolveMonster", {});
    EXPECT_EQ(Played(), (std::vector<std::string>{"stop:sfx_gurgle", "play:sfx_monster_dies"}));
    // The ending is timed from the request to dissolve, so that moment is kept here.
    const double start = engine::Time::time();
    // The dissolve takes about 5 s: at 4.75 s the animator has not moved, at 5.25 s the body is
    // hidden and the bool is set.
    Advance(4.75);
    EXPECT_TRUE(InState("Waiting"));
    Advance(0.5);
    EXPECT_FALSE(animator->entity().transform().Find("MonsterBody")->entity().activeSelf());
    EXPECT_TRUE(animator->GetBool("Dissolved"));
    // Dissolved, then Exit at 0.9 s, then Gone, whose end shows the final view.
    Advance(1);
    EXPECT_TRUE(InState("Gone"));
    // In Orlith the setting starts out true; it has been dropped by the time the monster is in
    // Gone.
    EXPECT_FALSE(animator->keepAnimatorStateOnDisable);
    // Brings the time since the request to 7.5 s. Dissolved began at about 5 s, Exit came 0.9 s
    // later, and Gone ends 1 s after that, at about 6.9 s.
    Advance(1.25);
    EXPECT_TRUE(selector->HasMonsterAnimationBeenPlayed());
    EXPECT_TRUE(finalView->entity().activeSelf());
    EXPECT_FALSE(game.buttons->activeSelf());

    // The player leaves the farewell view and sees the trapdoor again: it comes back directly.
    finalView->QuitEnigma();
    selector->OnMarkerRecognized();
    EXPECT_TRUE(finalView->entity().activeSelf());

    // Computes the wait from the saved start, since the steps above have used up part of the 22 s.
    // It stops one frame short, when no end time is set yet; two frames later there is one.
    Advance(start + 22 - engine::Time::time() - kFrame);
    EXPECT_EQ(game.game->EndTime(), "");
    Advance(2 * kFrame);
    EXPECT_FALSE(game.game->EndTime().empty());
    Tick();
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Orlith - Epilogue"});
}

TEST_F(TrapdoorTest, WithoutADissolverDissolvingOnlyStopsTheGurgle) {
    BuildGame();
    BuildMonster(false);
    monster->Gurgle();
    game.audio->Clear();
    log.Clear();
    monster->DissolveMonster();
    EXPECT_EQ(Played(), std::vector<std::string>{"stop:sfx_gurgle"});
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"StopGurgle", "Stopping source: SourceFX 0"}));
    // Longer than the 22 s that lead to the end after a real dissolve, so an ending that had been
    // started would show.
    Advance(30);
    EXPECT_FALSE(game.game->IsWaitingToEnd());
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Orlith - MainScene"});
}

TEST_F(TrapdoorTest, ClimbingDownTheHauntedTrapdoorEndsTheGame) {
    struct Case {
        const char* name;
        bool ui;
        std::vector<std::string> scenesAfter;
    };
    // Both cases resolve and hide the view; they differ in what follows. Without the ui no
    // epilogue is loaded and the list still holds the scene the rig starts with, an Orlith one
    // even though the level is Haunted.
    ForEachCase({Case{"in a game", true, {"Haunted - Epilogue"}},
                 Case{"without an inventory nothing ends", false, {"Orlith - MainScene"}}},
                [&](const Case& c) {
                    SCOPED_TRACE(c.name);
                    BuildGame({.level = ARLevel::Haunted, .ui = c.ui});
                    enigma_testing::AddEnding(*game.game);
                    engine::Button* climbDown = nullptr;
                    TrapdoorEnigma& view =
                        BuildView<TrapdoorEnigma>("TrapdoorEnigma", [&](TrapdoorEnigma& puzzle) {
                            puzzle._sceneName = "Haunted - Trapdoor";
                            auto& button = enigma_testing::UiBox("ClimbDownButton", puzzle.entity(),
                                                                 {0, -300}, {300, 120});
                            climbDown = &button.AddComponent<engine::Button>();
                            climbDown->onClick.AddPersistentListener(&puzzle, &TrapdoorEnigma::Resolve);
                        });
                    view.entity().SetActive(true);
                    Advance(300);
                    ASSERT_TRUE(engine::InputSimulator::Tap(climbDown->entity()));
                    Frames(engine::InputSimulator::kTapFrames);
                    EXPECT_TRUE(view.IsResolved());
                    EXPECT_FALSE(view.entity().activeSelf());
                    Tick();
                    EXPECT_EQ(LoadedScenes(), c.scenesAfter);
                });
}

class LettersCheckerTest : public enigma_testing::PuzzleTest {};

TEST_F(LettersCheckerTest, HeldLettersLightTheirParticlesAndLettersAndAllOfThemOpenTheHatch) {
    struct Case {
        std::vector<std::string> held;
        std::vector<bool> lit;  // E, A, B particles (and letters)
        bool open;
    };
    // Two of three letters light two pairs but leave the hatch shut; it takes all three.
    const std::vector<Case> cases = {
        {{"E", "A"}, {true, true, false}, false},
        {{"E", "A", "B"}, {true, true, true}, true},
        {{}, {false, false, false}, false},
    };
    ForEachCase(cases, [&](const Case& c) {
        BuildGame({.level = ARLevel::Haunted});
        // The inventory is filled before the hatch appears, because the checker looks at it when
        // it is switched on.
        for (const std::string& letter : c.held) {
            game.inventory->AddItem(&MakeLetter(letter));
        }
        auto& controller = engine::Assets::Create<engine::AnimatorController>("HatchAnimator");
        controller.AddBool("Open");
        controller.AddState("Closed");
        std::vector<engine::Entity*> particles;
        std::vector<engine::Entity*> letters;
        LettersChecker* checker = nullptr;
        Construct([&] {
            auto& hatch = engine::Entity::Create("Hatch");
            hatch.AddComponent<engine::Animator>().runtimeAnimatorController = &controller;
            checker = &hatch.AddComponent<LettersChecker>();
            // The two lists run in parallel and in the order E, A, B, the order in which lit is
            // written.
            for (const char* identity : {"E", "A", "B"}) {
                particles.push_back(&engine::Entity::Create(std::string("TrapParticle") + identity, &hatch));
                letters.push_back(&engine::Entity::Create(std::string("Letter") + identity, &hatch));
                particles.back()->SetActive(false);
                letters.back()->SetActive(false);
                checker->_particles.emplace_back(particles.back());
                checker->_letters.emplace_back(letters.back());
            }
            // Hidden until the lists are filled; the SetActive(true) below is what starts the
            // check, and its results are read without running a frame.
            hatch.SetActive(false);
        });
        checker->entity().SetActive(true);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(particles[i]->activeSelf(), c.lit[i]) << i;
            EXPECT_EQ(letters[i]->activeSelf(), c.lit[i]) << i;
        }
        EXPECT_EQ(Must(checker->GetComponent<engine::Animator>()).GetBool("Open"), c.open);
    });
}

TEST_F(LettersCheckerTest, AnimationEventsHandOverTheBearsItemAndTheNichesLetter) {
    BuildGame();
    Item& musicBox = enigma_testing::MakeReward("MusicBox");
    auto& bear = engine::Entity::Create("TeddyBear");
    auto& closed = engine::Entity::Create("BaseBear", &bear);
    auto& opened = engine::Entity::Create("OpenBear", &bear);
    opened.SetActive(false);
    auto& opener = bear.AddComponent<GetItemAfterAnim>();
    opener._item = &musicBox;
    opener._baseBear = &closed;
    opener._openBear = &opened;
    // The event is sent by name, as an animation clip would do it. The bear swaps its closed shape
    // for the open one and the screen shows the item within the same call.
    ASSERT_TRUE(opener.ReceiveMessage("OpenBear", {}));
    EXPECT_FALSE(closed.activeSelf());
    EXPECT_TRUE(opened.activeSelf());
    EXPECT_EQ(game.ui->ShownItem(), &musicBox);

    // The player collects the music box first: an item still waiting for its click keeps the screen.
    game.ui->CollectItemScreen_OnClick();
    Item& letter = MakeLetter("E2");
    auto& niche = engine::Entity::Create("WallNiche").AddComponent<Tarvix::Lumora::AnimationEventGetLetter>();
    ASSERT_TRUE(niche.ReceiveMessage("GetLetter", engine::MessageArg{static_cast<engine::Asset*>(&letter)}));
    EXPECT_EQ(game.ui->ShownItem(), &letter);
}

TEST_F(LettersCheckerTest, TheTrapdoorDrawsTheEyeToTheHeldLettersAndTheMonsterToTheMusicBox) {
    BuildGame({.level = ARLevel::Haunted});
    InventoryScreen* screen = nullptr;
    std::vector<Slot*> letterSlots;
    Slot* boxSlot = nullptr;
    HauntedTrapdoorLettersHighlighter* highlighter = nullptr;
    // Slots holding what they show, each with its glow.
    auto slotHolding = [](const std::string& held) -> Slot& {
        // Slots of one list differ in nothing but the names of the slot and of the entity put into
        // it, so these names are what tells them apart.
        auto& slotEntity = engine::Entity::Create(held + " Slot");
        auto& glow = engine::Entity::Create("Glow", &slotEntity);
        glow.SetActive(false);
        auto& slot = slotEntity.AddComponent<Slot>();
        slot._particle = &glow;
        slot.AddItem(&engine::Entity::Create(held));
        return slot;
    };
    Construct([&] {
        screen = &engine::Entity::Create("InventoryScreen").AddComponent<InventoryScreen>();
        for (const char* letter : {"LetterE", "LetterA", "LetterP"}) {
            letterSlots.push_back(&slotHolding(letter));
            screen->_lettersSlots.emplace_back(letterSlots.back());
        }
        boxSlot = &slotHolding("MusicBox");
        screen->_itemSlots = {&slotHolding("Candle"), boxSlot};
        auto& content = engine::Entity::Create("TrapdoorContent");
        highlighter = &content.AddComponent<HauntedTrapdoorLettersHighlighter>();
        // There are two ways to the same screen: the highlighter has it in its own field, while
        // the monster is given none and game.ui is handed it below.
        highlighter->_inventoryScreen = screen;
        content.SetActive(false);
    });
    game.ui->_inventoryScreen = screen;
    auto glowing = [](const std::vector<Slot*>& slots) {
        std::vector<bool> lit;
        for (const Slot* slot : slots) {
            lit.push_back(Must(slot->_particle.Get()).activeSelf());
        }
        return lit;
    };

    // Showing the content turns the glow on for E and A but not for P, and hiding it turns the
    // glow off again.
    highlighter->entity().SetActive(true);
    EXPECT_EQ(glowing(letterSlots), (std::vector<bool>{true, true, false}));
    highlighter->entity().SetActive(false);
    EXPECT_EQ(glowing(letterSlots), (std::vector<bool>{false, false, false}));

    // This monster has neither animator nor clips, which RequireMusicBox does without. Of the two
    // item slots, the candle's stays dark.
    auto& monster = engine::Entity::Create("Monster").AddComponent<TrapdoorEvents>();
    ASSERT_TRUE(monster.ReceiveMessage("RequireMusicBox", {}));
    EXPECT_EQ(glowing({screen->_itemSlots[0].Get(), boxSlot}), (std::vector<bool>{false, true}));
}

}  // namespace
