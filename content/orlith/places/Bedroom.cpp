// "Orlith - Bedroom": Elizabeth's chamber behind the wall, a room built around the player once the
// camera picture is off. Light comes through the curtain; moving the furniture frees the scissors
// under the bed and the lever behind the dresser, which opens the armoire on the evil doll; the
// scissors open the teddy bear on the music box. The chamber closes when both are held.

#include <array>
#include <string>

#include "content/builders/Interactions.h"
#include "content/items/GameItems.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "engine/core/Asset.h"
#include "game/ar/AutoTrackerCanvas.h"
#include "game/ar/TrackerCanvas.h"
#include "game/cinematics/BedroomForceDisplayText.h"
#include "game/enigmas/GetItemAfterAnim.h"
#include "game/enigmas/MovableChamberObject.h"
#include "game/gameplay/catalogue/AnimationReactions.h"

namespace lumora::content::orlith {

namespace {

namespace lumora_game = Tarvix::Lumora;

// The room lies a metre or two in front of where the camera stands when the chamber opens.
constexpr float kDepth = 2;
constexpr engine::Vector3 kFurnitureSize{0.25f, 0.25f, 0.2f};

engine::Ref<lumora_game::Reaction> Alternate(bool value) {
    auto& reaction = engine::Assets::Create<lumora_game::AnimatorSetBool>(value ? "SetAlternate(True)"
                                                                                : "SetAlternate(False)");
    reaction.boolName = "Alternate";
    reaction.value = value;
    // An animator normally falls back to its first state when its object is switched off. The
    // flags don't, so without this a moved piece would stand at Home again while its flag still
    // said it was moved.
    reaction.keepAnimatorControllerStateOnDisable = true;
    return &reaction;
}

// A bool rather than a trigger drives both transitions: true leads from Home to Moved, false leads
// back, and setting the value it already has changes nothing.
engine::AnimatorController& AlternateAnimation(const std::string& name) {
    auto& controller = engine::Assets::Create<engine::AnimatorController>(name);
    controller.AddBool("Alternate");
    controller.AddState("Home").AddTransition("Moved").When("Alternate");
    controller.AddState("Moved").AddTransition("Home").WhenNot("Alternate");
    return controller;
}

// A piece of furniture that the player pushes aside and back, shaking now and then.
engine::Entity& Furniture(const std::string& name, engine::Entity& room, engine::Vector3 at, Flag moved,
                          Conditions blockedWhen = {}) {
    engine::Entity& piece = engine::Entity::Create(name, &room);
    piece.transform().SetLocalPosition(at);
    Animate(piece, AlternateAnimation(name));
    // The shake acts on this child and the animator on its parent, so neither overwrites the
    // other's position. Things hung on the piece itself, such as the scissors, stay out of the
    // shaking.
    engine::Entity& shaker = Prop(name + "Shaker", &piece, "prop_chamber_" + name, {0, 0, 0}, {0.25f, 0.25f},
                                  {0.35f, 0.25f, 0.2f, 1});
    auto& shaking = shaker.AddComponent<MovableChamberObject>();
    shaking._timeBetweenShakes = 10;
    shaking._timeShaking = 1;
    shaking._amplitude = 0.02f;
    shaking._isXAxis = true;
    // The refusals come before the move, or a piece could be pushed in the dark. With the curtain
    // open and nothing in the way, the first touch finds the flag false, sets it and moves the
    // piece; the next finds no branch that fits and takes the default, which clears flag and
    // animator together.
    std::vector<Branch> branches{{{FC(Flag::CurtainOpened, false)}, {Text("ChamberEnlight")}}};
    if (!blockedWhen.empty()) {
        branches.push_back({std::move(blockedWhen), {Text("ChamberCantMove")}});
    }
    branches.push_back({{FC(moved, false)}, {FS(moved, true), Alternate(true)}});
    Touchable(piece,
              &MakeInteraction(name + " click", std::move(branches), {FS(moved, false), Alternate(false)}),
              nullptr, kFurnitureSize);
    return piece;
}

}  // namespace

void BuildBedroom() {
    engine::Entity& chamber = engine::Entity::Create("Chamber");
    engine::Entity& room = engine::Entity::Create("ChamberView", &chamber);
    room.AddComponent<TrackerCanvas>();
    room.AddComponent<AutoTrackerCanvas>();
    room.AddComponent<BedroomForceDisplayText>();

    engine::Entity& curtain = Prop("Curtain", &room, "prop_chamber_curtain", {0, 0.85f, kDepth + 0.3f},
                                   {0.6f, 0.4f}, {0.3f, 0.1f, 0.15f, 1});
    Animate(curtain, Sequence("Curtain", "Open", {{"Closed"}, {"Opening", 1}, {"Opened"}}));
    // There is no default reaction, so once the flag is set further touches do nothing. Trig has
    // to use the name given to the Sequence above, here Open.
    Touchable(curtain,
              &MakeInteraction("Curtain click",
                               {{{FC(Flag::CurtainOpened, false)},
                                 {FS(Flag::CurtainOpened, true), Trig("Open"), Text("ChamberMoveObjects")}}}),
              nullptr, {0.6f, 0.4f, 0.1f});

    // Seven pieces and the armoire fill four columns, 0.3 apart, and two rows. Touch boxes 0.25
    // wide leave 0.05 between neighbours. The bed, the horse and the dresser are kept in variables
    // because the scissors, the teddy bear and the lever hang on them.
    Furniture("DollHouse", room, {-0.45f, 0.35f, kDepth}, Flag::ChamberDollHouseAtAlternatePos);
    engine::Entity& bed = Furniture("Bed", room, {-0.15f, -0.35f, kDepth}, Flag::ChamberBedAtAlternatePos);
    Furniture("DressingTable", room, {-0.15f, 0.35f, kDepth}, Flag::ChamberDressingTableAtAlternatePos);
    // The tea set stands right above the chest and blocks it both ways: once the tea set is put
    // back, the chest can't be moved again, not even home.
    Furniture("Chest", room, {0.45f, -0.35f, kDepth}, Flag::ChamberChestAtAlternatePos,
              {FC(Flag::ChamberTeaSetAtAlternatePos, false)});
    engine::Entity& horse =
        Furniture("RockingHorse", room, {-0.45f, -0.35f, kDepth}, Flag::ChamberRockingHorseAtAlternatePos);
    engine::Entity& dresser =
        Furniture("Dresser", room, {0.15f, -0.35f, kDepth}, Flag::ChamberDresserAtAlternatePos);
    Furniture("TeaSet", room, {0.45f, 0.35f, kDepth}, Flag::ChamberTeaSetAtAlternatePos);

    // Under the bed, and behind the dresser: reached once they are pushed aside.
    Touchable(Prop("ScissorsModel", &bed, "spr_item_Scissors", {0, -0.2f, -0.05f}, {0.1f, 0.06f},
                   {0.7f, 0.7f, 0.75f, 1}),
              &MakeInteraction(
                  "ScissorsModel click",
                  {{{FC(Flag::ChamberBedAtAlternatePos, true)}, {Get(GameItem("Scissors")), Destroy()}}},
                  {Text("ChamberCantMove")}),
              nullptr, {0.1f, 0.06f, 0.05f});
    engine::Entity& lever = Prop("Lever", &dresser, "prop_chamber_lever", {0, 0.2f, -0.05f}, {0.06f, 0.12f},
                                 {0.4f, 0.4f, 0.4f, 1});
    Animate(lever, Sequence("Lever", "Pull", {{"Up"}, {"Pulling", 0.5f}, {"Down"}}));
    // The dresser has to be out of the way only for the pull. Nothing in this room clears the
    // lever's flag again, so pushing the dresser back doesn't lock the armoire.
    Touchable(lever,
              &MakeInteraction(
                  "Lever click",
                  {{{FC(Flag::ChamberDresserAtAlternatePos, true), FC(Flag::ChamberLeverActivated, false)},
                    {FS(Flag::ChamberLeverActivated, true), Trig("Pull"), PlaySound("sfx_clunk")}}},
                  {Text("ChamberCantMove")}),
              nullptr, {0.06f, 0.12f, 0.05f});

    engine::Entity& armoire = Prop("Armoire", &room, "prop_chamber_armoire", {0.15f, 0.35f, kDepth + 0.1f},
                                   {0.25f, 0.3f}, {0.3f, 0.2f, 0.12f, 1});
    Animate(armoire, Sequence("Armoire", "Open", {{"Closed"}, {"Opening", 1}, {"Opened"}}));
    // Pulling the lever only sets the flag; the doors open when the armoire itself is touched, and
    // until the flag is set a touch gives the text.
    Touchable(armoire,
              &MakeInteraction("Armoire click", {{{FC(Flag::ChamberLeverActivated, true)}, {Trig("Open")}}},
                               {Text("ChamberArmoire")}),
              nullptr, {0.25f, 0.3f, 0.1f});
    // Tests the same flag as the armoire but has no default, so touching the doll before the lever
    // is pulled has no effect.
    Touchable(Prop("EvilDollModel", &armoire, "spr_item_EvilDoll", {0, -0.09f, -0.08f}, {0.08f, 0.1f},
                   {0.8f, 0.7f, 0.7f, 1}),
              &MakeInteraction("EvilDollModel click",
                               {{{FC(Flag::ChamberLeverActivated, true)},
                                 {FS(Flag::DollObtained, true), Get(GameItem("EvilDoll")), Destroy()}}}),
              nullptr, {0.08f, 0.1f, 0.05f});

    engine::Entity& teddy = engine::Entity::Create("TeddyBear", &horse);
    teddy.transform().SetLocalPosition({0, 0.22f, -0.05f});
    engine::Entity& closed =
        Prop("TeddyClosed", &teddy, "prop_teddy_closed", {0, 0, 0}, {0.12f, 0.14f}, {0.6f, 0.45f, 0.3f, 1});
    engine::Entity& open =
        Prop("TeddyOpen", &teddy, "prop_teddy_open", {0, 0, 0}, {0.12f, 0.14f}, {0.6f, 0.45f, 0.3f, 1});
    // Both bears share one spot and size, so one has to be off until the cut swaps them.
    open.SetActive(false);
    // The OpenBear event sits at 1.5 in a state 1.5 long, at its very end, so the bear opens after
    // the cut has played out.
    Animate(teddy,
            Sequence("TeddyBear", "Cut", {{"Whole"}, {"Cutting", 1.5f, {{1.5f, "OpenBear"}}}, {"Cut"}}));
    auto& bear = teddy.AddComponent<GetItemAfterAnim>();
    bear._item = &GameItem("MusicBox");
    bear._baseBear = &closed;
    bear._openBear = &open;
    // A click only hints; the scissors have to be dropped. The drop takes them away and sets
    // MusicBoxObtained at once, while the music box itself is left to the component above.
    Touchable(
        teddy, &MakeInteraction("TeddyBear click", {{{}, {Text("ChamberScissors")}}}),
        &MakeInteraction("TeddyBear drop",
                         {{{Use(GameItem("Scissors"))},
                           {FS(Flag::MusicBoxObtained, true), Lost(GameItem("Scissors")), Trig("Cut")}}}),
        {0.12f, 0.14f, 0.05f});

    Touchable(Prop("ChamberExit", &room, "prop_chamber_exit", {0, -0.9f, kDepth - 0.3f}, {0.4f, 0.15f},
                   {0.05f, 0.04f, 0.04f, 1}),
              &MakeInteraction("ChamberExit click", {{{}, {Text("ChamberHole")}}}), nullptr,
              {0.4f, 0.15f, 0.05f});
    // Switched off last, with the whole room under it; the Chamber root stays active.
    room.SetActive(false);
}

}  // namespace lumora::content::orlith
