/*
 * Lays out the parts of a story screen, which the scenes fill with their own names, pictures and
 * times. BuildStoryCanvas has to run first, as the other functions hang their part on the canvas
 * it returns. The order of the calls is also the order of the canvas's children: the cards, then
 * the splash that has to cover them.
 */
#include "content/orlith/OrlithStoryCards.h"

#include "content/builders/StoryScreens.h"
#include "content/builders/Ui.h"
#include "content/media/MediaLibrary.h"

namespace lumora::content::orlith_story {

StoryCanvas BuildStoryCanvas(const std::string& name) {
    StoryCanvas built;
    built.canvas = &MakeCanvas(name, story_screens::kFullScreenSortingOrder).entity();
    MakeImage(name + "Background", *built.canvas, engine::Color::Black());
    built.player = &built.canvas->AddComponent<CardPlayer>();
    return built;
}

ImageCard& AddStoryCard(engine::Entity& canvas, int n, const std::string& picture,
                        const std::string& subtitleKey, float seconds) {
    const std::string name = "Card" + std::to_string(n);
    ImageCard& card = story_screens::AddImageCard(canvas, name, Picture(picture, 540, 960), seconds);
    engine::Text& text = MakeLocalizedLabel(name + "Subtitle", card.entity(), subtitleKey, 44);
    // Pulling anchorMax down to the bottom edge leaves the label stretched in width only: 80 less
    // than the card, 40 on each side, with a fixed height of 300.
    engine::RectTransform& rect = Stretch(text.entity());
    rect.anchorMax = {1, 0};
    rect.anchoredPosition = {0, 260};
    rect.sizeDelta = {-80, 300};
    return card;
}

engine::Image& AddSplash(engine::Entity& canvas, const std::string& name, const std::string& picture) {
    engine::Image& splash = MakeImage(name, canvas, {1, 1, 1, 1});
    splash.sprite = &Picture(picture, 540, 960, {0.06f, 0.05f, 0.09f, 1});
    return splash;
}

engine::Button& AddSkipButton(engine::Entity& canvas, const std::string& name) {
    engine::Button& skip = MakeButton(name, canvas, {-130, -90}, {220, 110}, "SkipButton");
    // With both anchors in the corner the offset counts from there: for a central pivot, 130 - 110
    // leaves 20 to the right edge and 90 - 55 leaves 35 to the top.
    engine::RectTransform& rect = Place(skip.entity(), {-130, -90}, {220, 110});
    rect.anchorMin = rect.anchorMax = {1, 1};
    return skip;
}

}  // namespace lumora::content::orlith_story
