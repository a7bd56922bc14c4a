/*
 * Drives a board on which tapped symbols draw a planchette across to them, and checks the order of
 * choices, the timing and the state left behind. OpenBoard builds the view and shows it, and
 * Choose taps a symbol and ticks until the glide is over, because a choice counts on arrival and
 * taps during a glide are dropped. Once as many symbols are chosen as the solution has, a match
 * leads through standby to the hint fade and the closing of the view, while a mismatch frees the
 * symbols and sends the planchette home. Other tests cover refused taps, leaving in mid-glide and
 * the symbol names.
 */
#include "game/enigmas/OuijaEnigma.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/enigmas/ViewRig.h"
#include "tests/game/ui/UiRig.h"

namespace {

using enigma_testing::Flag;
using Tarvix::Lumora::OuijaEnigma;

// Plain pointers into the scene that OpenBoard builds; they own nothing. The map holds an entry
// for each of the five symbols, which matters because operator[] on an absent key would insert a
// null button.
struct Board {
    OuijaEnigma* puzzle = nullptr;
    std::map<SymbolType, engine::Button*> symbols;
    engine::Entity* planchette = nullptr;
    engine::Entity* effect = nullptr;
    engine::Image* hintImage = nullptr;
    engine::Text* hintText = nullptr;
    engine::Entity* close = nullptr;
};

// Leaves z out, so two things at the same spot of the board count as together whatever their
// depth.
float DistanceXY(engine::Vector3 a, engine::Vector3 b) {
    return glm::distance(engine::Vector2{a.x, a.y}, engine::Vector2{b.x, b.y});
}

class OuijaEnigmaTest : public enigma_testing::ViewTest {
  protected:
    // The Orlith board: five symbols on an arc, the planchette below them, the doll hint panel.
    Board OpenBoard(std::vector<SymbolType> solution = {SymbolType::Moon, SymbolType::Star, SymbolType::Eye,
                                                        SymbolType::Sun}) {
        BuildGame();
        Board board;
        // The callback fills in the puzzle's fields while the view is being built, ahead of the
        // SetActive(true) further down that shows it.
        board.puzzle = &BuildView<OuijaEnigma>("OuijaEnigma", [&](OuijaEnigma& puzzle) {
            engine::Entity& view = puzzle.entity();
            puzzle._sceneName = "Orlith - Ouija";
            puzzle._solutionSymbols = solution;
            puzzle._slide = &engine::Assets::Create<engine::AudioClip>("Slide", 0.03125f);
            puzzle._solution = &engine::Assets::Create<engine::AudioClip>("Yes", 1.0f);
            puzzle._failed = &engine::Assets::Create<engine::AudioClip>("No", 0.5f);
            const std::vector<std::pair<SymbolType, engine::Vector2>> places = {
                {SymbolType::Sun, {-400, 200}},
                {SymbolType::Moon, {-200, 400}},
                {SymbolType::Eye, {0, 450}},
                {SymbolType::Sharingan, {200, 400}},
                {SymbolType::Star, {400, 200}}};
            for (const auto& [type, at] : places) {
                OuijaEnigma* p = &puzzle;
                engine::Button& button =
                    enigma_testing::AddButton(view, std::string("Symbol") + ToString(type), at, {});
                // Each button passes its own entity.
                engine::Entity* own = &button.entity();
                // Both pointers are captured by value: they are locals of this loop pass, and the
                // listener outlives it.
                button.onClick.AddPersistentListener([p, own] { p->SymboleClick(own); });
                button.entity().AddComponent<OuijaSymbol>()._type = type;
                // Black is the colour of a free symbol. A chosen one turns red, and a wrong
                // sequence turns it black again.
                enigma_testing::Must(button.GetComponent<engine::Image>()).color = {0, 0, 0, 1};
                board.symbols[type] = &button;
            }
            board.planchette = &engine::Entity::Create("PlanchetteImage", &view);
            // The start position doubles as the home the planchette returns to, and it lies clear
            // of the symbols, whose y runs from 200 to 450.
            board.planchette->AddComponent<engine::RectTransform>().anchoredPosition = {0, -500};
            puzzle._planchette = board.planchette;
            board.effect = &engine::Entity::Create("OuijaSuccessFx", &view);
            // Starts hidden, so finding it active later proves that solving the board switched it
            // on.
            board.effect->SetActive(false);
            puzzle._particuleSystem = board.effect;
            auto& hint = engine::Entity::Create("DollHintPanel", &view);
            hint.AddComponent<engine::RectTransform>();
            hint.AddComponent<engine::CanvasRenderer>();
            board.hintImage = &hint.AddComponent<engine::Image>();
            // Opening the view makes the panel fully transparent, and the later fade climbs back
            // to the alpha given here, 0.85.
            board.hintImage->color = {0.2f, 0.1f, 0.1f, 0.85f};
            // While the panel is invisible it must not catch taps meant for the symbols; it
            // becomes a raycast target once it starts to show.
            board.hintImage->raycastTarget = false;
            auto& text = engine::Entity::Create("DollHintText", &hint);
            text.AddComponent<engine::RectTransform>();
            board.hintText = &text.AddComponent<engine::Text>();
            board.hintText->text = "OuijaDollHint";
            puzzle._dollHintTransform = &hint;
            board.close = &enigma_testing::AddButton(view, "OuijaCloseButton", {400, 800}, [p = &puzzle] {
                               p->QuitEnigma();
                           }).entity();
        });
        game.flags->SetFlag(Flag::InEnigma, true);
        board.puzzle->entity().SetActive(true);
        Tick();
        log.Clear();
        game.audio->Clear();
        return board;
    }

