/*
 * Follows the match from the nightstand to the fireplace, and the word the flames show from there
 * to the portrait's letter lock. Scripts are plain text, so the cases build them by joining fixed
 * lines with generated button presses. The remaining cases check how the portrait view is set up,
 * that it can be left unsolved, and that the logs refuse another item.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Find.h"
#include "game/enigmas/HauntedPaintEnigma.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/haunted/HauntedPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class FireplaceAndPaintTest : public HauntedPlaceTest {
  protected:
    // Takes the match from the first drawer of the nightstand.
    void TakeMatch() {
        // Leaves the match in the inventory, where later scripts drag it by name. The game must
        // have been entered first.
        Expect(
            "show 1\n"
            "tap Drawer1\n"
            "wait 0.5\n"
            "tap ItemCollectedScreen\n"
            "until item Match within 3\n");
    }

    // Builds one tap line per press, so a count of 2 gives two lines and a count of 0 gives an
    // empty string. Each line ends with a newline, which lets the result be joined straight onto
    // the next script line.
    static std::string Presses(const std::string& button, int times) {
        std::string script;
        for (int i = 0; i < times; ++i) {
            script += "tap " + button + "\n";
        }
        return script;
    }
};

TEST_F(FireplaceAndPaintTest, TheMatchLightsTheFireWhoseWordOpensThePortraitForTheLetterA) {
    EnterHauntedGame();
    TakeMatch();
    Expect(
        "show 3\n"
        "expect scene \"Haunted - Fireplace\"\n"
        "expect text DialogBar \"A cold fireplace with dry logs.\"\n"
        "drag Match -> UnlitLogs\n"
        "wait 0.2\n"
        "expect item Match\n");
    EXPECT_EQ(engine::Entity::Find("UnlitLogs"), nullptr) << "the logs burn";
    EXPECT_EQ(Shown("FlameWord"), "MOON");

    // A button's letter starts at A and one press makes it B, as the next test shows. MOON
    // therefore takes 12, 14, 14 and 13 presses. The fourth letter is read before the wait, while
    // the view is still open.
    Expect(
        "show 2\n"
        "expect scene \"Haunted - Paint\"\n"
        "tap Portrait\n"
        "expect flag InEnigma\n" +
        Presses("PaintButtonOne", 12) + Presses("PaintButtonTwo", 14) + Presses("PaintButtonThree", 14) +
        Presses("PaintButtonFour", 13) +
        "expect text PaintButtonFourLetter \"N\"\n"
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item LetterA within 3\n"
        "expect flag InEnigma False\n");
    EXPECT_EQ(engine::Entity::Find("HauntedPaintEnigma"), nullptr) << "the view closes once solved";
}

TEST_F(FireplaceAndPaintTest, ThePortraitViewIsConfiguredAndCanBeLeftUnsolved) {
    EnterHauntedGame();
    Expect(
        "show 2\n"
        "tap Portrait\n"
        "tap PaintButtonOne\n"
        "expect text PaintButtonOneLetter \"B\"\n"
        "tap HauntedPaintCloseButton\n"
        "expect flag InEnigma False\n");
    // The root stays active while the view below it is closed, so the root can be found by name
    // and the lock is then reached through its inactive children.
    engine::Entity& root = Must("HauntedPaintEnigmaRoot");
    auto* lock = root.GetComponentInChildren<Tarvix::Lumora::HauntedPaintEnigma>(true);
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->entity().activeSelf());
    EXPECT_EQ(lock->reward->name, "LetterA");
    EXPECT_EQ(lock->_sceneName, "Haunted - Paint");
    EXPECT_EQ(lock->_solution->_fr, "LUNE");
    EXPECT_EQ(lock->_solution->_de, "MOND");
    EXPECT_TRUE(engine::FindObjectOfType<Inventory>()->Letters().empty());
    // Each letter stands out from the button it is printed on.
    const auto brightness = [](const engine::Color& c) { return (c.r + c.g + c.b) / 3; };
    // Brightness is the mean of the three colour channels, and the gap must be greater than 0.5 in
    // either direction. A face at 0.2 with a letter at 0.9 passes with 0.7, while a letter at 0.6
    // fails with 0.4.
    for (engine::Button* button : {lock->_buttonOne.Get(), lock->_buttonTwo.Get(), lock->_buttonThree.Get(),
                                   lock->_buttonFour.Get()}) {
        ASSERT_NE(button, nullptr);
        auto* face = button->entity().GetComponent<engine::Image>();
        auto* letter = button->entity().GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(face, nullptr) << button->entity().name;
        ASSERT_NE(letter, nullptr) << button->entity().name;
        EXPECT_GT(std::abs(brightness(face->color) - brightness(letter->color)), 0.5f)
            << button->entity().name;
    }
}

TEST_F(FireplaceAndPaintTest, TheLogsTakeOnlyTheMatch) {
    EnterHauntedGame();
    Expect(
        "show 1\n"
        "tap Drawer2\n"
        "wait 0.5\n"
        "tap ItemCollectedScreen\n"
        "until item Paper within 3\n"
        "show 3\n"
        "drag Paper -> UnlitLogs\n"
        "wait 0.2\n"
        "expect item Paper\n");
    // Holding the paper proves little by itself, since the match is also kept after it lights the
    // fire. The logs still lying there and the absent flames show the refusal.
    EXPECT_NE(engine::Entity::Find("UnlitLogs"), nullptr);
    EXPECT_EQ(engine::Entity::Find("Flames"), nullptr);
}

}  // namespace
}  // namespace lumora_tests
