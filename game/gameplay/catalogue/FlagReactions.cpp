/*
 * Hands each activation to the flags manager, which is looked up anew every time and not kept.
 * FlagSet turns its configured value into a bool and passes it on; FlagToggle passes only the flag
 * and leaves the new state to the manager.
 */
#include "game/gameplay/catalogue/FlagReactions.h"

#include "game/gameplay/catalogue/CatalogueSupport.h"

namespace Tarvix::Lumora {

void FlagSet::SpecificInit() {
    catalogue::NotImplemented();
}

void FlagSet::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

void FlagSet::ImmediateReaction(engine::Behaviour&) {
    if (FlagsManager* flags = FlagsManager::Instance()) {
        flags->SetFlag(flag, FlagValue::ValueToBool(value));
    }
}

void FlagToggle::SpecificInit() {
    catalogue::NotImplemented();
}

void FlagToggle::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

void FlagToggle::ImmediateReaction(engine::Behaviour&) {
    if (FlagsManager* flags = FlagsManager::Instance()) {
        flags->ToggleFlag(flag);
    }
}

}  // namespace Tarvix::Lumora
