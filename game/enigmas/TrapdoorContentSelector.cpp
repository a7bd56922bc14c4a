/*
 * Shows the final puzzle by activating its entity, on a message or a direct call. Only
 * OnMarkerRecognized looks at the flag; DisplayTrapdoorEnigma shows the view regardless.
 */
#include "game/enigmas/TrapdoorContentSelector.h"

bool TrapdoorContentSelector::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<TrapdoorContentSelector> messages{
        {"OnMarkerRecognized", &TrapdoorContentSelector::OnMarkerRecognized},
        {"DisplayTrapdoorEnigma", &TrapdoorContentSelector::DisplayTrapdoorEnigma},
    };
    // A message the table does not take goes on to the base class.
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void TrapdoorContentSelector::OnMarkerRecognized() {
    if (hasMonsterAnimationBeenPlayed) {
        DisplayTrapdoorEnigma();
    }
}

void TrapdoorContentSelector::DisplayTrapdoorEnigma() {
    if (_trapdoorEnigma) {
        _trapdoorEnigma->SetActive(true);
    }
}
