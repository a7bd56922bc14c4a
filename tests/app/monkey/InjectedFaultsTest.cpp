// Faults injected into the packaged files the game reads at start: each run starts with one, the
// monkey then plays on with every invariant checked, and the log says clearly what was wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/monkey/Monkey.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/localisation/LocalizationManager.h"
#include "tests/content/ContentRig.h"

namespace lumora_tests {
namespace {

namespace fs = std::filesystem;
using lumora::monkey::Monkey;
using Tarvix::Lumora::Tools::Localisation::LocalizationManager;

// One row of kFaults: the damage to do before the game starts, and the log lines that must follow
// from it.
struct Fault {
    const char* name;
    // The language stored from an earlier run ("" for none).
    const char* stored;
    std::function<void(const fs::path& packaged)> inject;
    // The errors the fault gives, which the monkey then allows, and its warnings.
    std::vector<std::string> errors;
    // Each is matched against the end of a logged line, so a row can leave out the folder that
    // comes before "/Localization". The default lets a row stop after its errors.
    std::vector<std::string> warnings = {};
    // What the game says it does about it, if anything.
    const char* remedy = nullptr;
};

// The file stays in place with no bytes in it, which the game reports differently from a missing
// one.
void Truncate(const fs::path& file) {
    fs::resize_file(file, 0);
}

class InjectedFaultsTest : public ContentTest, public ::testing::WithParamInterface<Fault> {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        UseShippedFiles();
    }
};

TEST_P(InjectedFaultsTest, TheGamePlaysOnAndSaysWhatWasWrong) {
    const Fault& fault = GetParam();
    // The damage and the stored language have to be in place before the monkey runs, because the
    // game reads both at its start.
    GetParam().inject(engine::Application::streamingAssetsPath());
    if (*fault.stored != '\0') {
        engine::PlayerPrefs::SetString(LocalizationManager::GAME_LANG, fault.stored);
    }
    Monkey monkey(4);
    // Without this the first error the fault causes would count as a broken invariant and end the
    // run.
    monkey.invariants().alsoAllowed = fault.errors;
    // The result is empty when all 250 events pass with the invariants intact; the message below
    // reads it only when the expectation has failed.
    const auto broken = monkey.Run(250);
    EXPECT_FALSE(broken) << broken->ToString();
    // Allowing an error does not demand it, so this loop checks that each one was really logged.
    for (const std::string& error : fault.errors) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, error))
            << error << " is not among " << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
    }
    for (const std::string& warning : fault.warnings) {
        const auto said = log.Texts(engine::LogLevel::Warning);
        EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& line) {
            return line.ends_with(warning);
        })) << warning;
    }
    if (fault.remedy != nullptr) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, fault.remedy)) << fault.remedy;
    }
    // It got past the menu into a game.
    EXPECT_TRUE(monkey.scenesSeen().count("Tutorial - MainScene") ||
                monkey.scenesSeen().count("Haunted - MainScene"))
        << ::testing::PrintToString(monkey.scenesSeen());
}

// The rows about French store "fr" first, so that the damaged file is the one the game asks for;
// the others store no language. With fr.csv removed, for example, the log must hold the error for
// "fr" and then the remedy, the fall back to "en".
const Fault kFaults[] = {
    {"MissingLanguageFile",
     "fr",
     [](const fs::path& p) { fs::remove(p / "Localization/fr.csv"); },
     {"<color=yellow>[CSV Reader]</color> No existing file for language fr."},
     {},
     "<color=yellow>[CSV Reader]</color> Defaulting to language en."},
    {"EmptyLanguageFile",
     "fr",
     [](const fs::path& p) { Truncate(p / "Localization/fr.csv"); },
     {},
     {"/Localization/fr.csv is empty: every text of this language shows as missing."}},
    {"EmptyEnglishFile",
     "",
     [](const fs::path& p) { Truncate(p / "Localization/en.csv"); },
     {},
     {"/Localization/en.csv is empty: every text of this language shows as missing."}},
    {"DamagedTargetCollection",
     "",
     [](const fs::path& p) {
         ASSERT_TRUE(engine::Files::WriteAllText((p / "Targets/lumora.targets").string(),
                                                 "lumora-targets 1\nMarker00 0\nMarker01 zero\n"));
     },
     {"Lumora AR - Couldn't load targets.",
      "Lumora AR - lumora.targets line 3: marker id 'zero' is not a whole number"}},
    {"EmptyTargetCollection",
     "",
     [](const fs::path& p) { Truncate(p / "Targets/lumora.targets"); },
     {"Lumora AR - Couldn't load targets.",
      "Lumora AR - lumora.targets line 1: expected header 'lumora-targets 1'"}},
};

// Each row's name becomes the last part of its test's name, so it must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, InjectedFaultsTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace lumora_tests
