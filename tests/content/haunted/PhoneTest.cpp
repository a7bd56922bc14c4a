/*
 * Tests the telephone from the silent handset to the dialled number. The phone needs
 * PathECompleted before it answers, and it must be answered before the dial opens its view. One
 * test dials the right number for the silver key; the other covers a wrong number and the clear
 * button.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/haunted/HauntedPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class HauntedPhoneTest : public HauntedPlaceTest {};

TEST_F(HauntedPhoneTest, TheHandsetIsSilentUntilTheLetterPThenTheDialledNumberGivesTheSilverKey) {
    EnterHauntedGame();
    Expect(
        "show 11\n"
        "expect text DialogBar \"A telephone. The line crackles.\"\n"
        "tap Handset\n"
        "tap Dial\n"
        "expect flag PhoneAnswered False\n"
        "expect flag InEnigma False\n");
    // The main scene's event handler raises this flag when the letter P arrives.
    Flags().SetFlag(Flag::PathECompleted, true);
    Expect(
        "tap Handset\n"
        "expect flag PhoneAnswered\n"
        "wait 9\n"
        "tap Dial\n"
        "expect flag InEnigma\n"
        "dial 3 1 0 7\n"
        "expect text NumberText \"3107\"\n"
        "wait 1.5\n"
        "tap ItemCollectedScreen\n"
        "until item SilverKey within 3\n"
        "expect flag InEnigma False\n"
        "tap Handset\n"
        "expect flag PhoneAnswered\n");
}

TEST_F(HauntedPhoneTest, AWrongNumberIsClearedAndTheClearButtonEmptiesTheEntry) {
    EnterHauntedGame();
    Flags().SetFlag(Flag::PathECompleted, true);
    // The fourth digit submits the entry, so 1234 is wiped without a tap on the clear button. The
    // display is padded to four characters: 3 and 1 show as 31 and two spaces, and an empty entry
    // is four spaces.
    Expect(
        "show 11\n"
        "tap Handset\n"
        "wait 2\n"
        "tap Dial\n"
        "dial 1 2 3 4\n"
        "wait 0.5\n"
        "expect text NumberText \"    \"\n"
        "dial 3 1\n"
        "expect text NumberText \"31  \"\n"
        "tap PhoneClearButton\n"
        "expect text NumberText \"    \"\n"
        "tap PhoneCloseButton\n"
        "expect flag InEnigma False\n");
    // Neither the wrong number nor the abandoned entry may give the key.
    EXPECT_TRUE(engine::FindObjectOfType<Inventory>()->Items().empty());
}

}  // namespace
}  // namespace lumora_tests
