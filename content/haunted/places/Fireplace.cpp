// "Haunted - Fireplace": cold logs; the match lights them (and is kept for the candles), and the
// lady's word appears in the flames.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"
#include "content/items/GameItems.h"

namespace lumora::content::haunted {

// The hearth is mere scenery, set slightly behind the rest; the logs take the drop, and the flames
// wait hidden until then.
void BuildFireplace() {
    engine::Entity& content = BuildPlaceContent("Fireplace", "HauntedFireplace");
    Prop("FireplaceHearth", &content, "place_haunted_fireplace", {0, 0, 0.01f}, {0.2f, 0.16f},
         {0.18f, 0.14f, 0.12f, 1});

    engine::Entity& logs = Prop("UnlitLogs", &content, "prop_unlit_logs", {0, -0.03f, 0}, {0.12f, 0.05f},
                                {0.35f, 0.22f, 0.1f, 1});
    // Dropping the match toggles the flames on and destroys the logs in the same branch. Without
    // Destroy the logs would accept the match again and the next toggle would put the fire out.
    Touchable(
        logs, nullptr,
        &MakeInteraction("UnlitLogs drop",
                         {{{Use(GameItem("Match"))},
                           {Toggle("HauntedFireplaceFlames"), PlaySound("sfx_fire_whoosh"), Destroy()}}}),
        {0.12f, 0.05f, 0.02f});

    // The name is the link to the Toggle above; renaming one alone breaks the lighting.
    engine::Entity& lit = engine::Entity::Create("HauntedFireplaceFlames", &content);
    engine::Entity& flames = Flames(lit, true);
    Prop("FlamesPicture", &flames, "prop_flames", {0, 0, -0.005f}, {0.12f, 0.1f}, {0.95f, 0.55f, 0.1f, 1});
    WrittenWord("FlameWord", flames, "HauntedFlameWord", {0, 0.02f, -0.01f});
    // Only the inner group starts hidden, taking the picture and the word with it.
    flames.SetActive(false);
}

}  // namespace lumora::content::haunted