    // Taps the symbol and lets the planchette glide onto it.
    void Choose(const Board& board, SymbolType type) {
        TapOn(*board.symbols.at(type));
        // The bound of 4000 ticks keeps a glide that doesn't end from hanging the test. A refused
        // tap starts no glide, so the loop then ends at once.
        for (int i = 0; i < 4000 && board.puzzle->IsMoving(); ++i) {
            Tick();
        }
    }
};

TEST_F(OuijaEnigmaTest, TheRightSymbolsSolveTheBoardAndTheDollHintFadesInBeforeTheViewCloses) {
    Board board = OpenBoard();
    // The inventory screen holds the doll, whose slot lights up at the end.
    ui_testing::InventoryRig inventory;
    Construct([&] { inventory = ui_testing::BuildInventoryRig(2, {}); });
    // The puzzle reaches the doll's slot through the UI manager, so the screen has to be hooked up
    // before the board is solved.
    game.ui->_inventoryScreen = inventory.screen;
    inventory.inventory->AddItem(&ui_testing::MakeItem("EvilDoll", Tarvix::Lumora::ItemType::TOOL));
    // The second tool is there for contrast: its slot must stay dark when the doll's lights up.
    inventory.inventory->AddItem(&ui_testing::MakeItem("Match", Tarvix::Lumora::ItemType::TOOL));
    Tick();
    game.audio->Clear();
    // Reads the slots afresh at each call, so the same lambda serves before and after the view
    // closes.
    const auto glows = [&] {
        std::vector<bool> lit;
        for (const Slot* slot : inventory.tools) {
            lit.push_back(slot->_particle->activeSelf());
        }
        return lit;
    };
    ASSERT_EQ(enigma_testing::Must(inventory.tools[0]->ItemEntity()).name, "EvilDoll");
    // The colours set up in OpenBoard have been replaced on opening: both parts of the hint start
    // with alpha 0.
    EXPECT_EQ(board.hintImage->color, (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(board.hintText->color, (engine::Color{1, 1, 1, 0}));
    const std::vector<SymbolType> answer = {SymbolType::Moon, SymbolType::Star, SymbolType::Eye,
                                            SymbolType::Sun};
    for (const SymbolType type : answer) {
        Choose(board, type);
        engine::Button& symbol = *board.symbols[type];
        // The planchette has to end on the symbol itself, give or take a thousandth, not merely
        // near it.
        EXPECT_LT(DistanceXY(board.planchette->transform().position(), symbol.transform().position()), 1e-3f);
        EXPECT_FALSE(symbol.interactable) << ToString(type);
        EXPECT_EQ(enigma_testing::Must(symbol.GetComponent<engine::Image>()).color,
                  (engine::Color{1, 0, 0, 1}));
    }
    // One slide for each glide, and no verdict sound yet: the success sound waits until the puzzle
    // resolves.
    EXPECT_EQ(Started(), std::vector<std::string>(4, "play:Slide"));
    EXPECT_TRUE(board.puzzle->IsStandedBy());
    EXPECT_EQ(board.puzzle->ActualSymbols().size(), 4u);

    // Brackets the delay: after 1.1875 s nothing has happened yet, and 0.0625 s later, at 1.25 s,
    // the board is resolved.
    Advance(1.1875);
    EXPECT_FALSE(board.effect->activeSelf());
    Advance(0.0625);
    EXPECT_TRUE(board.puzzle->IsResolved());
    EXPECT_TRUE(board.effect->activeSelf());
    EXPECT_EQ(game.audio->Count("play", "Yes"), 1);
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::OuijaEnigmaSolved));
    EXPECT_EQ(board.hintImage->color.a, 0);

    // A second later the panel fades in over two seconds, then its text over two more.
    Advance(1);
    EXPECT_TRUE(board.hintImage->raycastTarget);
    Advance(1);
    // One second into a two-second fade is halfway, and half of 0.85 is 0.425. The tolerance
    // allows for the frame on which the fade began.
    EXPECT_NEAR(board.hintImage->color.a, 0.425f, 0.05f);
    Advance(1);
    EXPECT_FLOAT_EQ(board.hintImage->color.a, 0.85f);
    // The text waits for the panel, so it is still almost invisible at the moment the panel
    // reaches its full alpha.
    EXPECT_LT(board.hintText->color.a, 0.05f);
    Advance(1);
    // The text fades up to alpha 1, so one second into its two seconds it stands near 0.5.
    EXPECT_NEAR(board.hintText->color.a, 0.5f, 0.05f);
    Advance(1);
    EXPECT_FLOAT_EQ(board.hintText->color.a, 1.0f);
    EXPECT_TRUE(board.puzzle->entity().activeSelf());

    // Taps are ignored once solved.
    game.audio->Clear();
    // The four symbols of the answer can no longer be pressed, so the one left over is used to
    // show that a solved board takes no further choice.
    TapOn(*board.symbols[SymbolType::Sharingan]);
    EXPECT_FALSE(board.puzzle->IsMoving());
    EXPECT_TRUE(Started().empty());

    // The finished hint stays up for a while: the view is still open after 4.875 s more and closed
    // 0.125 s later. The slot lights up with the closing, not with the solving.
    Advance(4.875);
    EXPECT_TRUE(board.puzzle->entity().activeSelf());
    EXPECT_EQ(glows(), (std::vector<bool>{false, false}));
    Advance(0.125);
    EXPECT_FALSE(board.puzzle->entity().activeSelf());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma));
    EXPECT_EQ(glows(), (std::vector<bool>{true, false})) << "the doll's slot lights up";
}

