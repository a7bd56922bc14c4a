// "Orlith - Phone": the telephone that rings once the letter P is found. Answered, it gives
// Elizabeth's year, 1893; dialled, that number gives the silver key.

#include <cmath>
#include <string>

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "engine/core/Asset.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/PhoneEnigma.h"
#include "game/enigmas/PhoneInterface.h"
#include "game/enigmas/PhoneNumber.h"
#include "game/enigmas/PhonePickUp.h"
#include "game/gameplay/catalogue/AudioReactions.h"
#include "game/localisation/LocalizedData.h"

namespace lumora::content::orlith {

namespace {

namespace lumora_game = Tarvix::Lumora;
using lumora_game::E_PHONE_NUMBER_ID;
using lumora_game::Tools::Localisation::Lang;

// The stop and the holes have their centres at this radius. The dial face is 800 across, so a hole
// 60 wide reaches out to 330 and stays inside the edge at 400.
constexpr float kDialRadius = 300;
// Where the finger stop sits on the dial's circle, in degrees counter-clockwise from the right.
constexpr float kStopAngle = -60;

// Turns an angle into an offset from the dial's centre, x to the right and y up. The stop and the
// holes both go through it, which keeps them on one circle: -60 degrees gives about (150, -260).
engine::Vector2 OnDial(float degrees) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return {kDialRadius * std::cos(radians), kDialRadius * std::sin(radians)};
}

// Creates the asset at once, without the look-up for an earlier one that VoiceAsset does, so it
// should run once. BuildPhone calls it when it gives the PickUp state its behaviour.
lumora_game::Tools::Localisation::Data::LocalizedAudioClip& PhoneMessage() {
    auto& message =
        engine::Assets::Create<lumora_game::Tools::Localisation::Data::LocalizedAudioClip>("vo_phone_orlith");
    message._en = &Voice(Lang::en, "vo_phone_orlith");
    message._de = &Voice(Lang::de, "vo_phone_orlith");
    message._fr = &Voice(Lang::fr, "vo_phone_orlith");
    message._it = &Voice(Lang::it, "vo_phone_orlith");
    message._ko = &Voice(Lang::ko, "vo_phone_orlith");
    message._jp = &Voice(Lang::jp, "vo_phone_orlith");
    message._es = &Voice(Lang::es, "vo_phone_orlith");
    message._cn = &Voice(Lang::cn, "vo_phone_orlith");
    return message;
}

// Links three parts: the puzzle holds the solution and the number's text, the dial lists its
// holes, and each hole points back to the dial. A link needs its target to exist, so the view
// comes first, then the dial, then the holes, and the puzzle gets the filled dial last.
void BuildDialView() {
    auto built = BuildPuzzleView<lumora_game::PhoneEnigma>(
        {.puzzle = "PhoneEnigma", .sceneName = "Orlith - Phone", .closeButton = "PhoneCloseButton"});
    lumora_game::PhoneEnigma& phone = *built.puzzle;
    engine::Entity& view = *built.view;
    phone.reward = &GameItem("SilverKey");
    phone.solution = {E_PHONE_NUMBER_ID::N1, E_PHONE_NUMBER_ID::N8, E_PHONE_NUMBER_ID::N9,
                      E_PHONE_NUMBER_ID::N3};
    phone._solution = &Sound("sfx_phone_ok");
    phone._error = &Sound("sfx_phone_wrong");
    Caption("PhoneInstruction", view, "PhoneInstruction", {0, 650});
    engine::Text& number = MakePlainLabel("NumberText", view, "", 72);
    Centred(number.entity(), {0, 520}, {800, 120});
    phone.actualNumberText = &number;
    MakeButton("PhoneClearButton", view, {0, -520}, {300, 130}, "PhoneClear")
        .onClick.AddPersistentListener(&phone, &lumora_game::PhoneEnigma::ClearNumbers);

    // A child of the view, not of the dial, so it stays put while the holes turn. The dial is
    // centred at (0, 0) of the same view, so OnDial gives positions that match for both.
    engine::Entity& stop = engine::Entity::Create("FingerStop", &view);
    stop.tag = lumora_game::PhoneNumber::kLandmarkTag;
    Centred(stop, OnDial(kStopAngle), {20, 20});
    stop.AddComponent<engine::BoxCollider2D>().size = {20, 20};

    // "PhoneDial": the place's own "Dial" is the telephone seen through the camera.
    engine::Image& face = MakeImage("PhoneDial", view, {0.1f, 0.1f, 0.1f, 1});
    face.sprite = &Picture("prop_phone_dial", 800, 800, {0.1f, 0.1f, 0.1f, 1});
    engine::Entity& dialEntity = face.entity();
    Centred(dialEntity, {0, 0}, {800, 800});
    dialEntity.AddComponent<lumora_game::Audio::AudioPlayer>();
    auto& dial = dialEntity.AddComponent<lumora_game::PhoneInterface>();
    dial.rotationSpeed = 120;
    dial._rotationPhone = &Sound("sfx_dial_turn");
    // Hole k meets the stop after the dial has turned 40 + 25 (k - 1) degrees clockwise.
    const char* names[] = {"Hole1", "Hole2", "Hole3", "Hole4", "Hole5",    "Hole6",
                           "Hole7", "Hole8", "Hole9", "Hole0", "HoleStar", "HoleHash"};
    // Runs parallel to the names: entry k of both describes the same hole, so reordering one means
    // reordering the other. Zero comes after nine, at k = 9.
    const E_PHONE_NUMBER_ID ids[] = {
        E_PHONE_NUMBER_ID::N1, E_PHONE_NUMBER_ID::N2, E_PHONE_NUMBER_ID::N3,    E_PHONE_NUMBER_ID::N4,
        E_PHONE_NUMBER_ID::N5, E_PHONE_NUMBER_ID::N6, E_PHONE_NUMBER_ID::N7,    E_PHONE_NUMBER_ID::N8,
        E_PHONE_NUMBER_ID::N9, E_PHONE_NUMBER_ID::N0, E_PHONE_NUMBER_ID::NSTAR, E_PHONE_NUMBER_ID::NDIESE};
    for (int k = 0; k < 12; ++k) {
        engine::Image& holeImage = MakeImage(names[k], dialEntity, {0.85f, 0.82f, 0.75f, 1});
        // Here k counts from 0. Hole1 lands at -20 degrees, about (282, -103), and Hole8 (k = 7)
        // at 155 degrees, a turn of 215 from the stop. HoleHash ends at 255, which leaves 45
        // degrees to the stop. Neighbouring centres are about 130 apart, so holes 60 wide do not
        // overlap.
        Centred(holeImage.entity(), OnDial(kStopAngle + 40.0f + 25.0f * static_cast<float>(k)), {60, 60});
        auto& collider = holeImage.entity().AddComponent<engine::CircleCollider2D>();
        collider.radius = 20;
        collider.isTrigger = true;
        auto& hole = holeImage.entity().AddComponent<lumora_game::PhoneNumber>();
        hole.phoneInterface = &dialEntity;
        hole.rotationSpeed = 180;
        hole.numberID = ids[k];
        dial.numbers.emplace_back(&hole);
    }
    phone.phone_interface = &dial;
}

}  // namespace

