#pragma once
// Shows a text of the table on the entity's rich-text label (the kind placed in the 3D scene): the
// authored text is the key, replaced by its translation when enabled and at every change of language.

#include <string_view>

#include "engine/render/RichTextLabel.h"
#include "game/localisation/LocalizedTextBinding.h"

namespace Tarvix::Lumora::Tools::Localisation {

extern template class LocalizedTextBinding<engine::RichTextLabel>;

class LocalizationRichTextID : public LocalizedTextBinding<engine::RichTextLabel> {
  protected:
    bool HasNoKeyAfterChange(std::string_view content) const override;
    void SetBestFit(engine::RichTextLabel& label, bool on) override;
    void SetBestFitMaximum(engine::RichTextLabel& label, float size) override;
};

}  // namespace Tarvix::Lumora::Tools::Localisation
