/*
 * Ties the glow to this component's enabled state, which makes enabling and disabling the only
 * triggers.
 */
#include "game/enigmas/HauntedTrapdoorLettersHighlighter.h"

void HauntedTrapdoorLettersHighlighter::OnEnable() {
    if (_inventoryScreen) {
        _inventoryScreen->HighlightLetters();
    }
}

void HauntedTrapdoorLettersHighlighter::OnDisable() {
    if (_inventoryScreen) {
        _inventoryScreen->StopHighlightingLetters();
    }
}