void BuildPhone() {
    engine::Entity& content = BuildPlaceContent("Phone", "OrlithPhone");
    engine::Entity& handset =
        Prop("Handset", &content, "prop_handset", {0, 0.03f, -0.005f}, {0.12f, 0.04f}, {0.1f, 0.1f, 0.1f, 1});
    handset.AddComponent<lumora_game::Audio::AudioPlayer>();
    engine::AnimatorController& handsetAnimation = Sequence(
        "HandsetAnimator", "PickUp", {{"Idle"}, {"PickUp", 0.5f}, {"Listening", 0.5f}, {"HangUp", 0.5f}});
    handsetAnimation.FindState("PickUp")->AddStateMachineBehaviour<PhonePickUp>(&PhoneMessage());
    // Closes the sequence into a loop: once HangUp has played through, the handset is back in Idle
    // and can be picked up again to repeat the message.
    handsetAnimation.FindState("HangUp")->AddTransition("Idle").WithExitTime(1);
    Animate(handset, handsetAnimation);
    engine::Ref<lumora_game::Reaction> stopRinging =
        &engine::Assets::Create<lumora_game::DeactivatePhoneRinging>("DeactivatePhoneRinging");
    // The two branches exclude each other through PhoneAnswered. The first answer also stops the
    // ringing and sets the flag; later touches only replay the pick-up. Before PathECompleted
    // neither holds, and the text is shown.
    Touchable(handset,
              &MakeInteraction("Handset click",
                               {{{FC(Flag::PathECompleted, true), FC(Flag::PhoneAnswered, false)},
                                 {stopRinging, FS(Flag::PhoneAnswered, true), Trig("PickUp")}},
                                {{FC(Flag::PhoneAnswered, true)}, {Trig("PickUp")}}},
                               {Text("Orlith - Phone")}),
              nullptr, {0.12f, 0.04f, 0.02f});

    // The view is opened by its name, which must stay the same as the puzzle name given in
    // BuildDialView. Until the phone has been answered a touch gives the text instead.
    Touchable(
        Prop("Dial", &content, "place_orlith_phone", {0, -0.02f, 0}, {0.1f, 0.08f}, {0.15f, 0.12f, 0.1f, 1}),
        &MakeInteraction("Dial click", {{{FC(Flag::PhoneAnswered, true)}, OpenView("PhoneEnigma")}},
                         {Text("Orlith - Phone")}),
        nullptr, {0.1f, 0.08f, 0.02f});
    BuildDialView();
}

}  // namespace lumora::content::orlith
