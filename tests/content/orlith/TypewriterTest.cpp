/*
 * Plays the typewriter scene by script, once with the right word and once with a wrong one. The
 * keys are reached only after the machine is tapped and the next button pressed, and leaving goes
 * back through the same two steps. The second test also reads the enigma component's own settings.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "game/enigmas/TypewriterEnigma.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/orlith/OrlithPlaceRig.h"

namespace lumora_tests {
namespace {

class OrlithTypewriterTest : public OrlithPlaceTest {};

TEST_F(OrlithTypewriterTest, TypingWhatSheFearsGivesTheTypedPage) {
    EnterOrlithGame();
    // Keys are numbered by place in the alphabet: 13, 9, 18, 18, 15, 18 spell MIRROR.
    Expect(
        "show 14\n"
        "expect scene \"Orlith - Typewriter\"\n"
        "tap Typewriter\n"
        "expect flag InEnigma\n"
        "tap TypewriterNextButton\n"
        "tap Key13\ntap Key09\ntap Key18\ntap Key18\ntap Key15\ntap Key18\n"
        "expect text AnswerField \"MIRROR\"\n"
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item Paper within 3\n"
        "expect flag InEnigma False\n");
}

TEST_F(OrlithTypewriterTest, AWrongWordIsClearedAndTheMachineKeepsItsPage) {
    EnterOrlithGame();
    Expect(
        "show 14\n"
        "tap Typewriter\n"
        "tap TypewriterNextButton\n"
        "tap Key07\ntap Key08\n"
        "tap DeleteKey\n"
        "tap Key13\ntap Key09\ntap Key18\ntap Key18\ntap Key15\ntap Key19\n"
        "wait 1.5\n"
        "expect flag InEnigma\n"
        "tap TypewriterBackButton\n"
        "tap TypewriterCloseButton\n"
        "expect flag InEnigma False\n");
    EXPECT_TRUE(Bag().Items().empty());
    auto* machine =
        Must("TypewriterEnigmaRoot").GetComponentInChildren<Tarvix::Lumora::Enigmas::TypewriterEnigma>(true);
    // Ends the test on null, because the checks below read through the pointer.
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->reward->name, "Paper");
    EXPECT_EQ(machine->_solutionData->_fr, "MIROIR");
    EXPECT_EQ(machine->_sceneName, "Orlith - Typewriter");
}

}  // namespace
}  // namespace lumora_tests
