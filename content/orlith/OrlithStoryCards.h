#pragma once
// What the Orlith intro and epilogue share: a full-screen canvas with its card player, picture
// cards with their subtitles, the splash over them and the skip button in the top corner.

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/ui.h"
#include "game/cinematics/CardPlayer.h"
#include "game/cinematics/ImageCard.h"

namespace lumora::content::orlith_story {

struct StoryCanvas {
    engine::Entity* canvas = nullptr;
    CardPlayer* player = nullptr;
};
// "<name>", drawn over the dialog bar on a black background, with the card player on it.
StoryCanvas BuildStoryCanvas(const std::string& name);

// "Card<n>": `picture` for `seconds`, its subtitle `subtitleKey` along the bottom.
ImageCard& AddStoryCard(engine::Entity& canvas, int n, const std::string& picture,
                        const std::string& subtitleKey, float seconds);

// The splash picture `picture`, over the cards.
engine::Image& AddSplash(engine::Entity& canvas, const std::string& name, const std::string& picture);

// The skip button `name`, in the top right corner.
engine::Button& AddSkipButton(engine::Entity& canvas, const std::string& name);

}  // namespace lumora::content::orlith_story
