/*
 * Puts the epilogue together when the catalogue runs the builder registered under its scene name.
 * The canvas comes first, since the cards, the splash and the skip button all hang on it.
 * EpilogueScreen is added once the card player and the splash exist, because it is given pointers
 * to both. The music isn't its concern: the audio manager gets the track as its ambience.
 */
#include "content/orlith/OrlithEpilogueScene.h"

#include <string>

#include "content/SceneNames.h"
#include "content/builders/AudioDesk.h"
#include "content/builders/PlaceKit.h"
#include "content/builders/StoryAudio.h"
#include "content/builders/Ui.h"
#include "content/orlith/OrlithStoryCards.h"
#include "engine/core/Scene.h"
#include "game/localisation/LocalizationTextHandler.h"
#include "game/ui/EpilogueScreen.h"

namespace lumora::content {
namespace {

// The number goes into the picture names and the text keys, so a fourth card also needs
// img_orlith_epilogue4 and OrlithEpilogueCard4.
constexpr int kCards = 3;
constexpr float kCardSeconds = 8;

// Both end texts get the same place and size and so lie on top of each other, which works only
// because the handler keeps one of them.
engine::Text& EndText(const char* name, engine::Entity& card, const char* key) {
    engine::Text& text = MakeLocalizedLabel(name, card, key, 52);
    Centred(text.entity(), {0, 420}, {940, 400});
    return text;
}

// The last card holds the two end texts and, after them, the handler that fills in the finishing
// time and keeps the one that fits: it chooses when the card comes up, once both are translated.
void AddEndTexts(engine::Entity& lastCard) {
    engine::Text& end = EndText("EndText", lastCard, "OrlithEpilogueEnd");
    engine::Text& late = EndText("EndTextLate", lastCard, "OrlithEpilogueEndLate");
    auto& handler =
        engine::Entity::Create("EndTextHandler", &lastCard).AddComponent<LocalizationTextHandler>();
    handler._endText = &end;
    handler._endAlternativeText = &late;
    handler._haveAlternativeText = true;
}

void BuildOrlithEpilogue() {
    BuildAudioManager({.ambience = &story_audio::Once("mus_orlith_epilogue")});

    const orlith_story::StoryCanvas story = orlith_story::BuildStoryCanvas("EpilogueCanvas");
    engine::Entity& canvas = *story.canvas;
    for (int n = 1; n <= kCards; ++n) {
        ImageCard& card = orlith_story::AddStoryCard(canvas, n, "img_orlith_epilogue" + std::to_string(n),
                                                     "OrlithEpilogueCard" + std::to_string(n), kCardSeconds);
        if (n == kCards) {
            AddEndTexts(card.entity());
        }
    }
    engine::Image& splash = orlith_story::AddSplash(canvas, "EpilogueSplash", "img_orlith_epilogue_splash");

    auto& screen = canvas.AddComponent<EpilogueScreen>();
    screen.SetSplashscreenDisplayTime(3);
    screen._lastCardTime = 3;
    screen._cardPlayer = story.player;
    screen._splashscreen = &splash;
    // The listener points at the screen on this same canvas, so the button and its target belong
    // together.
    orlith_story::AddSkipButton(canvas, "EpilogueSkipButton")
        .onClick.AddPersistentListener(&screen, &EpilogueScreen::OnSkipButtonClicked);
}

}  // namespace

void RegisterOrlithEpilogueScene() {
    engine::SceneCatalog::Register(kOrlithEpilogueScene, BuildOrlithEpilogue);
}

}  // namespace lumora::content
