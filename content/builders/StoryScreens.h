#pragma once
// The cards of the intros, epilogues and in-game cinematics of both scenarios: a picture or a film,
// shown and hidden by the cards' animator.

#include <string>

#include "engine/core/Entity.h"
#include "engine/render/Sprite.h"
#include "engine/video/VideoClip.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioObject.h"
#include "game/cinematics/ImageCard.h"
#include "game/cinematics/VideoCard.h"

namespace lumora::content::story_screens {

// Menu, loading, intro and epilogue screens draw over the dialog bar, on an opaque background.
inline constexpr int kFullScreenSortingOrder = 20;

// "Film" assets: the generated film `name` of `seconds`, 540x960 at 24 frames a second.
engine::VideoClip& Film(const std::string& name, double seconds);

// An image card under `parent` showing `picture` for `seconds`.
ImageCard& AddImageCard(engine::Entity& parent, const std::string& name, engine::Sprite& picture,
                        float seconds);
// A card playing `film` to its end on a video player beside it; T is VideoCard or a subclass.
template <class T = VideoCard>
T& AddVideoCard(engine::Entity& parent, const std::string& name, engine::VideoClip& film);

// The cards' animator: Hidden, then "Show" fades in, "Hide" fades out and says when it is done.
engine::AnimatorController& CardAnimator();
engine::Entity& CardEntity(engine::Entity& parent, const std::string& name);
engine::VideoPlayer& AddFilmPlayer(engine::Entity& card, engine::VideoClip& film);

template <class T>
T& AddVideoCard(engine::Entity& parent, const std::string& name, engine::VideoClip& film) {
    engine::Entity& entity = CardEntity(parent, name);
    AddFilmPlayer(entity, film);
    return entity.AddComponent<T>();
}

}  // namespace lumora::content::story_screens
