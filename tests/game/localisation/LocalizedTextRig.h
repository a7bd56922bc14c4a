#pragma once
// Language files written for the test, a localization manager that has loaded one of them, and
// entities built as a scene construction builds them (fields set before they wake).

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing.h"
#include "game/localisation/LocalizationManager.h"

namespace Tarvix::Lumora::Tools::Localisation::testing {

// The object, which the test requires to be there.
template <class T>
T& Must(T* object) {
    if (object == nullptr) {
        throw std::logic_error("a test object is missing");
    }
    return *object;
}

class LocalizedTextTest : public engine::testing::RuntimeTest {
  protected:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    void SetUp() override {
        RuntimeTest::SetUp();
        engine::PlayerPrefs::DeleteKey(LocalizationManager::GAME_LANG);
        folder = engine::Application::streamingAssetsPath() + "/Localization";
        ASSERT_TRUE(engine::Files::CreateDirectory(folder));
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        engine::PlayerPrefs::DeleteKey(LocalizationManager::GAME_LANG);
        RuntimeTest::TearDown();
    }

    void WriteLanguage(Lang lang, const Entries& entries) {
        std::string text;
        for (const auto& [key, value] : entries) {
            text += "\"" + key + "\",\"" + value + "\"\n";
        }
        ASSERT_TRUE(engine::Files::WriteAllText(folder + "/" + ToString(lang) + ".csv", text));
    }

    // A manager that has finished loading `lang`; the log is cleared afterwards.
    LocalizationManager& MakeManager(Lang lang, bool useMarker = false, char16_t marker = u'#') {
        engine::PlayerPrefs::SetString(LocalizationManager::GAME_LANG, ToString(lang));
        auto& manager = engine::Entity::Create("Localization Manager").AddComponent<LocalizationManager>();
        manager.SetUseMarkerForID(useMarker);
        manager.SetMarker(marker);
        Tick();
        log.Clear();
        return manager;
    }

    // Builds entities under a new root with their fields set before any of them wakes, then wakes
    // them together.
    static engine::Entity& Construct(std::function<void(engine::Entity& root)> recipe) {
        auto& prefab = engine::Assets::Create<engine::Prefab>("Texts", std::move(recipe));
        return engine::Instantiate(prefab);
    }

    // Completes a change of language started on the manager.
    void SwitchTo(LocalizationManager& manager, Lang lang) {
        manager.ChangeLanguage(std::string(ToString(lang)));
        Tick();
    }

    std::string folder;
};

}  // namespace Tarvix::Lumora::Tools::Localisation::testing
