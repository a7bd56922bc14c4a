// "Haunted - Nightstand": three drawers; the first holds the match, the second the torn page, the
// third (which creaks open) the plunger.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"
#include "content/items/GameItems.h"
#include "game/enigmas/OpenDrawer.h"

namespace lumora::content::haunted {

namespace {

// Gives each drawer a controller of its own, so a behaviour added to one leaves the others as they
// are. The trigger "Open" starts the 0.8 second "Opening", which leads to "Opened".
engine::AnimatorController& DrawerAnimation(const std::string& drawer) {
    return Sequence(drawer, "Open", {{"Closed"}, {"Opening", 0.8f}, {"Opened"}});
}

}  // namespace

void BuildNightstand() {
    engine::Entity& content = BuildPlaceContent("Nightstand", "HauntedNightstand");
    engine::Entity& nightstand = Prop("Nightstand", &content, "place_haunted_nightstand", {0, 0, 0.01f},
                                      {0.16f, 0.2f}, {0.3f, 0.2f, 0.12f, 1});

    // The three drawers stand 0.055 apart and are 0.04 high, which leaves gaps of 0.015 between
    // their fronts and their touch boxes.
    engine::Entity& drawer1 = Prop("Drawer1", &nightstand, "prop_drawer", {0, 0.055f, -0.01f}, {0.12f, 0.04f},
                                   {0.45f, 0.3f, 0.18f, 1});
    Animate(drawer1, DrawerAnimation("Drawer1"));
    // The flag is both condition and first reaction: after one click the case no longer matches,
    // so the match is given once and later clicks do nothing.
    Touchable(drawer1,
              &MakeInteraction("Drawer1 click",
                               {{{FC(Flag::Drawer1Open, false)},
                                 {FS(Flag::Drawer1Open, true), Trig("Open"), Get(GameItem("Match"))}}}),
              nullptr, {0.12f, 0.04f, 0.02f});

    engine::Entity& drawer2 =
        Prop("Drawer2", &nightstand, "prop_drawer", {0, 0, -0.01f}, {0.12f, 0.04f}, {0.45f, 0.3f, 0.18f, 1});
    Animate(drawer2, DrawerAnimation("Drawer2"));
    Touchable(drawer2,
              &MakeInteraction("Drawer2 click",
                               {{{FC(Flag::Drawer2Open, false)},
                                 {FS(Flag::Drawer2Open, true), Trig("Open"), Get(GameItem("Paper"))}}}),
              nullptr, {0.12f, 0.04f, 0.02f});

    engine::Entity& drawer3 = Prop("Drawer3", &nightstand, "prop_drawer", {0, -0.055f, -0.01f},
                                   {0.12f, 0.04f}, {0.45f, 0.3f, 0.18f, 1});
    engine::AnimatorController& drawer3Animation = DrawerAnimation("Drawer3");
    // The state found is used at once, without a null check, so the name has to stay the one
    // DrawerAnimation gives it.
    drawer3Animation.FindState("Opening")->AddStateMachineBehaviour<OpenDrawer>(
        static_cast<Tarvix::Lumora::Audio::AudioObject*>(&SoundAsset("sfx_drawer_creak")));
    Animate(drawer3, drawer3Animation);
    // Unlike the other two, this click neither sets its flag nor gives an item. Until Drawer3Open
    // is true, every click fires "Open" again.
    Touchable(drawer3, &MakeInteraction("Drawer3 click", {{{FC(Flag::Drawer3Open, false)}, {Trig("Open")}}}),
              nullptr, {0.12f, 0.04f, 0.02f});

    // The plunger lies in the open drawer, beside its front.
    engine::Entity& item = Prop("Drawer3Item", &drawer3, "spr_item_Plunger", {0.085f, 0, -0.005f},
                                {0.04f, 0.04f}, {0.6f, 0.15f, 0.1f, 1});
    // The item spans x 0.065 to 0.105 and the drawer's front ends at 0.06, so their touch boxes do
    // not overlap. It can be taken only while Drawer3Open is true, and it leaves the scene once
    // given.
    Touchable(item,
              &MakeInteraction("Drawer3Item click",
                               {{{FC(Flag::Drawer3Open, true)}, {Get(GameItem("Plunger")), Destroy()}}}),
              nullptr, {0.04f, 0.04f, 0.02f});
}

}  // namespace lumora::content::haunted
