/*
 * Covers the diary and the basin of the sink place. The diary test only opens the enigma, while
 * the basin tests drag an item in, see it refused, raise the flag that item waits for and drag it
 * again. The plunger and the doll depend on different flags and bring different letters.
 */
#include <gtest/gtest.h>

#include "content/items/GameItems.h"
#include "engine/core/Find.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/orlith/OrlithPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class OrlithBookAndSinkTest : public OrlithPlaceTest {
  protected:
    // Puts an item straight into the bag, which lets a test start without playing the place that
    // gives it.
    static void Give(const char* item) { Bag().AddItem(&lumora::content::GameItem(item)); }

    // Compares by name among the held letters; with none held, the answer is false.
    static bool HoldsLetter(const std::string& letter) {
        for (const auto& held : Bag().Letters()) {
            if (held->name == letter) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(OrlithBookAndSinkTest, TheDiaryOpensItsPagesInTheMainScene) {
    EnterOrlithGame();
    Expect(
        "show 13\n"
        "expect scene \"Orlith - Book\"\n"
        "expect text DialogBar \"A leather diary. Its little lock is broken.\"\n"
        "tap Diary\n"
        "expect flag InEnigma\n");
    EXPECT_NE(engine::Entity::Find("BookEnigma"), nullptr);
}

TEST_F(OrlithBookAndSinkTest, ThePlungerDrainsTheBasinOnlyAfterTheFirstFourLetters) {
    EnterOrlithGame();
    // The plunger stays in the bag and the dialogue still calls the drain blocked, so the early
    // try changed neither.
    Expect(
        "show 1\n"
        "tap Drawer2\n" +
        Collect("Plunger") +
        "show 15\n"
        "expect scene \"Orlith - Sink\"\n"
        "drag Plunger -> Basin\n"
        "wait 0.3\n"
        "expect item Plunger\n"
        "expect text DialogBar \"A stone basin. The drain is blocked and the water lies still.\"\n");
    Flags().SetFlag(Flag::First4PathsCompleted, true);
    Expect("drag Plunger -> Basin\n" + Collect("LetterP"));
    // LetterP is not counted among Items(), so an empty list means the plunger was used up.
    EXPECT_TRUE(Bag().Items().empty());
}

TEST_F(OrlithBookAndSinkTest, TheDollIsDrownedOnlyOnceTheBoardHasSpoken) {
    EnterOrlithGame();
    // The doll comes from the chamber.
    Give("EvilDoll");
    Expect(
        "show 15\n"
        "drag EvilDoll -> Basin\n"
        "wait 0.3\n"
        "expect item EvilDoll\n"
        "expect flag DollExorcised False\n");
    Flags().SetFlag(Flag::OuijaEnigmaSolved, true);
    Expect("drag EvilDoll -> Basin\n" + Collect("LetterE2") + "expect flag DollExorcised\n");
    EXPECT_TRUE(HoldsLetter("LetterE2"));
    // The basin has two rewards, and drowning the doll must not hand out the plunger's one, whose
    // flag is not raised here.
    EXPECT_FALSE(HoldsLetter("LetterP"));
}

}  // namespace
}  // namespace lumora_tests
