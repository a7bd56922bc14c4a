// "Orlith - Fireplace": a fire that burns without wood, where Elizabeth says her name until her
// portrait is opened; her riddle, answered, puts the fire out and shows the letter C in the ashes.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "engine/core/Asset.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/FireplaceEnigma.h"
#include "game/enigmas/FireplaceEvents.h"
#include "game/localisation/LocalizedData.h"

namespace lumora::content::orlith {

namespace {

using Tarvix::Lumora::FireplaceEnigma;
using Tarvix::Lumora::Tools::Localisation::Data::LocalizedTextListData;

// The riddle's accepted answers in each language, in upper case.
LocalizedTextListData& RiddleAnswers() {
    // Forms with and without an article are separate entries, as with "CLOCK" and "THE CLOCK". Add
    // a new wording as an entry of its own, in upper case where the script has it.
    auto& answers = engine::Assets::Create<LocalizedTextListData>("FireplaceSolutions");
    answers._en = {"CLOCK", "A CLOCK", "THE CLOCK"};
    answers._de = {"UHR", "DIE UHR", "EINE UHR", "STANDUHR", "WANDUHR"};
    answers._fr = {"HORLOGE", "UNE HORLOGE", "L'HORLOGE", "PENDULE", "LA PENDULE"};
    answers._it = {"OROLOGIO", "UN OROLOGIO", "L'OROLOGIO"};
    answers._es = {"RELOJ", "UN RELOJ", "EL RELOJ"};
    answers._ko = {"시계"};
    // The same word in kanji, hiragana and katakana, so an answer does not depend on how the
    // player's keyboard converts it.
    answers._jp = {"時計", "とけい", "トケイ"};
    answers._cn = {"钟", "时钟", "钟表", "座钟"};
    return answers;
}

// Fills the riddle's references from parts made on its view. The typed text goes into the input
// field, and the validate button then calls CheckSolution, the one route to the check that is
// wired here.
void BuildRiddleView() {
    auto built = BuildPuzzleView<FireplaceEnigma>({.puzzle = "FireplaceEnigma",
                                                   .sceneName = "Orlith - Fireplace",
                                                   .closeButton = "FireplaceCloseButton"});
    FireplaceEnigma& riddle = *built.puzzle;
    engine::Entity& view = *built.view;
    riddle._solutions = &RiddleAnswers();
    riddle._voiceAnswer = &VoiceAsset("vo_fireplace_answer");
    riddle._error = &Sound("sfx_fire_hiss");
    riddle._solutionSound = &Sound("sfx_fire_out");
    riddle._charade = &Caption("CharadeText", view, "FireplaceCharade", {0, 450});
    // Shares its position with the charade above, so the two texts must take turns; the charade is
    // the one shown at first.
    riddle._tips = &Caption("TipsText", view, "FireplaceTips", {0, 450}, false);
    riddle._goodAnswer = &Caption("FireplaceGood", view, "FireplaceGoodAnswer", {0, -300}, false);
    // Lies on the same spot as the good answer, and both start hidden, so one must be hidden again
    // before the other appears.
    riddle._badAnswer = &Caption("FireplaceBad", view, "FireplaceBadAnswer", {0, -300}, false);

    // The answer field; it sits on the view so that it is registered before the riddle wakes.
    engine::Image& fieldPicture = MakeImage("AnswerInput", view, {0.9f, 0.85f, 0.75f, 1});
    Centred(fieldPicture.entity(), {0, 150}, {800, 120});
    auto& field = fieldPicture.entity().AddComponent<engine::InputField>();
    // A plain label, since it holds what the player types and has no text to translate. The
    // placeholder below is a localised one.
    field.textComponent = &MakePlainLabel("AnswerText", fieldPicture.entity(), "", 56);
    engine::Text& placeholder =
        MakeLocalizedLabel("AnswerPlaceholder", fieldPicture.entity(), "FireplaceInputPlaceholder", 48);
    Stretch(placeholder.entity());
    // The placeholder is stretched over the whole field, so it would catch the touches meant for
    // the field if it remained a target.
    placeholder.raycastTarget = false;
    field.placeholder = &placeholder;
    riddle._inputField = &field;

    MakeButton("FireplaceValidateButton", view, {0, -60}, {320, 130}, "FireplaceValidate")
        .onClick.AddPersistentListener(&riddle, &FireplaceEnigma::CheckSolution);
}

}  // namespace

// Builds the speaking silhouette on the content root, then the hearth and flames, then two touch
// areas that take turns through FireplaceEnigmaSolved: the fire leads to the riddle while the flag
// is false, and the ashes give the letter once it is true.
void BuildFireplace() {
    engine::Entity& content = BuildPlaceContent("Fireplace", "OrlithFireplace");
    content.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    // Elizabeth's silhouette rises in the flames while she speaks.
    Animate(content,
            Sequence("FireplaceContent", FireplaceEvents::kAnimateTrigger, {{"Idle"}, {"Rising", 6}}));
    // Stands on the same entity as the audio player and the animation. The animation takes its
    // trigger name from this class's constant, so the name is kept in one place.
    auto& events = content.AddComponent<FireplaceEvents>();
    events._fireClip = &SoundAsset("au_fire_loop");
    events._voice = &VoiceAsset("vo_fireplace");

    Prop("FireplaceHearth", &content, "place_orlith_fireplace", {0, 0, 0.01f}, {0.2f, 0.16f},
         {0.18f, 0.14f, 0.12f, 1});
    // An empty parent for the visible flames. The ashes' reaction finds it by this name, so a
    // rename must be made in both places.
    engine::Entity& fire = engine::Entity::Create("FireplaceFlames", &content);
    engine::Entity& flames =
        Prop("Flames", &fire, "prop_flames", {0, 0, -0.005f}, {0.12f, 0.1f}, {0.95f, 0.55f, 0.1f, 1});
    // The particles sit on the child, so they go out together with the picture when the flames are
    // toggled.
    flames.AddComponent<engine::ParticleSystem>();

    // A separate touch area at depth -0.01, in front of the flames at -0.005. Once the riddle is
    // solved its condition fails, and a touch gives the text instead of reopening the view.
    Touchable(Prop("FireplaceFire", &content, "prop_fire_glow", {0, 0.01f, -0.01f}, {0.12f, 0.08f},
                   {0.9f, 0.4f, 0.1f, 0.4f}),
              &MakeInteraction("FireplaceFire click",
                               {{{FC(Flag::FireplaceEnigmaSolved, false)}, OpenView("FireplaceEnigma")}},
                               {Text("Orlith - Fireplace")}),
              nullptr, {0.12f, 0.08f, 0.02f});
    // Toggle flips a state rather than setting it, so it puts the fire out just because the flames
    // are still burning at this point. Destroy ends the branch by removing the ashes, so a second
    // touch can neither light the fire again nor give LetterC twice.
    Touchable(Prop("FireplaceAshes", &content, "prop_ashes", {0, -0.05f, -0.01f}, {0.12f, 0.03f},
                   {0.3f, 0.3f, 0.3f, 1}),
              &MakeInteraction("FireplaceAshes click",
                               {{{FC(Flag::FireplaceEnigmaSolved, true)},
                                 {Toggle("FireplaceFlames"), Get(GameItem("LetterC")), Destroy()}}},
                               {Text("Orlith - Fireplace")}),
              nullptr, {0.12f, 0.03f, 0.02f});
    BuildRiddleView();
}

}  // namespace lumora::content::orlith
