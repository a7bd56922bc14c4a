/*
 * Supplies LocalizedTextBinding with the steps particular to rich-text labels.
 */
#include "game/localisation/LocalizationRichTextID.h"

#include "game/localisation/LocalizationIDKey.h"

namespace Tarvix::Lumora::Tools::Localisation {

bool LocalizationRichTextID::HasNoKeyAfterChange(std::string_view content) const {
    // Any run of white space means no key here, while LocalizationID accepts only nothing or a
    // single blank as such.
    return detail::IsNullOrWhiteSpace(content);
}

void LocalizationRichTextID::SetBestFit(engine::RichTextLabel& label, bool on) {
    label.enableAutoSizing = on;
}

void LocalizationRichTextID::SetBestFitMaximum(engine::RichTextLabel& label, float size) {
    label.fontSizeMax = size;
}

}  // namespace Tarvix::Lumora::Tools::Localisation
