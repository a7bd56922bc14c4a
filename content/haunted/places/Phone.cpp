// "Haunted - Phone": once the letter P is found the telephone rings; picking up the handset plays
// the message with the number, 3107, and the rotary dial, dialled with it, gives the silver key.

#include <cmath>
#include <string>

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/PhoneEnigma.h"
#include "game/enigmas/PhoneInterface.h"
#include "game/enigmas/PhoneNumber.h"
#include "game/enigmas/PhonePickUp.h"
#include "game/gameplay/catalogue/AudioReactions.h"
#include "game/localisation/LocalizedData.h"

namespace lumora::content::haunted {

namespace {

namespace gameplay = Tarvix::Lumora;
using gameplay::E_PHONE_NUMBER_ID;
using Tarvix::Lumora::Tools::Localisation::Lang;

// In the view's units. The dial's picture reaches 380 from its centre and a hole 90 wide reaches
// 345, so the holes stay inside the rim.
constexpr float kDialRadius = 300;
// The finger stop, in degrees counter-clockwise from the right.
constexpr float kStopAngle = -60;

// Turns an angle into a point relative to the dial's centre. The finger stop's -60 degrees gives
// about (150, -260), at the lower right.
engine::Vector2 OnDialCircle(float degrees) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return {kDialRadius * std::cos(radians), kDialRadius * std::sin(radians)};
}

// Collects the eight spoken versions of the message in one asset, which BuildPhone gives to the
// handset's "PickUp" state.
Tarvix::Lumora::Tools::Localisation::Data::LocalizedAudioClip& Message() {
    auto& message = engine::Assets::Create<Tarvix::Lumora::Tools::Localisation::Data::LocalizedAudioClip>(
        "vo_phone_haunted");
    message._en = &Voice(Lang::en, "vo_phone_haunted");
    message._de = &Voice(Lang::de, "vo_phone_haunted");
    message._fr = &Voice(Lang::fr, "vo_phone_haunted");
    message._it = &Voice(Lang::it, "vo_phone_haunted");
    message._es = &Voice(Lang::es, "vo_phone_haunted");
    message._ko = &Voice(Lang::ko, "vo_phone_haunted");
    message._jp = &Voice(Lang::jp, "vo_phone_haunted");
    message._cn = &Voice(Lang::cn, "vo_phone_haunted");
    return message;
}

// Builds the dialling view. Holes and dial point to each other, the puzzle points to the dial, and
// the finger stop is recognised by its tag.
void BuildDialView() {
    auto built = BuildPuzzleView<gameplay::PhoneEnigma>(
        {.puzzle = "PhoneEnigma", .sceneName = "Haunted - Phone", .closeButton = "PhoneCloseButton"});
    gameplay::PhoneEnigma& phone = *built.puzzle;
    engine::Entity& view = *built.view;
    // The digits are listed in the order they are dialled; the zero is the third entry, a real
    // digit and not an empty place.
    phone.solution = {E_PHONE_NUMBER_ID::N3, E_PHONE_NUMBER_ID::N1, E_PHONE_NUMBER_ID::N0,
                      E_PHONE_NUMBER_ID::N7};
    phone.reward = &GameItem("SilverKey");
    phone._solution = &Sound("sfx_phone_ok");
    phone._error = &Sound("sfx_phone_wrong");
    Centred(MakeLocalizedLabel("PhoneInstruction", view, "PhoneInstruction").entity(), {0, 650}, {900, 100});
    // Starts blank, since nothing has been dialled yet; the puzzle keeps the label for the number
    // being entered.
    engine::Text& number = MakePlainLabel("NumberText", view, "", 80);
    Centred(number.entity(), {0, 520}, {800, 120});
    phone.actualNumberText = &number;

    engine::Entity& sparkle = engine::Entity::Create("DialSparkle", &view);
    Centred(sparkle, {0, 0}, {100, 100});
    phone.particleSystems.emplace_back(&sparkle.AddComponent<engine::ParticleSystem>());

    // The dial sits centred at (0, 0) of the view; the stop at its rim.
    engine::Entity& stop = engine::Entity::Create("FingerStop", &view);
    // The tag is taken from PhoneNumber's own constant, so the stop and the code of the holes
    // cannot drift apart. The stop is a child of the view and not of the dial, so it stays still
    // while the dial turns.
    stop.tag = gameplay::PhoneNumber::kLandmarkTag;
    Centred(stop, OnDialCircle(kStopAngle), {30, 30});
    stop.AddComponent<engine::BoxCollider2D>().size = {20, 20};

    // Everything that must turn with the dial is created below this entity.
    engine::Entity& dialEntity = engine::Entity::Create("RotaryDial", &view);
    Centred(dialEntity, {0, 0}, {760, 760});
    dialEntity.AddComponent<engine::CanvasRenderer>();
    dialEntity.AddComponent<engine::Image>().sprite =
        &Picture("spr_rotary_dial", 760, 760, {0.1f, 0.1f, 0.1f, 1});
    dialEntity.AddComponent<gameplay::Audio::AudioPlayer>();
    auto& dial = dialEntity.AddComponent<gameplay::PhoneInterface>();
    dial.rotationSpeed = 120;
    dial._rotationPhone = &Sound("sfx_dial_turn");
    const char* holes[] = {"Hole1", "Hole2", "Hole3", "Hole4", "Hole5",    "Hole6",
                           "Hole7", "Hole8", "Hole9", "Hole0", "HoleStar", "HoleHash"};
    // Runs parallel to `holes`: index 9 is the digit 0, which comes after 9 as on a real dial,
    // then star and hash.
    const E_PHONE_NUMBER_ID ids[] = {
        E_PHONE_NUMBER_ID::N1, E_PHONE_NUMBER_ID::N2, E_PHONE_NUMBER_ID::N3,    E_PHONE_NUMBER_ID::N4,
        E_PHONE_NUMBER_ID::N5, E_PHONE_NUMBER_ID::N6, E_PHONE_NUMBER_ID::N7,    E_PHONE_NUMBER_ID::N8,
        E_PHONE_NUMBER_ID::N9, E_PHONE_NUMBER_ID::N0, E_PHONE_NUMBER_ID::NSTAR, E_PHONE_NUMBER_ID::NDIESE};
    for (int k = 0; k < 12; ++k) {
        // For example, digit 1 (k = 0) sits at -20 degrees and needs a turn of 40; digit 3 (k = 2)
        // sits at 30 and needs 90; digit 0 (k = 9) sits at 205 and needs 265. Neighbouring centres
        // are about 130 units apart, so the 90 wide holes do not overlap.
        engine::Entity& hole = engine::Entity::Create(holes[k], &dialEntity);
        // Hole k meets the stop after the dial turns 40 + 25 k degrees clockwise.
        Centred(hole, OnDialCircle(kStopAngle + 40.0f + 25.0f * static_cast<float>(k)), {90, 90});
        hole.AddComponent<engine::CanvasRenderer>();
        hole.AddComponent<engine::Image>().color = {0.85f, 0.8f, 0.7f, 1};
        // Much smaller than the drawn hole, so that contact means the hole has really come to the
        // stop. With neighbours 130 units apart, the 20 by 20 stop cannot touch two holes at once.
        auto& collider = hole.AddComponent<engine::CircleCollider2D>();
        collider.radius = 20;
        collider.isTrigger = true;
        auto& digit = hole.AddComponent<gameplay::PhoneNumber>();
        // The link goes both ways: the digit is given the dial's entity here, and the dial lists
        // the digit below.
        digit.phoneInterface = &dialEntity;
        digit.rotationSpeed = 180;
        digit.numberID = ids[k];
        dial.numbers.emplace_back(&digit);
    }
    phone.phone_interface = &dial;

    // The button calls the puzzle directly, so a wrong entry can be cleared without closing the
    // view.
    engine::Button& clear = MakeButton("PhoneClearButton", view, {0, -500}, {300, 140}, "PhoneClear");
    clear.onClick.AddPersistentListener(&phone, &gameplay::PhoneEnigma::ClearNumbers);
}

}  // namespace

