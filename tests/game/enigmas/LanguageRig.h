#pragma once
// Language files for the puzzle tests whose answers follow the language, and the localization
// manager that loads them. The files go into the packaged folder and are removed with the rig.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/localisation/LocalizationManager.h"

namespace enigma_testing {

using Tarvix::Lumora::Tools::Localisation::Lang;
using Tarvix::Lumora::Tools::Localisation::LocalizationManager;

class LanguageFiles {
  public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    LanguageFiles() = default;
    ~LanguageFiles() {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
            engine::PlayerPrefs::DeleteKey(LocalizationManager::GAME_LANG);
        }
    }
    LanguageFiles(const LanguageFiles&) = delete;
    LanguageFiles& operator=(const LanguageFiles&) = delete;

    // Writes "Localization/<lang>.csv" with these entries.
    bool Write(Lang lang, const Entries& entries) {
        if (folder_.empty()) {
            folder_ = engine::Application::streamingAssetsPath() + "/Localization";
            if (!engine::Files::CreateDirectory(folder_)) {
                return false;
            }
        }
        std::string text;
        for (const auto& [key, value] : entries) {
            text += "\"" + key + "\",\"" + value + "\"\n";
        }
        return engine::Files::WriteAllText(folder_ + "/" + ToString(lang) + ".csv", text);
    }

    // A manager starting with `lang` as the stored choice; its load completes in the next frame.
    static LocalizationManager& MakeManager(Lang lang) {
        engine::PlayerPrefs::SetString(LocalizationManager::GAME_LANG, ToString(lang));
        return engine::Entity::Create("Localization Manager").AddComponent<LocalizationManager>();
    }

  private:
    std::string folder_;
};

}  // namespace enigma_testing
