#pragma once
// A language choice of the options: bound to a button with the language's enumerator name ("fr"),
// it asks the localization manager for that language, which loads it and stores the choice.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"

class LocalizationButton : public engine::Behaviour {
  public:
    // An unknown name or a missing manager is logged and changes nothing.
    void ChangeLocalization(const std::string& locId);

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;
};
