#pragma once
// The application service of the Linux desktop build: language from the locale environment, folders
// after the XDG base-directory rules (without HOME, a folder of the temporary directory that only
// this user can open), web pages handed to xdg-open.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Application.h"

namespace engine {

// Looks up an environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

EnvironmentLookup ProcessEnvironment();

// The language of a POSIX locale name such as "de_DE.UTF-8", "zh_TW", "pt-BR" or "sr_RS@latin".
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The language messages are shown in: the first entry of LANGUAGE (a ':' list) with a known language,
// otherwise the first of LC_ALL, LC_MESSAGES and LANG that is set.
SystemLanguage SystemLanguageFromEnvironment(const EnvironmentLookup& environment);

class DesktopApplication : public ApplicationService {
  public:
    explicit DesktopApplication(std::filesystem::path packagedFolder,
                                const EnvironmentLookup& environment = ProcessEnvironment());

    RuntimePlatform platform() const override { return RuntimePlatform::LinuxPlayer; }
    SystemLanguage systemLanguage() const override { return language_; }
    std::string streamingAssetsPath() const override { return packaged_; }
    std::string temporaryCachePath() const override { return cache_; }
    std::string persistentDataPath() const override { return data_; }

    void Quit() override { quitRequested_ = true; }
    bool isQuitRequested() const override { return quitRequested_; }
    void OpenURL(std::string_view url) override;

    // The program that receives the address as its only argument; "xdg-open" unless a test replaces it.
    void setUrlOpener(std::string program) { opener_ = std::move(program); }

  private:
    SystemLanguage language_;
    std::string packaged_;
    // Made before the two folders that may share it.
    std::optional<std::string> privateFolder_;
    std::string cache_;
    std::string data_;
    std::string opener_ = "xdg-open";
    bool quitRequested_ = false;
};

}  // namespace engine
