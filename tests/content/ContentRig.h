#pragma once
// The shipped game's scenes in a test: the game's scenes registered, a small language file and
// target collection among the packaged files, Boot loaded, and scripts played on it through the
// session runner.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/session/SessionRunner.h"
#include "content/GameScenes.h"
#include "engine/testing.h"
#include "game/localisation/LocalizationManager.h"

namespace lumora_tests {

class ContentTest : public engine::testing::RuntimeTest {
  protected:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    void SetUp() override {
        RuntimeTest::SetUp();
        engine::PlayerPrefs::DeleteKey(Tarvix::Lumora::Tools::Localisation::LocalizationManager::GAME_LANG);
        WriteLanguage("en", {{"Nothing", "Look around you."}, {"LoadingText", "Loading..."}});
        WriteLanguage("fr", {{"Nothing", "Regardez autour de vous."}, {"LoadingText", "Chargement..."}});
        RegisterScenes();
    }

    // The scenes the test plays with: the game's own unless a fixture chooses.
    virtual void RegisterScenes() { lumora::content::RegisterGameScenes(); }

    void TearDown() override {
        for (const char* folder : {"Localization", "Targets"}) {
            std::filesystem::remove_all(engine::Application::streamingAssetsPath() + "/" + folder);
        }
        std::filesystem::remove_all(engine::Application::temporaryCachePath() + "/Targets");
        engine::PlayerPrefs::DeleteKey(Tarvix::Lumora::Tools::Localisation::LocalizationManager::GAME_LANG);
        RuntimeTest::TearDown();
    }

    static void WriteLanguage(const std::string& lang, const Entries& entries) {
        const std::string folder = engine::Application::streamingAssetsPath() + "/Localization";
        ASSERT_TRUE(engine::Files::CreateDirectory(folder));
        std::string text;
        for (const auto& [key, value] : entries) {
            text += "\"" + key + "\",\"" + value + "\"\n";
        }
        ASSERT_TRUE(engine::Files::WriteAllText(folder + "/" + lang + ".csv", text));
    }

    static void WriteTargets(const std::string& text) {
        const std::string folder = engine::Application::streamingAssetsPath() + "/Targets";
        ASSERT_TRUE(engine::Files::CreateDirectory(folder));
        ASSERT_TRUE(engine::Files::WriteAllText(folder + "/lumora.targets", text));
    }

    // The shipped language files and target collection, in place of the small ones, as the program
    // has them.
    static void UseShippedFiles() {
        namespace fs = std::filesystem;
        const fs::path packaged = engine::Application::streamingAssetsPath();
        for (const char* folder : {"Localization", "Targets"}) {
            fs::remove_all(packaged / folder);
            fs::copy(fs::path(LUMORA_PACKAGED_DIR) / folder, packaged / folder, fs::copy_options::recursive);
        }
    }

    // Starts the game as the program does: Boot, loaded directly, built in the next frame.
    static void StartGame() { engine::SceneManager::LoadScene(lumora::content::kStartScene); }

    // Plays a script from the current frame on; its failure, if any, is in `failure`.
    lumora::session::SessionRunner::Outcome Play(const std::string& text) {
        auto parsed = lumora::session::SessionScript::Parse(text, "session.txt");
        if (parsed.error) {
            ADD_FAILURE() << parsed.error->ToString();
            return lumora::session::SessionRunner::Outcome::Failed;
        }
        lumora::session::SessionRunner runner(std::move(*parsed.script));
        const auto outcome = runner.Run();
        failure = runner.failure();
        return outcome;
    }

    std::string failure;
};

}  // namespace lumora_tests
