/*
 * Applies the game's look to interface entities that already exist: At positions a rectangle, Fit
 * sets a label's colour and shrinking range, and Style colours a button and passes its captions
 * through Fit.
 */
#include "content/builders/Look.h"

#include "content/builders/Ui.h"
#include "engine/core/Entity.h"

namespace lumora::content::look {

engine::RectTransform& At(engine::Entity& entity, engine::Vector2 at, engine::Vector2 size) {
    engine::RectTransform& rect = Place(entity, at, size);
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    return rect;
}

engine::Text& Fit(engine::Text& text, engine::Color colour) {
    text.color = colour;
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = text.fontSize;
    // Best fit picks a size between these limits: a font size of 48 may shrink to 16.
    text.resizeTextMinSize = text.fontSize / 3;
    return text;
}

engine::Button& Style(engine::Button& button, engine::Color fill, engine::Color caption, int fontSize) {
    if (auto* image = button.GetComponent<engine::Image>()) {
        image->color = fill;
        button.targetGraphic = image;
    }
    for (engine::Text* text : button.GetComponentsInChildren<engine::Text>()) {
        // The size must be set before Fit, which derives both limits from it.
        text->fontSize = fontSize;
        Fit(*text, caption);
    }
    return button;
}

}  // namespace lumora::content::look
