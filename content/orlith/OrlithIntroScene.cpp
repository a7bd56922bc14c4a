/*
 * Assembles the intro's canvas in layers, cards first and splash after them, and gives an
 * IntroScreen the card player and the splash to work with. The audio manager is built without an
 * ambience, because the track goes to OrlithIntroAudio on the canvas instead. Registration passes
 * the builder function on without calling it.
 */
#include "content/orlith/OrlithIntroScene.h"

#include <string>

#include "content/SceneNames.h"
#include "content/builders/AudioDesk.h"
#include "content/builders/StoryAudio.h"
#include "content/orlith/OrlithStoryCards.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/OrlithIntroAudio.h"
#include "game/ui/IntroScreen.h"

namespace lumora::content {
namespace {

constexpr int kCards = 4;
// Four cards of 9 seconds make 36; with 3 for the splash and 3 after the last card, a player who
// doesn't skip spends about 42 seconds here.
constexpr float kCardSeconds = 9;

void BuildOrlithIntro() {
    BuildAudioManager();

    const orlith_story::StoryCanvas story = orlith_story::BuildStoryCanvas("IntroCanvas");
    engine::Entity& canvas = *story.canvas;
    for (int n = 1; n <= kCards; ++n) {
        orlith_story::AddStoryCard(canvas, n, "img_orlith_intro" + std::to_string(n),
                                   "OrlithIntroCard" + std::to_string(n), kCardSeconds);
    }
    engine::Image& splash = orlith_story::AddSplash(canvas, "IntroSplash", "img_orlith_splash");

    // The intro's own track, on the ambience source, a little below full volume.
    canvas.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    auto& music = canvas.AddComponent<Tarvix::OrlithIntroAudio>();
    music._audioTrack = &story_audio::Once("mus_orlith_intro");
    music._volume = 0.8f;

    auto& screen = canvas.AddComponent<IntroScreen>();
    screen._splashscreenDisplayTime = 3;
    screen._lastCardTime = 3;
    screen._cardPlayer = story.player;
    screen._splashscreen = &splash;
    orlith_story::AddSkipButton(canvas, "IntroSkipButton")
        .onClick.AddPersistentListener(&screen, &IntroScreen::OnSkipButtonClicked);
}

}  // namespace

void RegisterOrlithIntroScene() {
    engine::SceneCatalog::Register(kOrlithIntroScene, BuildOrlithIntro);
}

}  // namespace lumora::content
