/*
 * Plays the Haunted and Orlith exit doors in a simulated game and checks when lit letter slots end
 * it. BuildDoor makes the game, the held letters and then the hidden view, and leaves vectors of
 * letters and slots that share one index order. On the Haunted door, dragged letters run the drop
 * interactions that light slots; the Orlith door lights slots from the inventory when it is shown.
 * Outcomes are read from the slots, the recorded sounds and the log, so the log must be cleared
 * just before the step being counted.
 */
#include "game/enigmas/ExitDoorEnigma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enigmas/OrlithExitDoorEnigma.h"
#include "game/gameplay/catalogue/AudioReactions.h"
#include "game/gameplay/catalogue/Conditions.h"
#include "game/gameplay/catalogue/PuzzleReactions.h"
#include "tests/game/enigmas/EndingRig.h"
#include "tests/game/enigmas/EnigmaRig.h"
#include "tests/game/enigmas/LetterRig.h"

namespace {

using enigma_testing::AddHeldItem;
using enigma_testing::AddLetterSlot;
using enigma_testing::LoadedScenes;
using enigma_testing::MakeLetter;
using Tarvix::Lumora::BasicItem;
using Tarvix::Lumora::Item;

// Slot identities in door order. The two E slots need different identities because letters are
// matched by the whole string: holding E2 lights index 5 and leaves index 0 dark.
const std::vector<std::string> kEscape = {"E", "S", "C", "A", "P", "E2"};

Tarvix::Lumora::Audio::SimpleAudio& Sound(const std::string& name) {
    auto& sound = engine::Assets::Create<Tarvix::Lumora::Audio::SimpleAudio>(name);
    // The clip repeats the sound's name because recorded plays are counted by clip name.
    sound.clip = &engine::Assets::Create<engine::AudioClip>(name, 0.03f);
    return sound;
}

// Each slot X accepts only the letter X: [IsALetter, IsCorrectLetter(X)] -> [ActivateLetterSlot,
// lit sound]; anything else -> [wrong sound]. The lighting reaction is one asset for all slots.
Tarvix::Lumora::Interaction& SlotDrop(const std::string& identity, Tarvix::Lumora::ActivateLetterSlot& light,
                                      Tarvix::Lumora::Audio::SimpleAudio& lit,
                                      Tarvix::Lumora::Audio::SimpleAudio& wrong) {
    using namespace Tarvix::Lumora;
    auto& isLetter = engine::Assets::Create<IsALetter>("IsALetter " + identity);
    auto& isRight = engine::Assets::Create<IsCorrectLetter>("IsCorrectLetter " + identity);
    isRight._correctLetter = identity;
    auto& playLit = engine::Assets::Create<PlaySound>("Lit " + identity);
    playLit.audio = &lit;
    auto& playWrong = engine::Assets::Create<PlaySound>("Wrong " + identity);
    playWrong.audio = &wrong;
    auto& branch = engine::Assets::Create<ConditionCollection>("Right letter " + identity);
    branch.requiredConditions = {&isLetter, &isRight};
    branch.reactionCollection._reactions = {&light, &playLit};
    auto& drop = engine::Assets::Create<Interaction>("Slot" + identity);
    drop._conditionCollections = {&branch};
    drop._defaultReactionCollection._reactions = {&playWrong};
    return drop;
}

class ExitDoorTest : public enigma_testing::PuzzleTest {
  protected:
    // The game with its ending, the player holding `held`; the door's view (with its six slots) is
    // built hidden under the main interface canvas, beside the held letters.
    template <class Door>
    Door& BuildDoor(ARLevel level, const std::vector<std::string>& held, bool dropInteractions) {
        // One test may build several doors, as the Orlith cases do. Without clearing, slots would
        // still point into the previous game and Lit() would return twelve values instead of six.
        letters.clear();
        heldLetters.clear();
        slots.clear();
        BuildGame({.level = level});
        enigma_testing::AddEnding(*game.game);
        // The inventory is filled before the view exists, since the Orlith door lights its slots
        // from what the player holds and the bar below reads letters[i].
        for (const std::string& identity : held) {
            letters.push_back(&MakeLetter(identity));
            game.inventory->AddItem(letters.back());
        }
        const char* viewName = level == ARLevel::Haunted ? "ExitDoorEnigma" : "OrlithExitDoorEnigma";
        auto& light = engine::Assets::Create<Tarvix::Lumora::ActivateLetterSlot>("ActivateLetterSlot");
        auto& lit = Sound("sfx_slot_lit");
        auto& wrong = Sound("sfx_slot_wrong");
        Door& door = BuildView<Door>(viewName, [&](Door& puzzle) {
            puzzle._sceneName = level == ARLevel::Haunted ? "Haunted - MainScene" : "Orlith - ExitDoor";
            for (std::size_t i = 0; i < kEscape.size(); ++i) {
                // Slots are 150 apart and centred on zero: index 0 lies at -375, index 1 at -225
                // and index 5 at 375.
                LetterSlot& slot =
                    AddLetterSlot(puzzle.entity(), kEscape[i], {-375.0f + 150.0f * static_cast<float>(i), 0});
                if (dropInteractions) {
                    // The six slots share the lighting reaction and both sounds and differ in the
                    // letter they accept. The Orlith tests skip this step and rely on the door for
                    // the lighting.
                    slot._dragInteraction = &SlotDrop(kEscape[i], light, lit, wrong);
                }
                slots.push_back(&slot);
                puzzle._letterSlots.emplace_back(&slot);
            }
            engine::Entity& bar = engine::Entity::Create("Inventory Bar", &puzzle.entity());
            bar.AddComponent<engine::RectTransform>();
            for (std::size_t i = 0; i < letters.size(); ++i) {
                heldLetters.push_back(&AddHeldItem(bar, *letters[i], static_cast<int>(i)));
            }
        });
        // One frame runs with the view still hidden, then the log is emptied so that lines from
        // building are not taken for checks.
        Tick();
        log.Clear();
        return door;
    }

