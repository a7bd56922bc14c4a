/*
 * Resolves the last puzzle once, on the "Resolve" message or a direct call.
 */
#include "game/enigmas/TrapdoorEnigma.h"

#include "game/core/GameManager.h"

bool TrapdoorEnigma::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<TrapdoorEnigma> messages{
        {"Resolve", &TrapdoorEnigma::Resolve},
    };
    return messages.Dispatch(*this, message, arg) || HauntedEnigma::ReceiveMessage(message, arg);
}

void TrapdoorEnigma::Resolve() {
    if (isResolved) {
        return;
    }
    Hide();
    if (_inventory) {
        // Set before the game ends, so a Resolve called again from there returns at once.
        isResolved = true;
        if (GameManager* game = GameManager::Instance()) {
            game->End(true);
        }
    }
    // Without an inventory, a puzzle that is standing by stays unresolved and can be resolved
    // again.
    if (!isStandedBy) {
        isResolved = true;
    }
}