// Builds the telephone in the scene, then its dialling view. PhoneAnswered joins the two touchable
// parts: the handset sets it and the dial requires it.
void BuildPhone() {
    engine::Entity& content = BuildPlaceContent("Phone", "HauntedPhone");
    Prop("Telephone", &content, "place_haunted_phone", {0, 0, 0.01f}, {0.16f, 0.14f}, {0.12f, 0.1f, 0.1f, 1});

    engine::Entity& handset =
        Prop("Handset", &content, "prop_handset", {0, 0.045f, 0}, {0.14f, 0.04f}, {0.15f, 0.12f, 0.1f, 1});
    handset.AddComponent<gameplay::Audio::AudioPlayer>();
    // "PickUp" is both the trigger and the name of a state: the click cases fire the first, while
    // FindState below looks up the second.
    engine::AnimatorController& handsetAnimator =
        Sequence("HandsetAnimator", "PickUp",
                 {{"Idle"}, {"PickUp", 0.5f}, {"Listening", 0.5f}, {"HangUp", 0.5f}}, true);
    // The message belongs to the state and not to a click, so the first answer and every repeat
    // need only fire the trigger. The state's name must match the sequence above, because the
    // result is used unchecked.
    handsetAnimator.FindState("PickUp")->AddStateMachineBehaviour<PhonePickUp>(&Message());
    Animate(handset, handsetAnimator);
    // The two cases exclude each other through PhoneAnswered. The first also needs PathECompleted,
    // stops the ringing and sets the flag; from then on only the second matches. Before
    // PathECompleted neither does, and the click gives the text.
    Touchable(handset,
              &MakeInteraction(
                  "Handset click",
                  {{{FC(Flag::PathECompleted, true), FC(Flag::PhoneAnswered, false)},
                    {&engine::Assets::Create<gameplay::DeactivatePhoneRinging>("DeactivatePhoneRinging"),
                     FS(Flag::PhoneAnswered, true), Trig("PickUp")}},
                   // Heard again.
                   {{FC(Flag::PhoneAnswered, true)}, {Trig("PickUp")}}},
                  {Text("Haunted - Phone")}),
              nullptr, {0.14f, 0.04f, 0.02f});

    // Until the handset has been picked up the dial answers with the text, so the puzzle cannot be
    // opened before the message has been started.
    engine::Entity& dial =
        Prop("Dial", &content, "prop_phone_dial", {0, -0.02f, 0}, {0.07f, 0.07f}, {0.2f, 0.2f, 0.2f, 1});
    Touchable(dial,
              &MakeInteraction("Dial click", {{{FC(Flag::PhoneAnswered, true)}, OpenView("PhoneEnigma")}},
                               {Text("Haunted - Phone")}),
              nullptr, {0.07f, 0.07f, 0.02f});

    BuildDialView();
}

}  // namespace lumora::content::haunted
