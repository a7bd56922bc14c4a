#include "game/ui/TextDisplayer.h"

#include "game/localisation/LocalizationManager.h"

using Tarvix::Lumora::Tools::Localisation::LocalizationManager;

void TextDisplayer::OnEnable() {
    // A key the table lacks (or no table at all) leaves the last translation in place and shows
    // nothing new.
    auto* manager = LocalizationManager::Instance();
    if (manager == nullptr) {
        return;
    }
    const auto& table = manager->KeyValuesLang();
    auto found = table.find(_key);
    if (found == table.end()) {
        return;
    }
    _value = found->second;
    if (_automatic) {
        DisplayText();
    }
}

void TextDisplayer::DisplayText() {
    if (_target) {
        _target->text = _value;
    }
}
