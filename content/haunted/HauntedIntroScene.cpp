/*
 * Registers the recipe of the intro scene, built when the catalogue runs it. The canvas carries
 * the card player and the screen component, and its children are drawn in creation order:
 * background, film card, picture card, splash, skip button. The screen is handed the player and
 * the splash. The cards are not handed to the player here; they are children of its entity, in the
 * order film, then picture.
 */
#include "content/haunted/HauntedIntroScene.h"

#include "content/SceneNames.h"
#include "content/builders/AudioDesk.h"
#include "content/builders/StoryAudio.h"
#include "content/builders/StoryScreens.h"
#include "content/builders/Ui.h"
#include "content/media/MediaLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "game/cinematics/CardPlayer.h"
#include "game/cinematics/VideoCardWithAdditionalAudioTrack.h"
#include "game/ui/IntroScreen.h"

namespace lumora::content {
namespace {

using namespace story_screens;

// Length given to the film asset, which holds even when no video file is found.
constexpr double kFilmSeconds = 24;
constexpr float kLastCardSeconds = 8;

// The card's subtitle, along the bottom of the screen.
void Subtitle(engine::Entity& card, const char* key) {
    engine::Text& text = MakeLocalizedLabel(card.name + "Subtitle", card, key, 44);
    engine::RectTransform& rect = Stretch(text.entity());
    // With the lower anchors kept at the bottom, the label spans the card's width less 80, 40 on
    // each side, and has a fixed height of 300. Centred 260 above the bottom edge, it reaches from
    // 110 to 410.
    rect.anchorMax = {1, 0};
    rect.anchoredPosition = {0, 260};
    rect.sizeDelta = {-80, 300};
}

void BuildHauntedIntro() {
    BuildAudioManager({.ambience = &story_audio::Looping("mus_haunted_intro")});

    engine::Entity& canvas = MakeCanvas("IntroCanvas", kFullScreenSortingOrder).entity();
    MakeImage("IntroBackground", canvas, engine::Color::Black());
    auto& player = canvas.AddComponent<CardPlayer>();

    // The film, its speed fitted to the narration that goes with it.
    auto& film = AddVideoCard<VideoCardWithAdditionalAudioTrack>(canvas, "Card1",
                                                                 Film("vid_haunted_intro", kFilmSeconds));
    film._playbackSpeed = 1;
    film._endOffset = 0;
    film._clip = &story_audio::Spoken("vo_haunted_intro");
    auto& narration = film.entity().AddComponent<engine::AudioSource>();
    // The narration has its own source on the card's entity and must not start by itself when the
    // scene opens.
    narration.playOnAwake = false;
    film._audioSource = &narration;
    Subtitle(film.entity(), "HauntedIntroCard1");

    ImageCard& last =
        AddImageCard(canvas, "Card2", Picture("img_haunted_intro2", 540, 960), kLastCardSeconds);
    Subtitle(last.entity(), "HauntedIntroCard2");

    // Created after both cards, so it covers them while it is shown, and before the skip button,
    // which stays visible and touchable above it.
    engine::Image& splash = MakeImage("IntroSplash", canvas, {1, 1, 1, 1});
    splash.sprite = &Picture("img_haunted_splash", 540, 960, {0.08f, 0.05f, 0.1f, 1});

    auto& screen = canvas.AddComponent<IntroHauntedScreen>();
    screen._splashscreenDisplayTime = 1;
    screen._cardPlayer = &player;
    screen._splashscreen = &splash;
    engine::Button& skip = MakeButton("IntroSkipButton", canvas, {-130, -90}, {220, 110}, "SkipButton");
    engine::RectTransform& rect = Place(skip.entity(), {-130, -90}, {220, 110});
    // Measured from the top right corner, as in the epilogue, which leaves 20 units to the right
    // of the button and 35 above it.
    rect.anchorMin = rect.anchorMax = {1, 1};
    skip.onClick.AddPersistentListener(&screen, &IntroHauntedScreen::OnSkipButtonClicked);
}

}  // namespace

void RegisterHauntedIntroScene() {
    engine::SceneCatalog::Register(kHauntedIntroScene, BuildHauntedIntro);
}

}  // namespace lumora::content
