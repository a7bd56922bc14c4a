/*
 * Plays the fireplace riddle and watches the fire and the whispering voice through
 * FireplaceEvents. The fire follows whether the place is in view and whether the riddle is solved,
 * while the voice also depends on the portrait's flag. TypeAnswer opens the riddle and fills the
 * field but does not submit, so each test taps the validate button itself and checks what comes of
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/input/InputSimulator.h"
#include "game/enigmas/FireplaceEnigma.h"
#include "game/enigmas/FireplaceEvents.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/orlith/OrlithPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class OrlithFireplaceTest : public OrlithPlaceTest {
  protected:
    // Opens the riddle and types `answer` into its field.
    void TypeAnswer(const std::string& answer) {
        Expect(
            "show 3\n"
            "expect scene \"Orlith - Fireplace\"\n"
            "tap FireplaceFire\n"
            "expect flag InEnigma\n"
            "tap AnswerInput\n");
        engine::InputSimulator::TypeText(answer);
        Expect("wait 0.1\n");
    }
};

TEST_F(OrlithFireplaceTest, ElizabethSpeaksInTheFireUntilHerPortraitIsOpened) {
    EnterOrlithGame();
    Expect(
        "show 3\n"
        "expect text DialogBar \"The fire burns without wood. Someone is whispering in the flames.\"\n"
        "wait 1\n");
    // Fetched once and read again after the place has been hidden and shown, so the test relies on
    // the same component living through both.
    const auto& events = Part<FireplaceEvents>("FireplaceContent");
    EXPECT_TRUE(events.IsFireOn());
    EXPECT_TRUE(events.IsELVSpeaking());
    Expect("hide 3\nwait 0.5\n");
    EXPECT_FALSE(events.IsFireOn());
    // Raised while the place is hidden, so its effect is seen on the next showing: the fire
    // returns and the voice does not.
    Flags().SetFlag(Flag::PaintEnigmaSolved, true);
    Expect("show 3\nwait 0.5\n");
    EXPECT_TRUE(events.IsFireOn());
    EXPECT_FALSE(events.IsELVSpeaking()) << "she is silent once her portrait is opened";
}

TEST_F(OrlithFireplaceTest, TheAnswerPutsTheFireOutAndTheAshesGiveTheLetterC) {
    EnterOrlithGame();
    // The ashes are touched too early on purpose. The same touch after the riddle gives LetterC,
    // so the burning fire is what held it back.
    Expect(
        "show 3\n"
        "tap FireplaceAshes\n"
        "wait 0.5\n");
    EXPECT_TRUE(Bag().Letters().empty()) << "the ashes hide nothing while the fire burns";
    TypeAnswer("clock");
    // The good message and the tip appear at once, the flag and the closing follow within 1.3.
    // Hiding and showing the place then proves that the solved state lasts: the dialogue has
    // changed and the fire no longer opens the riddle.
    Expect(
        "tap FireplaceValidateButton\n"
        "expect text TipsText \"Something glints in the ashes.\"\n"
        "expect text FireplaceGood \"The flames sigh... and die.\"\n"
        "wait 1.3\n"
        "expect flag FireplaceEnigmaSolved\n"
        "expect flag InEnigma False\n"
        "tap FireplaceAshes\n" +
        Collect("LetterC") +
        "hide 3\n"
        "show 3\n"
        "expect text DialogBar \"The fire is out. Only ashes remain.\"\n"
        "tap FireplaceFire\n"
        "expect flag InEnigma False\n");
    EXPECT_EQ(engine::Entity::Find("Flames"), nullptr) << "the flames are out";
    EXPECT_EQ(engine::Entity::Find("FireplaceAshes"), nullptr);
    EXPECT_EQ(engine::Entity::Find("FireplaceEnigma"), nullptr);
}

TEST_F(OrlithFireplaceTest, AWrongAnswerKeepsTheRiddleOpen) {
    EnterOrlithGame();
    TypeAnswer("a candle");
    // A wrong answer shows its message and leaves InEnigma up, so the player can try again; only
    // the close button ends it.
    Expect(
        "tap FireplaceValidateButton\n"
        "expect text FireplaceBad \"The fire hisses. Wrong.\"\n"
        "expect flag FireplaceEnigmaSolved False\n"
        "expect flag InEnigma\n"
        "tap FireplaceCloseButton\n"
        "expect flag InEnigma False\n");
    auto* riddle = Must("FireplaceEnigmaRoot").GetComponentInChildren<Tarvix::Lumora::FireplaceEnigma>(true);
    ASSERT_NE(riddle, nullptr);
    // Checks the riddle as built in the scene: its _de list holds five accepted answers, whichever
    // language the test plays in.
    EXPECT_EQ(riddle->_solutions->_de.size(), 5u);
    EXPECT_EQ(riddle->_sceneName, "Orlith - Fireplace");
    EXPECT_NE(engine::Entity::Find("Flames"), nullptr);
}

}  // namespace
}  // namespace lumora_tests