TEST_F(OuijaEnigmaTest, AWrongSequenceSendsThePlanchetteHomeAndFreesTheSymbols) {
    // With three symbols in the solution, the third choice brings the verdict. Sun and Eye are
    // right, so Moon alone spoils the sequence.
    Board board = OpenBoard({SymbolType::Sun, SymbolType::Eye, SymbolType::Star});
    const engine::Vector3 home = board.puzzle->InitialPosition();
    Choose(board, SymbolType::Sun);
    Choose(board, SymbolType::Eye);
    game.audio->Clear();
    TapOn(*board.symbols[SymbolType::Moon]);
    // Stops on the tick where a second sound appears. Three are then found, so the slide home and
    // the failure sound begin within that same tick.
    for (int i = 0; i < 4000 && Started().size() < 2; ++i) {
        Tick();
    }
    EXPECT_EQ(Started(), (std::vector<std::string>{"play:Slide", "play:Slide", "play:No"}));
    EXPECT_TRUE(board.puzzle->ActualSymbols().empty());
    // Symbols that were correct are released along with the wrong one: a mismatch throws away the
    // whole sequence.
    for (const SymbolType type : {SymbolType::Sun, SymbolType::Eye, SymbolType::Moon}) {
        EXPECT_TRUE(board.symbols[type]->interactable) << ToString(type);
        EXPECT_EQ(enigma_testing::Must(board.symbols[type]->GetComponent<engine::Image>()).color,
                  (engine::Color{0, 0, 0, 1}));
    }
    // Home in two seconds, on a straight line.
    EXPECT_TRUE(board.puzzle->IsMoving());
    // Brackets the two-second way home: still travelling at 1.875 s, arrived at 2 s.
    Advance(1.875);
    EXPECT_TRUE(board.puzzle->IsMoving());
    EXPECT_GT(DistanceXY(board.planchette->transform().position(), home), 0.01f);
    Advance(0.125);
    EXPECT_FALSE(board.puzzle->IsMoving());
    EXPECT_TRUE(enigma_testing::SamePlace(board.planchette->transform().position(), home));
    EXPECT_FALSE(board.puzzle->IsStandedBy());

    // The board can be tried again, starting with the symbol chosen last.
    Choose(board, SymbolType::Sun);
    Choose(board, SymbolType::Eye);
    Choose(board, SymbolType::Star);
    EXPECT_TRUE(board.puzzle->IsStandedBy());
}

