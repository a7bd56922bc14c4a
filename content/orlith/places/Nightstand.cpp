// "Orlith - Nightstand": three drawers; the first holds the match, the second the plunger, the
// third, locked until the portrait's old key opens it, the letter E.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/items/GameItems.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "game/enigmas/OpenDrawer.h"

namespace lumora::content::orlith {

namespace {

// The touch boxes below repeat this width and height with a depth of 0.02, so a new size has to be
// entered there as well.
constexpr engine::Vector2 kDrawerSize{0.12f, 0.04f};
constexpr engine::Color kDrawerColour{0.45f, 0.3f, 0.18f, 1};

// Gives each drawer a controller of its own, named after it, so that the third can be extended
// without changing the other two.
engine::AnimatorController& DrawerAnimation(const std::string& drawer) {
    return Sequence(drawer, "Open", {{"Closed"}, {"Opening", 0.8f}, {"Opened"}});
}

// Takes a finished controller instead of making one, which lets the caller alter the animation
// before it is attached.
engine::Entity& Drawer(const std::string& name, engine::Entity& nightstand, float height,
                       engine::AnimatorController& animation) {
    engine::Entity& drawer =
        Prop(name, &nightstand, "prop_drawer", {0, height, -0.01f}, kDrawerSize, kDrawerColour);
    Animate(drawer, animation);
    return drawer;
}

}  // namespace

// The first two drawers open at a touch and hand over their item at once. The third takes three
// steps: the old key unlocks it, a touch opens it, and a touch on the letter collects it.
void BuildNightstand() {
    engine::Entity& content = BuildPlaceContent("Nightstand", "OrlithNightstand");
    engine::Entity& nightstand = Prop("Nightstand", &content, "place_orlith_nightstand", {0, 0, 0.01f},
                                      {0.16f, 0.2f}, {0.3f, 0.2f, 0.12f, 1});

    // The flag is tested and set in the same branch, so the match is given once. There is no other
    // branch, and touching the open drawer does nothing.
    Touchable(Drawer("Drawer1", nightstand, 0.055f, DrawerAnimation("Drawer1")),
              &MakeInteraction("Drawer1 click",
                               {{{FC(Flag::Drawer1Open, false)},
                                 {FS(Flag::Drawer1Open, true), Trig("Open"), Get(GameItem("Match"))}}}),
              nullptr, {0.12f, 0.04f, 0.02f});

    // Follows the same rule with a flag of its own, so the first two drawers can be opened in
    // either order.
    Touchable(Drawer("Drawer2", nightstand, 0, DrawerAnimation("Drawer2")),
              &MakeInteraction("Drawer2 click",
                               {{{FC(Flag::Drawer2Open, false)},
                                 {FS(Flag::Drawer2Open, true), Trig("Open"), Get(GameItem("Plunger"))}}}),
              nullptr, {0.12f, 0.04f, 0.02f});

    engine::AnimatorController& drawer3Animation = DrawerAnimation("Drawer3");
    // Added to the Opening state before the controller goes to the drawer. The result of FindState
    // is used directly, so a state with this exact name must remain in DrawerAnimation.
    drawer3Animation.FindState("Opening")->AddStateMachineBehaviour<OpenDrawer>(
        static_cast<Tarvix::Lumora::Audio::AudioObject*>(&SoundAsset("sfx_drawer_creak")));
    engine::Entity& drawer3 = Drawer("Drawer3", nightstand, -0.055f, drawer3Animation);
    // The two click branches exclude each other through Drawer3Unlocked: a locked drawer gives the
    // text, and an unlocked one opens. Once it is open neither matches. The drop unlocks without
    // opening, and the condition on the same flag keeps it from running again.
    Touchable(
        drawer3,
        &MakeInteraction("Drawer3 click",
                         {{{FC(Flag::Drawer3Unlocked, true), FC(Flag::Drawer3Open, false)}, {Trig("Open")}},
                          {{FC(Flag::Drawer3Unlocked, false)}, {Text("Orlith - Nightstand")}}}),
        &MakeInteraction("Drawer3 drop", {{{Use(GameItem("OldKey")), FC(Flag::Drawer3Unlocked, false)},
                                           {FS(Flag::Drawer3Unlocked, true), Lost(GameItem("OldKey")),
                                            PlaySound("sfx_unlock")}}}),
        {0.12f, 0.04f, 0.02f});

    // The letter lies in the drawer, beside its front, and is reached once the drawer is open.
    engine::Entity& letter = Prop("Drawer3Item", &drawer3, "spr_item_LetterE", {0.085f, 0, -0.005f},
                                  {0.04f, 0.04f}, {0.85f, 0.75f, 0.4f, 1});
    // Destroy removes the letter once it is given, so it cannot be collected twice.
    Touchable(letter,
              &MakeInteraction("Drawer3Item click",
                               {{{FC(Flag::Drawer3Open, true)}, {Get(GameItem("LetterE")), Destroy()}}}),
              nullptr, {0.04f, 0.04f, 0.02f});
}

}  // namespace lumora::content::orlith
