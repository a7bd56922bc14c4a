#pragma once
// Shows a text of the table on the entity's interface text: the authored text is the key, replaced
// by its translation when enabled and again at every change of language.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalizedTextBinding.h"

namespace Tarvix::Lumora::Tools::Localisation {

extern template class LocalizedTextBinding<engine::Text>;

class LocalizationID : public LocalizedTextBinding<engine::Text> {
  public:
    // Configured data that nothing reads.
    std::vector<std::string> _params;

  protected:
    void RecordDefaults(const engine::Text& text) override;
    bool HasNoKeyAfterChange(std::string_view content) const override;
    void SetBestFit(engine::Text& text, bool on) override;
    void SetBestFitMaximum(engine::Text& text, int size) override;

  private:
    // Recorded at initialisation; only the font size is used again.
    engine::TextAnchor _defaultAlignment = engine::TextAnchor::UpperLeft;
    engine::Ref<engine::Font> _defaultFont;
    float _defaultLineSpacing = 1;
};

}  // namespace Tarvix::Lumora::Tools::Localisation
