#include "game/localisation/LocalizationID.h"

namespace Tarvix::Lumora::Tools::Localisation {

void LocalizationID::RecordDefaults(const engine::Text& text) {
    _defaultFont = text.font;
    _defaultLineSpacing = text.lineSpacing;
    _defaultAlignment = text.alignment;
}

bool LocalizationID::HasNoKeyAfterChange(std::string_view content) const {
    // Only one blank or nothing: other white space is taken as a key.
    return content.empty() || content == " ";
}

void LocalizationID::SetBestFit(engine::Text& text, bool on) {
    text.resizeTextForBestFit = on;
}

void LocalizationID::SetBestFitMaximum(engine::Text& text, int size) {
    text.resizeTextMaxSize = size;
}

}  // namespace Tarvix::Lumora::Tools::Localisation
