#pragma once
// Shows the translation of one key of the language table on an interface label: read when the
// component is enabled, shown then or when asked.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class TextDisplayer : public engine::Behaviour {
  public:
    std::string _key;
    engine::Ref<engine::Text> _target;
    // Show the translation as soon as it is read.
    bool _automatic = false;

    const std::string& Value() const { return _value; }
    void DisplayText();

  protected:
    void OnEnable() override;

  private:
    std::string _value;
};
