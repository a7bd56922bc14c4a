/*
 * Passes a language name from a message to the localization manager and turns its failures into
 * log lines.
 */
#include "game/localisation/LocalizationButton.h"

#include <stdexcept>

#include "engine/log/Debug.h"
#include "game/localisation/LocalizationManager.h"

using Tarvix::Lumora::Tools::Localisation::LocalizationManager;

bool LocalizationButton::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<LocalizationButton> messages{
        {"ChangeLocalization", &LocalizationButton::ChangeLocalization},
    };
    // Messages that the table does not take go on to the base class.
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void LocalizationButton::ChangeLocalization(const std::string& locId) {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (manager == nullptr) {
        engine::Debug::LogError(
            "[LocalizationButton] No localization manager to change the language to " + locId + ".", this);
        return;
    }
    // The manager throws for an unknown name before it starts a load, so the current language and
    // its texts stay in place.
    try {
        manager->ChangeLanguage(locId);
    } catch (const std::invalid_argument& error) {
        engine::Debug::LogError(std::string("[LocalizationButton] ") + error.what(), this);
    }
}
