#pragma once
// A key of the typewriter: a click sends the key's character in the language of the game, read
// each time the key is shown.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "game/localisation/LangEnum.h"
#include "game/localisation/LocalizedData.h"

namespace Tarvix::Lumora::Enigmas {

class TypewriterKey : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    using KeyDownEventHandler = engine::Event<char16_t>::Listener;

    engine::Event<char16_t> KeyDownEvent;
    // The key's character, per language.
    engine::Ref<Tools::Localisation::Data::LocalizedCharData> _letter;

    char16_t ReturnLetter() const;
    void OnPointerClick(engine::PointerEventData& eventData) override;

  protected:
    void OnEnable() override;

  private:
    Tools::Localisation::Lang _locale = Tools::Localisation::Lang::en;
};

}  // namespace Tarvix::Lumora::Enigmas