TEST_F(OuijaEnigmaTest, TapsDuringAGlideOnTheSameSymbolOrOnAChosenOneDoNothing) {
    Board board = OpenBoard();
    TapOn(*board.symbols[SymbolType::Moon]);
    ASSERT_TRUE(board.puzzle->IsMoving());
    // The tap lands while the planchette is on its way to Moon. It is dropped rather than queued,
    // so Moon remains the sole choice after the glide.
    TapOn(*board.symbols[SymbolType::Star]);
    for (int i = 0; i < 4000 && board.puzzle->IsMoving(); ++i) {
        Tick();
    }
    ASSERT_EQ(board.puzzle->ActualSymbols().size(), 1u);
    EXPECT_EQ(board.puzzle->ActualSymbols()[0]->Type(), SymbolType::Moon);
    EXPECT_EQ(game.audio->Count("play", "Slide"), 1);

    TapOn(*board.symbols[SymbolType::Moon]);
    EXPECT_FALSE(board.puzzle->IsMoving());
    EXPECT_EQ(board.puzzle->ActualSymbols().size(), 1u);
    // Called directly too (as a control bound by the scene would), the symbol just chosen is refused.
    board.puzzle->SymboleClick(&board.symbols[SymbolType::Moon]->entity());
    // A direct call bypasses the button and its interactable state, so the refusal here comes from
    // the puzzle itself.
    EXPECT_FALSE(board.puzzle->IsMoving());
    EXPECT_EQ(game.audio->Count("play", "Slide"), 1);
}

TEST_F(OuijaEnigmaTest, ASymbolUnderThePlanchetteIsChosenAtOnceAndTheBoardGoesOn) {
    Board board = OpenBoard();
    // The sun moved onto the planchette's home: there is no way to glide.
    engine::Button& sun = *board.symbols[SymbolType::Sun];
    // With the symbol exactly at the start point the distance to cover is zero, so the choice has
    // to be recorded without a glide to wait for.
    sun.transform().SetPosition(board.planchette->transform().position());
    TapOn(sun);
    EXPECT_FALSE(board.puzzle->IsMoving());
    ASSERT_EQ(board.puzzle->ActualSymbols().size(), 1u);
    // A normal glide afterwards shows that the choice without movement did not leave the puzzle
    // stuck in a moving state.
    Choose(board, SymbolType::Moon);
    EXPECT_EQ(board.puzzle->ActualSymbols().size(), 2u) << "the board still answers";
}

TEST_F(OuijaEnigmaTest, LeavingDuringAGlidePutsThePlanchetteHomeAtOnce) {
    Board board = OpenBoard();
    Choose(board, SymbolType::Moon);
    TapOn(*board.symbols[SymbolType::Star]);
    // A few frames put the planchette somewhere between Moon and Star, so closing the view really
    // interrupts a glide.
    Frames(3);
    ASSERT_TRUE(board.puzzle->IsMoving());
    TapOn(*board.close);
    EXPECT_FALSE(board.puzzle->entity().activeSelf());
    EXPECT_FALSE(board.puzzle->IsMoving());
    // Checked without a further tick: leaving puts the planchette back directly instead of
    // starting the two-second return.
    EXPECT_TRUE(
        enigma_testing::SamePlace(board.planchette->transform().position(), board.puzzle->InitialPosition()));
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma));

    // Shown again, the chosen symbol is still chosen and the planchette stays home.
    board.puzzle->entity().SetActive(true);
    Frames(5);
    // The one symbol kept is Moon. Star was still being approached when the view closed, so it was
    // not recorded, and the cut-off glide does not resume.
    EXPECT_EQ(board.puzzle->ActualSymbols().size(), 1u);
    EXPECT_TRUE(
        enigma_testing::SamePlace(board.planchette->transform().position(), board.puzzle->InitialPosition()));
}

TEST_F(OuijaEnigmaTest, TheSymbolsHaveTheirNames) {
    // The five symbols have the values 0 to 4, and each name must parse back to the value it came
    // from.
    for (int i = 0; i <= 4; ++i) {
        const auto type = static_cast<SymbolType>(i);
        EXPECT_EQ(engine::TryParse<SymbolType>(ToString(type)), type);
    }
    EXPECT_STREQ(ToString(SymbolType::Sharingan), "Sharingan");
    // Parsing is case-sensitive, so a lower-case name yields no value.
    EXPECT_EQ(engine::TryParse<SymbolType>("sun"), std::nullopt);
}

}  // namespace
