// "Orlith - Candlestick": unlit candles before a spirit board. Lit, they cast four shadows on the
// wall (moon, star, eye, sun); with the planchette on it, the board answers the symbols touched in
// that order with the doll's hint.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "engine/render/ParticleSystem.h"
#include "game/enigmas/OuijaEnigma.h"
#include "game/enigmas/OuijaSymbol.h"

namespace lumora::content::orlith {

namespace {

using Tarvix::Lumora::OuijaEnigma;

void BuildBoardView() {
    auto built = BuildPuzzleView<OuijaEnigma>(
        {.puzzle = "OuijaEnigma", .sceneName = "Orlith - Candlestick", .closeButton = "OuijaCloseButton"});
    OuijaEnigma& board = *built.puzzle;
    engine::Entity& view = *built.view;
    board._slide = &Sound("sfx_planchette");
    board._solution = &Sound("sfx_ouija_yes");
    board._failed = &Sound("sfx_ouija_no");
    // The same order as the shadows that BuildCandlestick lines up from left to right; change one
    // list and the other has to follow.
    board._solutionSymbols = {SymbolType::Moon, SymbolType::Star, SymbolType::Eye, SymbolType::Sun};
    board._dropSpeed = 2;
    Caption("OuijaInstruction", view, "OuijaInstruction", {0, 550});

    struct Symbol {
        const char* name;
        SymbolType type;
        engine::Vector2 at;
    };
    // Five symbols for a solution of four: the Sharingan has no shadow on the wall and no place in
    // the solution, so touching it can't be part of the answer.
    const Symbol symbols[] = {{"SymbolSun", SymbolType::Sun, {-320, 250}},
                              {"SymbolMoon", SymbolType::Moon, {320, 250}},
                              {"SymbolEye", SymbolType::Eye, {0, 330}},
                              {"SymbolSharingan", SymbolType::Sharingan, {-320, -50}},
                              {"SymbolStar", SymbolType::Star, {320, -50}}};
    for (const Symbol& symbol : symbols) {
        engine::Button& button = MakeButton(symbol.name, view, {0, 0}, {180, 180});
        Centred(button.entity(), symbol.at, {180, 180});
        if (auto* picture = button.GetComponent<engine::Image>()) {
            picture->sprite =
                &Picture(std::string("spr_ouija_") + ToString(symbol.type), 180, 180, {0.8f, 0.7f, 0.5f, 1});
        }
        button.entity().AddComponent<OuijaSymbol>()._type = symbol.type;
        // The listener keeps checked references, so a click that arrives after the board or the
        // button has gone is dropped. It passes the button's entity on because the symbol's type
        // is held by the OuijaSymbol component there.
        engine::Ref<OuijaEnigma> answers(&board);
        engine::Ref<engine::Entity> own(&button.entity());
        button.onClick.AddPersistentListener([answers, own] {
            if (answers && own) {
                answers->SymboleClick(own.Get());
            }
        });
    }

    // Made after the symbols, so it comes later among the view's children. It starts between the
    // rows: it reaches from 20 to 180 in height, clear of the eye, whose button begins at 240.
    engine::Image& planchette = MakeImage("PlanchetteImage", view, {1, 1, 1, 1}, false);
    planchette.sprite = &Picture("spr_item_PlanchetteOuija", 160, 160, {0.85f, 0.75f, 0.6f, 1});
    Centred(planchette.entity(), {0, 100}, {160, 160});
    board._planchette = &planchette.entity();

    engine::Entity& success = engine::Entity::Create("OuijaSuccessFx", &view);
    Centred(success, {0, 100}, {400, 400});
    success.AddComponent<engine::ParticleSystem>();
    // Starts off, so that no particles play while the puzzle is still unsolved; the board is
    // handed the entity.
    success.SetActive(false);
    board._particuleSystem = &success;

    // The panel reaches from -410 to -190, below the lowest symbols, which end at -140, so the
    // hint leaves the symbols in sight.
    engine::Image& hint = MakeImage("DollHintPanel", view, {0.05f, 0.03f, 0.03f, 0.85f}, false);
    Centred(hint.entity(), {0, -300}, {900, 220});
    Caption("DollHintText", hint.entity(), "OuijaDollHint", {0, 0});
    board._dollHintTransform = &hint.entity();
}

}  // namespace

void BuildCandlestick() {
    engine::Entity& content = BuildPlaceContent("Candlestick", "OrlithCandlestick");
    // Destroy comes last and takes the unlit candles away, so a second match can't be used here.
    // Toggle goes by name and means the entity made below.
    Touchable(
        Prop("OrlithUnlitCandles", &content, "prop_unlit_candles", {-0.05f, 0.03f, 0}, {0.08f, 0.08f},
             {0.9f, 0.88f, 0.8f, 1}),
        &MakeInteraction("OrlithUnlitCandles click", {{{}, {Text("Orlith - Candlestick")}}}),
        &MakeInteraction("OrlithUnlitCandles drop", {{{Use(GameItem("Match"))},
                                                      {Lost(GameItem("Match")), Toggle("OrlithCandleFlames"),
                                                       PlaySound("sfx_match"), Destroy()}}}),
        {0.08f, 0.08f, 0.02f});

    // The named parent stays active and only its child starts hidden, so the name given to Toggle
    // belongs to an active entity. The planchette's model is built the same way.
    engine::Entity& lit = engine::Entity::Create("OrlithCandleFlames", &content);
    engine::Entity& flames = Prop("Flames", &lit, "prop_candle_flames", {-0.05f, 0.07f, -0.005f},
                                  {0.08f, 0.03f}, {1, 0.7f, 0.2f, 1});
    flames.AddComponent<engine::ParticleSystem>();
    // Four shadows at x -0.06, -0.02, 0.02 and 0.06, centred on the flames; at 0.035 wide they
    // leave gaps of 0.005. As children of the flames they appear only with them.
    float x = -0.06f;
    for (const char* shadow : {"moon", "star", "eye", "sun"}) {
        Prop(std::string("Shadow_") + shadow, &flames, std::string("prop_shadow_") + shadow,
             {x, 0.06f, 0.01f}, {0.035f, 0.035f}, {0.05f, 0.05f, 0.05f, 0.8f});
        x += 0.04f;
    }
    flames.SetActive(false);

    // A click opens the view only after the drop has set PlanchetteOn and before the puzzle is
    // solved; earlier or later it gives the same text as the candles. The flag decides this, not
    // whether the planchette's model is showing.
    Touchable(Prop("OuijaBoard", &content, "prop_ouija_board", {0.04f, -0.04f, 0}, {0.12f, 0.08f},
                   {0.45f, 0.32f, 0.2f, 1}),
              &MakeInteraction("OuijaBoard click",
                               {{{FC(Flag::PlanchetteOn, true), FC(Flag::OuijaEnigmaSolved, false)},
                                 OpenView("OuijaEnigma")}},
                               {Text("Orlith - Candlestick")}),
              &MakeInteraction("OuijaBoard drop",
                               {{{Use(GameItem("PlanchetteOuija"))},
                                 {FS(Flag::PlanchetteOn, true), Lost(GameItem("PlanchetteOuija")),
                                  Toggle("OuijaPlanchetteModel")}}}),
              {0.12f, 0.08f, 0.02f});
    engine::Entity& model = engine::Entity::Create("OuijaPlanchetteModel", &content);
    Prop("Planchette", &model, "spr_item_PlanchetteOuija", {0.04f, -0.04f, -0.004f}, {0.03f, 0.03f},
         {0.85f, 0.75f, 0.6f, 1})
        .SetActive(false);

    BuildBoardView();
}

}  // namespace lumora::content::orlith
