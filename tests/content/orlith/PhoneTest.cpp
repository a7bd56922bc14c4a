/*
 * Plays the phone scene by script, checking when the handset can be answered and what a dialled
 * number leads to. Each test enters the game, sets any flag that earlier play would leave, then
 * drives the scene through Expect and reads back flags, texts and the bag. PathECompleted has to
 * be set before the handset is tapped, or the dial does not open the enigma.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "game/enigmas/PhoneEnigma.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/orlith/OrlithPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class OrlithPhoneTest : public OrlithPlaceTest {};

TEST_F(OrlithPhoneTest, TheDialWaitsForTheCallThatGivesTheYear) {
    EnterOrlithGame();
    Expect(
        "show 11\n"
        "expect scene \"Orlith - Phone\"\n"
        "expect text DialogBar \"An old telephone with a rotary dial.\"\n"
        "tap Handset\n"
        "tap Dial\n"
        "expect flag PhoneAnswered False\n"
        "expect flag InEnigma False\n");
}

TEST_F(OrlithPhoneTest, AnsweredThePhoneAndDialledHerYearGivesTheSilverKey) {
    EnterOrlithGame();
    // What the letter P leaves behind: the telephone rings.
    Flags().SetFlag(Flag::PathECompleted, true);
    Expect(
        "show 11\n"
        "tap Handset\n"
        "expect flag PhoneAnswered\n"
        "wait 2\n"
        "tap Dial\n"
        "expect flag InEnigma\n"
        "dial 1 8 9 3\n"
        "expect text NumberText \"1893\"\n"
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item SilverKey within 3\n"
        "expect flag InEnigma False\n");
}

TEST_F(OrlithPhoneTest, AWrongNumberIsClearedAndTheViewCanBeLeft) {
    EnterOrlithGame();
    Flags().SetFlag(Flag::PathECompleted, true);
    // 1983 holds the digits of 1893 in another order, so a check that ignored order would fail
    // here.
    Expect(
        "show 11\n"
        "tap Handset\n"
        "wait 2\n"
        "tap Dial\n"
        "dial 1 9 8 3\n"
        "wait 1.5\n"
        "expect flag InEnigma\n"
        "tap PhoneCloseButton\n"
        "expect flag InEnigma False\n");
    EXPECT_TRUE(Bag().Items().empty());
}

}  // namespace
}  // namespace lumora_tests