    // The frames run after the drag play it to its end, so its effect can be tested on return. A
    // failed ASSERT leaves this helper but not the calling test.
    void Drop(BasicItem& letter, LetterSlot& slot) {
        ASSERT_TRUE(engine::InputSimulator::Drag(letter.entity(), slot.entity(), 4));
        Frames(engine::InputSimulator::DragFrames(4));
    }

    // Runs frames until the game has ended (at most a quarter of a second).
    void UntilEnded() {
        // Sixteen frames of 1/64 second make the quarter second. The loop stops as soon as an end
        // time appears, while the door can still be inspected; if the game does not end, all
        // sixteen frames run.
        for (int i = 0; i < 16 && game.game->EndTime().empty(); ++i) {
            Tick();
        }
    }

    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (const LetterSlot* slot : slots) {
            lit.push_back(slot->IsActive());
        }
        return lit;
    }

    // Counts the lines reading exactly "Check" since the last log.Clear(), whichever slot caused
    // them.
    std::size_t Checks() const {
        const std::vector<std::string> lines = log.Texts();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "Check"));
    }

    std::vector<Item*> letters;
    std::vector<BasicItem*> heldLetters;
    std::vector<LetterSlot*> slots;
};

TEST_F(ExitDoorTest, TheHauntedDoorOpensWhenThePlayerHasLitEverySlotAndTheGameEnds) {
    ExitDoorEnigma& door = BuildDoor<ExitDoorEnigma>(ARLevel::Haunted, kEscape, true);
    door.entity().SetActive(true);
    Tick();
    // Drops whatever showing the door logged, so that the count after the first drop belongs to
    // that drop alone.
    log.Clear();
    EXPECT_EQ(Lit(), std::vector<bool>(6, false));

    // A letter on the wrong slot is refused with its sound; every slot drop is checked.
    Drop(*heldLetters[1], *slots[0]);
    EXPECT_EQ(Lit(), std::vector<bool>(6, false));
    EXPECT_EQ(game.audio->Count("play", "sfx_slot_wrong"), 1);
    EXPECT_EQ(Checks(), 1U);

    // The bound stops at index 4 and keeps E2 for the deciding drop. S, refused above, is still
    // available and reaches its own slot at i = 1.
    for (std::size_t i = 0; i + 1 < kEscape.size(); ++i) {
        Drop(*heldLetters[i], *slots[i]);
    }
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_FLOAT_EQ(slots[0]->_image->color.a, 1);
    // An unlit slot is drawn at alpha 0.3, a lit one at 1.
    EXPECT_FLOAT_EQ(slots[5]->_image->color.a, 0.3f);
    EXPECT_EQ(game.audio->Count("play", "sfx_slot_lit"), 5);
    EXPECT_FALSE(door.IsStandedBy());

    // The sixth lit slot starts the cool-down: the door stands by, but it is not resolved until
    // the time has run out.
    Drop(*heldLetters[5], *slots[5]);
    EXPECT_TRUE(door.IsStandedBy());
    door.QuitEnigma();
    EXPECT_TRUE(door.entity().activeSelf()) << "no leaving during the cool-down";
    // 1.1875 seconds are 76 frames, still within the cool-down; UntilEnded then allows up to
    // sixteen more.
    Advance(1.1875);
    EXPECT_TRUE(door.IsStandedBy());
    // The epilogue replaces the door's scene in the frame after the end: look at the door before.
    UntilEnded();
    EXPECT_TRUE(door.IsResolved());
    EXPECT_FALSE(door.entity().activeSelf());
    const std::vector<std::string> lines = log.Texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Resolved"), 1);
    EXPECT_FALSE(game.game->EndTime().empty());
    Tick();
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Haunted - Epilogue"});
}

