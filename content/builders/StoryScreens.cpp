/*
 * Makes the cards of the cinematics and the assets they need. CardEntity gives each card a
 * stretched entity whose animator runs the one shared controller; an image card then gets a
 * picture and a display time, a film card a video player. In both cases the card component is
 * added last, when its neighbours are already on the entity. Films and the controller are looked
 * up by name before being created.
 */
#include "content/builders/StoryScreens.h"

#include <filesystem>

#include "content/builders/StoryAudio.h"
#include "content/builders/Ui.h"
#include "content/media/MediaLibrary.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/video/VideoPlayer.h"
#include "game/cinematics/Card.h"

namespace lumora::content::story_screens {
namespace {

constexpr float kFade = 0.5f;

}  // namespace

// The first request for a name fixes the film: a later call with other `seconds` gets the existing
// clip with its old length. Without a media folder or a matching file the clip is still created,
// with its length and size but an empty path.
engine::VideoClip& Film(const std::string& name, double seconds) {
    if (auto* found = engine::Assets::Find<engine::VideoClip>(name)) {
        return *found;
    }
    std::string file;
    if (!MediaFolder().empty()) {
        const std::string path = MediaFolder() + "/videos/" + name + ".mp4";
        std::error_code error;
        // With an error_code, a failing file system query returns false instead of throwing, and
        // the film simply has no file.
        if (std::filesystem::exists(path, error)) {
            file = path;
        }
    }
    auto& film = engine::Assets::Create<engine::VideoClip>(name, seconds, file, 540, 960);
    film.frameRate = 24;
    return film;
}

engine::AnimatorController& CardAnimator() {
    if (auto* found = engine::Assets::Find<engine::AnimatorController>("CardAnimator")) {
        return *found;
    }
    auto& showing = engine::Assets::Create<engine::AnimationClip>("CardShowing");
    showing.length = kFade;
    // Component 3 of the colour is its alpha, here rising from 0 to 1, so the card is half opaque
    // after 0.25 seconds.
    showing.SetCurve("", engine::AnimatedProperty::Color, 3, engine::AnimationCurve::Linear(0, 0, kFade, 1));
    auto& hiding = engine::Assets::Create<engine::AnimationClip>("CardHiding");
    hiding.length = kFade;
    hiding.SetCurve("", engine::AnimatedProperty::Color, 3, engine::AnimationCurve::Linear(0, 1, kFade, 0));
    // Fires at the very end of the fade, when alpha has reached 0. The method is named by a
    // string, so renaming it means changing this line too.
    hiding.AddEvent(kFade, "CallMeWhenDisplayAnimationEnds");
    auto& controller = engine::Assets::Create<engine::AnimatorController>("CardAnimator");
    controller.AddTrigger(Card::_animatorShowTriggerName);
    controller.AddTrigger(Card::_animatorHideTriggerName);
    controller.AddState("Hidden");
    controller.AddState("Showing", &showing);
    controller.AddState("Hiding", &hiding);
    controller.SetDefaultState("Hidden");
    // Leaving from any state lets a hide cut a running show short, and the reverse. Refusing a
    // transition to itself keeps a repeated trigger from restarting the fade.
    controller.AddAnyStateTransition("Showing")
        .When(Card::_animatorShowTriggerName)
        .CanTransitionToSelf(false);
    controller.AddAnyStateTransition("Hiding")
        .When(Card::_animatorHideTriggerName)
        .CanTransitionToSelf(false);
    return controller;
}

engine::Entity& CardEntity(engine::Entity& parent, const std::string& name) {
    engine::Entity& entity = engine::Entity::Create(name, &parent);
    Stretch(entity);
    entity.AddComponent<engine::Animator>().runtimeAnimatorController = &CardAnimator();
    return entity;
}

ImageCard& AddImageCard(engine::Entity& parent, const std::string& name, engine::Sprite& picture,
                        float seconds) {
    engine::Entity& entity = CardEntity(parent, name);
    entity.AddComponent<engine::CanvasRenderer>();
    auto& image = entity.AddComponent<engine::Image>();
    image.sprite = &picture;
    image.raycastTarget = false;
    auto& card = entity.AddComponent<ImageCard>();
    card._displayTime = seconds;
    return card;
}

engine::VideoPlayer& AddFilmPlayer(engine::Entity& card, engine::VideoClip& film) {
    auto& player = card.AddComponent<engine::VideoPlayer>();
    player.clip = &film;
    // Being activated does not start the film; playback has to be asked for.
    player.playOnAwake = false;
    return player;
}

}  // namespace lumora::content::story_screens
