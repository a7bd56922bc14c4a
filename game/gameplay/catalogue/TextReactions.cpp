/*
 * Both reactions pass a localisation key to the current dialog bar and ignore the caller, so the
 * hint changes the same way wherever the reaction was triggered.
 */
#include "game/gameplay/catalogue/TextReactions.h"

#include "game/gameplay/catalogue/CatalogueSupport.h"
#include "game/ui/DialogBar.h"

namespace Tarvix::Lumora {

void ChangeText::SpecificInit() {
    catalogue::NotImplemented();
}

void ChangeText::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

void ChangeText::ImmediateReaction(engine::Behaviour&) {
    if (DialogBar* bar = DialogBar::Instance()) {
        bar->DialogUpdate(localizationKey);
    }
}

void ChangeTextDelayed::SpecificInit() {}

void ChangeTextDelayed::SpecificInit(engine::Entity&) {}

// No waiting happens here: `_delay` comes from the DelayedReaction base.
void ChangeTextDelayed::ImmediateReaction(engine::Behaviour&) {
    if (DialogBar* bar = DialogBar::Instance()) {
        bar->DialogUpdate(_key);
    }
}

}  // namespace Tarvix::Lumora