TEST_F(ExitDoorTest, TheHauntedDoorHearsEverySlotWhileShownAndNoneWhileHidden) {
    ExitDoorEnigma& door = BuildDoor<ExitDoorEnigma>(ARLevel::Haunted, kEscape, true);
    // This slot has its own canvas and is not in the door's _letterSlots, so a check logged for it
    // shows that the door reacts to slots outside its view.
    auto& elsewhere = engine::Entity::Create("Elsewhere");
    elsewhere.AddComponent<engine::Canvas>();
    LetterSlot& stranger = AddLetterSlot(elsewhere, "Z", {0, 0});
    log.Clear();
    stranger.Activate(true);
    EXPECT_EQ(Checks(), 0U) << "a hidden door does not listen";

    door.entity().SetActive(true);
    log.Clear();
    stranger.Activate(true);
    EXPECT_EQ(Checks(), 1U) << "a slot of another puzzle still runs the door's check";
    EXPECT_FALSE(door.IsStandedBy());
    // No cool-down is running here, so quitting takes effect, and the door stops listening.
    door.QuitEnigma();
    log.Clear();
    stranger.Activate(true);
    EXPECT_EQ(Checks(), 0U);
}

TEST_F(ExitDoorTest, TheOrlithDoorLightsTheHeldLettersWhenShownAndOpensWithAllOfThem) {
    struct Case {
        const char* name;
        std::vector<std::string> held;
        std::vector<bool> lit;
        // The first entry also decides whether the case expects the game to end.
        std::vector<std::string> scenesAfter;
    };
    const std::vector<Case> cases = {
        {"all six letters", kEscape, std::vector<bool>(6, true), {"Orlith - Epilogue"}},
        {"A and E2 only", {"A", "E2"}, {false, false, false, true, false, true}, {"Orlith - MainScene"}},
    };
    ForEachCase(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        OrlithExitDoorEnigma& door = BuildDoor<OrlithExitDoorEnigma>(ARLevel::Orlith, c.held, false);
        // Holding the letters is not enough: thirty seconds pass with the door hidden, and the
        // cool-down tested below still starts at the showing.
        Advance(30);
        door.entity().SetActive(true);
        // Read before any further frame runs, so the slots must be lit within SetActive itself.
        EXPECT_EQ(Lit(), c.lit);
        EXPECT_GE(Checks(), c.held.size());
        Advance(1.1875);
        EXPECT_TRUE(door.entity().activeSelf());
        const bool ends = c.scenesAfter.front() == "Orlith - Epilogue";
        UntilEnded();
        EXPECT_EQ(door.IsResolved(), ends);
        EXPECT_EQ(door.entity().activeSelf(), !ends);
        Tick();
        EXPECT_EQ(LoadedScenes(), c.scenesAfter);
    });
}

TEST_F(ExitDoorTest, TheOrlithDoorListensForItsWholeLife) {
    OrlithExitDoorEnigma& door = BuildDoor<OrlithExitDoorEnigma>(ARLevel::Orlith, {"E"}, false);
    door.entity().SetActive(true);
    door.QuitEnigma();
    auto& elsewhere = engine::Entity::Create("Elsewhere");
    elsewhere.AddComponent<engine::Canvas>();
    // Cleared before the stranger exists, unlike in the Haunted test, so its creation counts as
    // well as its lighting: 1 + 1 = 2.
    log.Clear();
    AddLetterSlot(elsewhere, "Z", {0, 0}).Activate(true);
    EXPECT_EQ(Checks(), 2U) << "the stranger's creation and its lighting, with the door hidden";
    engine::Destroy(door.entity());
    Tick();
    log.Clear();
    // This slot is created but not lit. Creation alone gave a check while the door lived, so zero
    // shows that the destroyed door has stopped listening.
    AddLetterSlot(elsewhere, "Y", {0, 0});
    EXPECT_EQ(Checks(), 0U);
}

}  // namespace
