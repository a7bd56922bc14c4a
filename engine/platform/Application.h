#pragma once
// What the game knows about the device it runs on and the folders it may use, behind
// ApplicationService so that desktop, phone and tests each supply their own answers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform : int32_t { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };

enum class SystemLanguage : int32_t {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

// Enumerator names; a value outside the enumeration gives "".
const char* ToString(RuntimePlatform platform);
const char* ToString(SystemLanguage language);

// The inverse of ToString: exact, case-sensitive enumerator names, e.g. TryParse<SystemLanguage>("German").
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<RuntimePlatform> TryParse<RuntimePlatform>(std::string_view text);
template <>
std::optional<SystemLanguage> TryParse<SystemLanguage>(std::string_view text);

class ApplicationService {
  public:
    virtual ~ApplicationService() = default;

    virtual RuntimePlatform platform() const = 0;
    virtual SystemLanguage systemLanguage() const = 0;
    // Folder of the files packaged with the game; on a phone it is only reachable through WebRequest.
    virtual std::string streamingAssetsPath() const = 0;
    virtual std::string temporaryCachePath() const = 0;
    virtual std::string persistentDataPath() const = 0;

    // Asks the runtime to stop after the current frame.
    virtual void Quit() = 0;
    virtual bool isQuitRequested() const = 0;
    // Shows a web page in the system browser; only http:// and https:// addresses are opened.
    virtual void OpenURL(std::string_view url) = 0;

  protected:
    // Logs a warning and returns false for an address OpenURL must not open.
    static bool AcceptForOpening(std::string_view url);
};

// The current application service, as installed by Services.
class Application {
  public:
    static RuntimePlatform platform();
    static SystemLanguage systemLanguage();
    static std::string streamingAssetsPath();
    static std::string temporaryCachePath();
    static std::string persistentDataPath();
    static void Quit();
    static bool isQuitRequested();
    static void OpenURL(std::string_view url);
};

}  // namespace engine
