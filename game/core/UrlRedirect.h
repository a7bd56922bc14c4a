#pragma once
// Opens the game's web page in the language being played, in the system browser. Only web
// addresses (http and https) are opened.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "game/localisation/LocalizedData.h"

namespace Tarvix::Games::Escape::Orlith {

class UrlRedirect : public engine::Behaviour {
  public:
    static constexpr const char* DEBUG_PREFIX = "<color=orange>[UrlRedirect]</color> ";

    // One address per language.
    engine::Ref<Lumora::Tools::Localisation::Data::LocalizedStringData> _url;

    // An empty or blank address does nothing; anything but a web address is refused with a warning.
    void Redirect();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;
};

}  // namespace Tarvix::Games::Escape::Orlith
