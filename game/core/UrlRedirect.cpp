/*
 * Turns a "Redirect" message or a direct call into a page opened by the system. Redirect picks the
 * address for the current language, trims it, checks that it is a web address, and only then
 * passes it to the application; each earlier step can end the call.
 */
#include "game/core/UrlRedirect.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Url.h"
#include "game/localisation/LocalizationManager.h"

namespace Tarvix::Games::Escape::Orlith {

namespace Localisation = Lumora::Tools::Localisation;

namespace {

// The result is a view into the given text, so that text must outlive it. For "  ab " the first
// kept index is 2 and the last is 3, which gives a length of 3 - 2 + 1 = 2.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlank);
    return text.substr(first, last - first + 1);
}

}  // namespace

bool UrlRedirect::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<UrlRedirect> messages{
        {"Redirect", &UrlRedirect::Redirect},
    };
    // This class's own table is asked first; the base gets the message only when the table does
    // not handle it.
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void UrlRedirect::Redirect() {
    const Localisation::Data::LocalizedStringData* links = _url.Get();
    if (links == nullptr) {
        engine::Debug::LogWarning(std::string(DEBUG_PREFIX) + "No link is configured.", this);
        return;
    }
    // Without a localization manager the link is the one of the default language.
    const Localisation::LocalizationManager* localization = Localisation::LocalizationManager::Instance();
    const Localisation::Lang lang =
        localization != nullptr ? localization->CurrentGameLang() : Localisation::Lang::en;
    // Kept in a named local because address points into its characters until the end of the
    // function.
    const std::string link = links->GetData(lang);
    const std::string_view address = Trimmed(link);
    // Blank text leaves without a warning, unlike a missing _url or a refused address.
    if (address.empty()) {
        return;
    }
    // The address itself stays out of the log: it is content, and may carry anything.
    if (!engine::IsWebAddress(address)) {
        engine::Debug::LogWarning(std::string(DEBUG_PREFIX) + "Refused the link for language " +
                                      Localisation::ToString(lang) +
                                      ": only http:// and https:// addresses are opened.",
                                  this);
        return;
    }
    engine::Application::OpenURL(address);
}

}  // namespace Tarvix::Games::Escape::Orlith
