// "Haunted - Candlestick": cold candles; the match lights them (and is kept), and the coloured wax
// dripping under them tells where each jewel goes.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"
#include "content/items/GameItems.h"

namespace lumora::content::haunted {

// Builds both states at once, cold candles shown and flames hidden, so lighting them is only a
// matter of switching one on and destroying the other.
void BuildCandlestick() {
    engine::Entity& content = BuildPlaceContent("Candlestick", "HauntedCandlestick");
    Prop("Candlestick", &content, "place_haunted_candlestick", {0, 0, 0.01f}, {0.18f, 0.18f},
         {0.3f, 0.25f, 0.15f, 1});

    engine::Entity& candles = Prop("HauntedUnlitCandles", &content, "prop_unlit_candles", {0, 0.02f, 0},
                                   {0.12f, 0.08f}, {0.9f, 0.88f, 0.8f, 1});
    // The match is only a condition and no Lost follows, which is why it stays in the inventory.
    // Destroy removes the drop target, so a second match cannot toggle the flames off again.
    Touchable(candles, nullptr,
              &MakeInteraction("HauntedUnlitCandles drop",
                               {{{Use(GameItem("Match"))},
                                 {Toggle("HauntedCandleFlames"), PlaySound("sfx_match"), Destroy()}}}),
              {0.12f, 0.08f, 0.02f});

    // Toggle finds this entity by its name, so both spellings must agree.
    engine::Entity& lit = engine::Entity::Create("HauntedCandleFlames", &content);
    engine::Entity& flames = Flames(lit, true);
    Prop("CandleFlamesPicture", &flames, "prop_candle_flames", {0, 0.05f, -0.005f}, {0.12f, 0.04f},
         {1, 0.75f, 0.3f, 1});
    Prop("WaxDrips", &flames, "prop_wax_drips", {0, -0.04f, -0.005f}, {0.14f, 0.04f}, {0.6f, 0.2f, 0.2f, 1});
    WrittenWord("WaxNumbers", flames, "HauntedWaxNumbers", {0, -0.065f, -0.01f});
    // Hides the flames, wax and numbers together, since all three are its children; the named
    // parent stays active.
    flames.SetActive(false);
}

}  // namespace lumora::content::haunted
