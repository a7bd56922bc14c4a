/*
 * Drives the typewriter and the sink by script and checks flags, texts and the bag. The typewriter
 * tests type a right and a wrong word through the on-screen keys, where a right one ends the
 * enigma with a reward and a wrong one empties the field. The sink test first fetches the plunger
 * from a drawer, then uses it twice on the basin, before and after a progress flag is raised.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "game/enigmas/TypewriterEnigma.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/haunted/HauntedPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class TypewriterAndSinkTest : public HauntedPlaceTest {
  protected:
    void TakePlunger() {
        Expect(
            "show 1\n"
            "tap Drawer3\n"
            "wait 1\n"
            "tap Drawer3Item\n"
            "wait 0.5\n"
            "tap ItemCollectedScreen\n"
            "until item Plunger within 3\n");
    }
};

// Keys are numbered by place in the alphabet: 07, 08 and 15 write GHO, then 19 and 20 add S and T.
// No confirm key is tapped; the fifth letter settles the word.
TEST_F(TypewriterAndSinkTest, TypingGhostGivesTheOldKey) {
    EnterHauntedGame();
    Expect(
        "show 14\n"
        "expect text DialogBar \"A typewriter waiting for a word.\"\n"
        "tap Typewriter\n"
        "expect flag InEnigma\n"
        "tap TypewriterNextButton\n"
        "tap Key07\n"
        "tap Key08\n"
        "tap Key15\n"
        "expect text AnswerField \"GHO\"\n"
        "tap Key19\n"
        "tap Key20\n"
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item OldKey within 3\n"
        "expect flag InEnigma False\n");
}

// The wrong word is GHOSS, as long as the right one, so it is judged and cleared rather than left
// waiting for more letters. Before that, Key01 followed by DeleteKey shows that a single letter
// can be taken back.
TEST_F(TypewriterAndSinkTest, AWrongWordIsClearedAndThePagesTurnBothWays) {
    EnterHauntedGame();
    Expect(
        "show 14\n"
        "tap Typewriter\n"
        "tap TypewriterNextButton\n"
        "tap Key01\n"
        "tap DeleteKey\n"
        "expect text AnswerField \"\"\n"
        "tap Key07\n"
        "tap Key08\n"
        "tap Key15\n"
        "tap Key19\n"
        "tap Key19\n"
        "wait 0.2\n"
        "expect text AnswerField \"\"\n"
        "tap TypewriterBackButton\n"
        "expect text TypewriterPageText \"A sheet is still in the machine: 'Name what walks these halls.'\"\n"
        "tap TypewriterCloseButton\n"
        "expect flag InEnigma False\n");
    EXPECT_TRUE(engine::FindObjectOfType<Inventory>()->Items().empty());
    EXPECT_EQ(engine::Entity::Find("TypewriterEnigma"), nullptr) << "the view is closed";
}

TEST_F(TypewriterAndSinkTest, ThePlungerClearsTheDrainOnlyAfterTheFirstFourLetters) {
    EnterHauntedGame();
    TakePlunger();
    Expect(
        "show 15\n"
        "expect text DialogBar \"A sink full of black water. The drain is blocked.\"\n"
        "drag Plunger -> Basin\n"
        "wait 0.5\n"
        "expect item Plunger\n");
    // The main scene's event handler raises this flag once E, S, C and A are held.
    Flags().SetFlag(Flag::First4PathsCompleted, true);
    // The same drag as before, with the flag as the one thing changed, so the refusal above was
    // due to the flag and not to the gesture.
    Expect(
        "drag Plunger -> Basin\n"
        "wait 0.5\n"
        "tap ItemCollectedScreen\n"
        "until item LetterP within 3\n");
    EXPECT_TRUE(engine::FindObjectOfType<Inventory>()->Items().empty()) << "the plunger is used up";
}

}  // namespace
}  // namespace lumora_tests
