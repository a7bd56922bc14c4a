/*
 * Converts the platform and language enumerations to and from text and forwards the static
 * Application calls to the installed service. Both directions share one name table per
 * enumeration, indexed by the enumerator's value, so the tables must follow the declaration order
 * in the header. Application holds no state: each call fetches the service from Services again.
 * AcceptForOpening is the shared address check for services that open pages.
 */
#include "engine/platform/Application.h"

#include <array>

#include "engine/log/Debug.h"
#include "engine/platform/Services.h"
#include "engine/platform/Url.h"

namespace engine {
namespace {

constexpr std::array<const char*, 5> kPlatformNames = {"Android", "IPhonePlayer", "LinuxPlayer",
                                                       "WindowsPlayer", "OSXPlayer"};

constexpr std::array<const char*, 43> kLanguageNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};
// Checks the count only: 43 names against Unknown, which is 42, plus one. Two swapped names would
// still compile and be wrong in both directions.
static_assert(kLanguageNames.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

template <class E, std::size_t N>
const char* NameOf(const std::array<const char*, N>& names, E value) {
    // A negative value wraps to a huge index here, so the single comparison below turns away
    // values on both sides of the range.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : "";
}

template <class E, std::size_t N>
std::optional<E> ValueNamed(const std::array<const char*, N>& names, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) {
        // Compares the whole text: "German" stops at index 15, while "german" runs through the
        // table and gives nullopt.
        if (text == names[i]) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

const char* ToString(RuntimePlatform platform) {
    return NameOf(kPlatformNames, platform);
}
const char* ToString(SystemLanguage language) {
    return NameOf(kLanguageNames, language);
}

template <>
std::optional<RuntimePlatform> TryParse<RuntimePlatform>(std::string_view text) {
    return ValueNamed<RuntimePlatform>(kPlatformNames, text);
}

template <>
std::optional<SystemLanguage> TryParse<SystemLanguage>(std::string_view text) {
    return ValueNamed<SystemLanguage>(kLanguageNames, text);
}

// The warning is logged here, so a caller that gets false only has to return.
bool ApplicationService::AcceptForOpening(std::string_view url) {
    if (IsWebAddress(url)) {
        return true;
    }
    Debug::LogWarning("Application.OpenURL: refused to open \"" + std::string(url) +
                      "\"; only http:// and https:// addresses are opened");
    return false;
}

RuntimePlatform Application::platform() {
    return Services::application().platform();
}
SystemLanguage Application::systemLanguage() {
    return Services::application().systemLanguage();
}
std::string Application::streamingAssetsPath() {
    return Services::application().streamingAssetsPath();
}
std::string Application::temporaryCachePath() {
    return Services::application().temporaryCachePath();
}
std::string Application::persistentDataPath() {
    return Services::application().persistentDataPath();
}
void Application::Quit() {
    Services::application().Quit();
}
bool Application::isQuitRequested() {
    return Services::application().isQuitRequested();
}
void Application::OpenURL(std::string_view url) {
    Services::application().OpenURL(url);
}

}  // namespace engine
