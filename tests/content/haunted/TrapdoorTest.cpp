/*
 * Plays the hatch place through scripts of taps and drags, then inspects the entities and the
 * inventory directly. The long test chains three places: the portrait gives LetterA, the phone
 * gives SilverKey, and the key opens the padlock so that the hatch can be examined. The short test
 * brings a different item to the same padlock and expects it back in the bag. Both start from a
 * fresh EnterHauntedGame, because what is held decides the outcome.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Find.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/haunted/HauntedPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class HauntedTrapdoorTest : public HauntedPlaceTest {
  protected:
    // Builds one tap line per press, so Presses("X", 2) yields "tap X" twice and a count of zero
    // yields an empty script.
    static std::string Presses(const std::string& button, int times) {
        std::string script;
        for (int i = 0; i < times; ++i) {
            script += "tap " + button + "\n";
        }
        return script;
    }

    // Walks the hatch's direct children instead of using a global lookup, so an unlit child and a
    // missing one stay distinct: the first returns false, the second throws and a mistyped name
    // cannot pass as unlit.
    static bool Lit(const std::string& child) {
        engine::Entity& hatch = Must("Hatch");
        for (std::size_t i = 0; i < hatch.transform().childCount(); ++i) {
            engine::Entity& entity = hatch.transform().GetChild(i).entity();
            if (entity.name == child) {
                return entity.activeSelf();
            }
        }
        throw std::logic_error("the hatch has no " + child);
    }
};

TEST_F(HauntedTrapdoorTest, TheSilverKeyUnlocksTheHatchWhichLightsTheLettersHeld) {
    EnterHauntedGame();
    Expect(
        "show 12\n"
        "expect text DialogBar \"A trapdoor, shut with a silver padlock.\"\n"
        "show 2\n"
        "tap Portrait\n" +
        Presses("PaintButtonOne", 12) + Presses("PaintButtonTwo", 14) + Presses("PaintButtonThree", 14) +
        Presses("PaintButtonFour", 13) +
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item LetterA within 3\n");
    // The main scene's event handler raises this flag when the letter P arrives.
    Flags().SetFlag(Flag::PathECompleted, true);
    Expect(
        "show 11\n"
        "tap Handset\n"
        "wait 2\n"
        "tap Dial\n"
        "dial 3 1 0 7\n"
        "wait 1.5\n"
        "tap ItemCollectedScreen\n"
        "until item SilverKey within 3\n"
        "show 12\n"
        "drag SilverKey -> Padlock\n"
        "wait 0.5\n");
    EXPECT_EQ(engine::Entity::Find("Padlock"), nullptr) << "the padlock is gone";
    EXPECT_TRUE(Lit("TrapParticleA"));
    EXPECT_TRUE(Lit("LetterA"));
    // LetterA is the one letter collected above, so the other five pairs must be dark; E and E2
    // are separate entries.
    for (const char* letter : {"E", "S", "C", "P", "E2"}) {
        EXPECT_FALSE(Lit(std::string("TrapParticle") + letter)) << letter;
        EXPECT_FALSE(Lit(std::string("Letter") + letter)) << letter;
    }
    EXPECT_FALSE(Must("Hatch").GetComponent<engine::Animator>()->GetBool("Open"))
        << "five letters are missing";
    // LetterA is still held here, so this passes only if letters are kept apart from Items().
    EXPECT_TRUE(engine::FindObjectOfType<Inventory>()->Items().empty()) << "the key stays in the padlock";
}

TEST_F(HauntedTrapdoorTest, ThePadlockTakesOnlyTheSilverKey) {
    EnterHauntedGame();
    Expect(
        "show 1\n"
        "tap Drawer1\n"
        "wait 0.5\n"
        "tap ItemCollectedScreen\n"
        "until item Match within 3\n"
        "show 12\n"
        "drag Match -> Padlock\n"
        "wait 0.5\n"
        "expect item Match\n");
    EXPECT_NE(engine::Entity::Find("Padlock"), nullptr);
    EXPECT_EQ(engine::Entity::Find("Hatch"), nullptr);
}

}  // namespace
}  // namespace lumora_tests
