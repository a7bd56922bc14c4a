/*
 * Shows one of two end texts whenever the component is enabled and writes the player's end time
 * into it. The alternative text is chosen only if the allowed time was exceeded and the component
 * is set to have one. The chosen text is filled in first, then switched on, and the other switched
 * off.
 */
#include "game/localisation/LocalizationTextHandler.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/core/GameManager.h"

namespace {

void SetEntityActive(engine::Text* text, bool active) {
    if (text != nullptr) {
        text->entity().SetActive(active);
    }
}

}  // namespace

void LocalizationTextHandler::OnEnable() {
    SetupEndText();
}

void LocalizationTextHandler::SetupEndText() {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr) {
        engine::Debug::LogWarning("[LocalizationTextHandler] No game manager: the end text shows no time",
                                  this);
    }
    // Without a game manager the normal text is chosen and the time stays empty.
    const bool exceeded = game != nullptr && game->HasExceededAllowedGameTime();
    const std::string endTime = game != nullptr ? game->EndTime() : std::string();

    const bool alternative = exceeded && _haveAlternativeText;
    engine::Text* chosen = (alternative ? _endAlternativeText : _endText).Get();
    engine::Text* other = (alternative ? _endText : _endAlternativeText).Get();
    // Returns before any switching, so both texts keep their present state.
    if (chosen == nullptr) {
        engine::Debug::LogWarning(std::string("[LocalizationTextHandler] No ") +
                                      (alternative ? "alternative end text" : "end text") + " on " +
                                      entity().name,
                                  this);
        return;
    }
    try {
        // The authored text is itself the format: "Time: {0}" with an end time of "12:34" becomes
        // "Time: 12:34". If it is malformed, format throws before the assignment, so the text
        // stays as authored and is still shown below.
        chosen->text = fmt::format(fmt::runtime(chosen->text), endTime);
    } catch (const fmt::format_error& error) {
        engine::Debug::LogError("[LocalizationTextHandler] The end text \"" + chosen->text +
                                    "\" is not a format for the time: " + error.what(),
                                this);
    }
    SetEntityActive(chosen, true);
    // The other text may be unassigned; SetEntityActive passes over null.
    SetEntityActive(other, false);
    _actualText = chosen;
}
