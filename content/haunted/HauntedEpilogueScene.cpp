/*
 * Registers the recipe of the epilogue scene; nothing is built until the catalogue runs it. The
 * recipe lays two alternative end texts over a background picture, gives both to a handler, and
 * gives that handler and a text writer to the screen component. The skip button is created last,
 * so it lies above its siblings on the canvas.
 */
#include "content/haunted/HauntedEpilogueScene.h"

#include "content/SceneNames.h"
#include "content/builders/AudioDesk.h"
#include "content/builders/PlaceKit.h"
#include "content/builders/StoryAudio.h"
#include "content/builders/StoryScreens.h"
#include "content/builders/Ui.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Scene.h"
#include "game/localisation/LocalizationTextHandler.h"
#include "game/ui/EpilogueScreen.h"
#include "game/ui/TextWriter.h"

namespace lumora::content {
namespace {

using namespace story_screens;

// Both end texts get the same centred rectangle, so either one appears in the same place.
engine::Text& EndText(const char* name, engine::Entity& canvas, const char* key) {
    engine::Text& text = MakeLocalizedLabel(name, canvas, key, 56);
    Centred(text.entity(), {0, 0}, {940, 900});
    return text;
}

// The end texts come first, then the handler that chooses between them (once they are translated),
// then the screen that types the chosen one.
void BuildHauntedEpilogue() {
    BuildAudioManager({.ambience = &story_audio::Once("mus_haunted_epilogue")});

    engine::Entity& canvas = MakeCanvas("EpilogueCanvas", kFullScreenSortingOrder).entity();
    MakeImage("EpilogueBackground", canvas, {1, 1, 1, 1}).sprite =
        &Picture("img_haunted_epilogue", 540, 960, {0.05f, 0.04f, 0.08f, 1});
    engine::Text& end = EndText("EndText", canvas, "HauntedEpilogueEnd");
    engine::Text& late = EndText("EndTextLate", canvas, "HauntedEpilogueEndLate");
    auto& handler = engine::Entity::Create("EndTextHandler", &canvas).AddComponent<LocalizationTextHandler>();
    handler._endText = &end;
    handler._endAlternativeText = &late;
    // Set together with the second text, to tell the handler that it has two texts to choose
    // between.
    handler._haveAlternativeText = true;

    engine::Entity& screenEntity = engine::Entity::Create("EpilogueScreen", &canvas);
    Stretch(screenEntity);
    auto& writer = screenEntity.AddComponent<TextWriter>();
    // At 0.04 seconds a character, 25 characters appear each second; a text of 250 characters
    // takes 10 seconds.
    writer.timePerCharacter = 0.04f;
    auto& screen = screenEntity.AddComponent<HauntedEpilogueScreen>();
    screen.SetSplashscreenDisplayTime(3);
    screen._writer = &writer;
    screen._localizationTextHandler = &handler;

    engine::Button& skip = MakeButton("EpilogueSkipButton", canvas, {-130, -90}, {220, 110}, "SkipButton");
    engine::RectTransform& rect = Place(skip.entity(), {-130, -90}, {220, 110});
    // The offset now counts from the top right corner: the 220 by 110 button ends 20 units from
    // the right edge (130 - 110) and 35 from the top (90 - 55).
    rect.anchorMin = rect.anchorMax = {1, 1};
    // The handler is named through the base class, so the cast gives the listener an object
    // pointer of that same class.
    skip.onClick.AddPersistentListener(static_cast<EpilogueScreen*>(&screen),
                                       &EpilogueScreen::OnSkipButtonClicked);
}

}  // namespace

void RegisterHauntedEpilogueScene() {
    engine::SceneCatalog::Register(kHauntedEpilogueScene, BuildHauntedEpilogue);
}

}  // namespace lumora::content
