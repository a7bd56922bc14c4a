/*
 * Plays the candlestick place: the match lights the candles, the planchette goes on the board, and
 * four symbols are touched in order. Both tests share that preparation and differ in one symbol,
 * which decides whether the board answers. The planchette travels to each symbol, so Touch waits
 * for it to stop before the next one is tapped.
 */
#include <gtest/gtest.h>

#include "content/items/GameItems.h"
#include "engine/core/Find.h"
#include "game/enigmas/OuijaEnigma.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/orlith/OrlithPlaceRig.h"

namespace lumora_tests {
namespace {

class OrlithCandlestickTest : public OrlithPlaceTest {
  protected:
    // The match from the nightstand, then the candles lit and the planchette, which the chamber
    // gives, laid on the board.
    void LightCandlesAndLayThePlanchette() {
        Expect(
            "show 1\n"
            "tap Drawer1\n" +
            Collect("Match") +
            "show 9\n"
            "expect scene \"Orlith - Candlestick\"\n"
            "drag Match -> OrlithUnlitCandles\n"
            "wait 0.3\n");
        Bag().AddItem(&lumora::content::GameItem("PlanchetteOuija"));
        Expect(
            "wait 0.2\n"
            "tap OuijaBoard\n"
            "expect flag InEnigma False\n"
            "drag PlanchetteOuija -> OuijaBoard\n"
            "wait 0.2\n"
            "expect flag PlanchetteOn\n");
    }

    // Touches the symbol and waits until the planchette rests on it.
    void Touch(const std::string& symbol) {
        // The short wait lets the planchette set off; asked at once, IsMoving could still be false
        // and the loop would be skipped.
        Expect("tap " + symbol + "\nwait 0.1\n");
        const auto& board = Part<Tarvix::Lumora::OuijaEnigma>("OuijaEnigma");
        // Gives the planchette up to 400 waits of 0.5, or 200 seconds of play, and stops as soon
        // as it rests. The check after the loop names the symbol if the limit was reached.
        for (int i = 0; i < 400 && board.IsMoving(); ++i) {
            Expect("wait 0.5\n");
        }
        EXPECT_FALSE(board.IsMoving()) << symbol;
    }
};

TEST_F(OrlithCandlestickTest, TheCandlesShowTheShadowsWhoseOrderTheBoardAnswersWithTheDollsHint) {
    EnterOrlithGame();
    LightCandlesAndLayThePlanchette();
    EXPECT_NE(engine::Entity::Find("Shadow_moon"), nullptr) << "the lit candles cast the shadows";
    EXPECT_EQ(engine::Entity::Find("OrlithUnlitCandles"), nullptr);
    EXPECT_NE(engine::Entity::Find("Planchette"), nullptr);
    EXPECT_TRUE(Bag().Items().empty()) << "match and planchette are used";
    Expect("tap OuijaBoard\nexpect flag InEnigma\n");
    for (const char* symbol : {"SymbolMoon", "SymbolStar", "SymbolEye", "SymbolSun"}) {
        Touch(symbol);
    }
    // The flag is raised first and the enigma closes by itself later, hence the two waits. The
    // last tap shows that a solved board does not open again.
    Expect(
        "wait 1.3\n"
        "expect flag OuijaEnigmaSolved\n"
        "wait 10\n"
        "expect flag InEnigma False\n"
        "tap OuijaBoard\n"
        "expect flag InEnigma False\n");
}

TEST_F(OrlithCandlestickTest, TheDecoyEyeLeavesTheBoardSilent) {
    EnterOrlithGame();
    LightCandlesAndLayThePlanchette();
    Expect("tap OuijaBoard\n");
    // SymbolSharingan replaces SymbolEye in third place and the rest is right. Four symbols are
    // touched, as many as the solution holds, so the answer fails by its content and not by its
    // length.
    for (const char* symbol : {"SymbolMoon", "SymbolStar", "SymbolSharingan", "SymbolSun"}) {
        Touch(symbol);
    }
    Expect(
        "wait 2\n"
        "expect flag OuijaEnigmaSolved False\n"
        "tap OuijaCloseButton\n"
        "expect flag InEnigma False\n");
    // The view has just been closed, so the enigma is reached through its root with the flag set
    // to true instead of a lookup by its own name.
    auto* board = Must("OuijaEnigmaRoot").GetComponentInChildren<Tarvix::Lumora::OuijaEnigma>(true);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->_solutionSymbols.size(), 4u);
    EXPECT_EQ(board->_sceneName, "Orlith - Candlestick");
}

}  // namespace
}  // namespace lumora_tests
