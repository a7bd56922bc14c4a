/*
 * Plays the nightstand and the portrait, two places joined by one item: the portrait's lock gives
 * the old key, and the key unlocks the nightstand's third drawer. One test takes what the open
 * drawers hold, one follows the whole chain to the letter, and one leaves the portrait unsolved.
 * Flags and inventory are read after the scripts to check what was kept, used up or refused.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "game/ar/AugmentedContent.h"
#include "game/enigmas/PaintEnigma.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/orlith/OrlithPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class OrlithNightstandAndPaintTest : public OrlithPlaceTest {
  protected:
    // Ends with the first drawer tapped. The caller has to collect that drawer's item before it
    // taps the second one, because the item-collected screen comes up in between.
    static constexpr const char* kOpenTwoDrawers =
        "show 1\n"
        "expect scene \"Orlith - Nightstand\"\n"
        "expect text DialogBar \"A nightstand with three drawers. The bottom one is locked.\"\n"
        "tap Drawer1\n";
};

TEST_F(OrlithNightstandAndPaintTest, TheDrawersGiveTheMatchAndThePlungerAndTheLockedOneSaysSo) {
    EnterOrlithGame();
    Expect(std::string(kOpenTwoDrawers) + Collect("Match") + "tap Drawer2\n" + Collect("Plunger") +
           "tap Drawer3\n"
           "wait 1\n"
           "expect flag Drawer3Open False\n"
           "tap Drawer3Item\n"
           "wait 0.5\n");
    EXPECT_TRUE(Bag().Letters().empty()) << "the locked drawer keeps its letter";
    EXPECT_TRUE(Flags().IsFlagSet(Flag::Drawer1Open));
    EXPECT_TRUE(Flags().IsFlagSet(Flag::Drawer2Open));
    EXPECT_FALSE(Flags().IsFlagSet(Flag::Drawer3Unlocked));
    const auto* content =
        Must("NightstandContent").GetComponent<Tarvix::Lumora::AR::AugmentedContentWithLabel>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->label->label, "OrlithNightstand");
}

// The first dial shows D when the view opens, so one press brings it to E, the first letter of the
// solution ELV. The other two dials need three presses each. Using the key only unlocks the
// drawer: it takes a tap to open it and another on the item inside to get the letter.
TEST_F(OrlithNightstandAndPaintTest,
       ThePortraitsInitialsGiveTheOldKeyThatUnlocksTheThirdDrawerForTheLetterE) {
    EnterOrlithGame();
    Expect(
        "show 2\n"
        "expect scene \"Orlith - Paint\"\n"
        "expect text DialogBar \"A portrait of a girl. Three letters lock the frame.\"\n"
        "tap Portrait\n"
        "expect flag InEnigma\n" +
        Presses("PaintButtonOne", 1) + Presses("PaintButtonTwo", 3) + Presses("PaintButtonThree", 3) +
        "expect text PaintButtonThreeLetter \"V\"\n"
        "expect text PaintGood \"Click! The frame swings open.\"\n"
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item OldKey within 3\n"
        "expect flag InEnigma False\n"
        "expect flag PaintEnigmaSolved\n"
        "tap Portrait\n"
        "expect flag InEnigma False\n"
        "show 1\n"
        "drag OldKey -> Drawer3\n"
        "wait 0.2\n"
        "expect flag Drawer3Unlocked\n"
        "tap Drawer3\n"
        "wait 1\n"
        "expect flag Drawer3Open\n"
        "tap Drawer3Item\n" +
        Collect("LetterE"));
    EXPECT_EQ(engine::Entity::Find("PaintEnigma"), nullptr) << "the view closes once solved";
    EXPECT_EQ(engine::Entity::Find("Drawer3Item"), nullptr) << "the letter is taken away";
    // This holds although LetterE was just collected, because letters are listed by Letters() and
    // not by Items().
    EXPECT_TRUE(Bag().Items().empty()) << "the old key stays in the lock";
}

// One press on each dial sets only the first letter right, so the lock must refuse the word and
// the view must still close.
TEST_F(OrlithNightstandAndPaintTest, ThePortraitViewIsConfiguredAndCanBeLeftUnsolved) {
    EnterOrlithGame();
    Expect(
        "show 2\n"
        "tap Portrait\n"
        "expect text PaintButtonOneLetter \"D\"\n"
        "tap PaintButtonOne\n"
        "tap PaintButtonTwo\n"
        "tap PaintButtonThree\n"
        "expect text PaintBad \"The lock doesn't move.\"\n"
        "tap PaintCloseButton\n"
        "expect flag InEnigma False\n"
        "expect flag PaintEnigmaSolved False\n");
    // The closed view is inactive, so it is reached from its active root with true, which includes
    // inactive children.
    auto* lock = Must("PaintEnigmaRoot").GetComponentInChildren<Tarvix::Lumora::PaintEnigma>(true);
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->entity().activeSelf());
    EXPECT_EQ(lock->reward->name, "OldKey");
    EXPECT_EQ(lock->_solution, "ELV");
    EXPECT_EQ(lock->_sceneName, "Orlith - Paint");
    EXPECT_TRUE(Bag().Items().empty());
}

}  // namespace
}  // namespace lumora_tests
