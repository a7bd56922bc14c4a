// The eight shipped language files, read through the game's own loader: every key the game looks up
// is there, once, with a text, and the texts keep the line shape the reader cuts by position.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "content/LocalizationKeys.h"
#include "engine/platform/Files.h"
#include "engine/platform/TestApplication.h"
#include "engine/testing.h"
#include "game/localisation/LocalizationManager.h"
#include "tests/content/checker/ContentChecker.h"

namespace Tarvix::Lumora::Tools::Localisation {
namespace {

using lumora::content::kAllLocalizationKeys;

constexpr Lang kAllLanguages[] = {Lang::en, Lang::de, Lang::fr, Lang::it,
                                  Lang::ko, Lang::jp, Lang::es, Lang::cn};

class LocalizationFilesTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        savedPackaged = App().streamingAssetsPath();
        App().setStreamingAssetsPath(LUMORA_PACKAGED_DIR);
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteKey(LocalizationManager::GAME_LANG);
        App().setStreamingAssetsPath(savedPackaged);
        RuntimeTest::TearDown();
    }
    static engine::TestApplication& App() { return *engine::Services::testApplication(); }

    // Starts the game's manager on `lang`, as a player who chose it before, and lets the load end.
    const LocalizationManager& Load(Lang lang) {
        engine::Runtime::Instance().Reset();
        App().setStreamingAssetsPath(LUMORA_PACKAGED_DIR);
        engine::PlayerPrefs::SetString(LocalizationManager::GAME_LANG, ToString(lang));
        log.Clear();
        const LocalizationManager& manager =
            engine::Entity::Create("Localization").AddComponent<LocalizationManager>();
        Tick();
        return manager;
    }

    std::string savedPackaged;
};

TEST_F(LocalizationFilesTest, TheKeyListNamesEachKeyOnce) {
    const std::set<std::string_view> unique(kAllLocalizationKeys.begin(), kAllLocalizationKeys.end());
    EXPECT_EQ(unique.size(), kAllLocalizationKeys.size());
    EXPECT_FALSE(unique.contains(""));
    // The dialog bar passes some words through as they are: they must be keys of the files too.
    for (std::string_view word : {"Nothing", "TutorialEnigma", "ChamberScissors", "VoiceLetter6"}) {
        EXPECT_TRUE(unique.contains(word)) << word;
    }
}

TEST_F(LocalizationFilesTest, EveryFileLoadsCleanlyWithEveryKeyAndNothingElse) {
    // Missing keys, empty texts, keys written twice and texts holding the separator, by file and line.
    EXPECT_EQ(lumora_tests::checker::CheckLanguageFiles(std::string(LUMORA_PACKAGED_DIR) + "/Localization",
                                                        kAllLocalizationKeys),
              lumora_tests::checker::Problems{});
    for (Lang lang : kAllLanguages) {
        SCOPED_TRACE(ToString(lang));
        const LocalizationManager& manager = Load(lang);

        EXPECT_EQ(manager.CurrentGameLang(), lang);
        // A repeated key, a missing file or a fallback to English would each have left a line.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        const CSVReader::Table& table = manager.KeyValuesLang();
        for (std::string_view key : kAllLocalizationKeys) {
            const auto found = table.find(std::string(key));
            if (found == table.end()) {
                continue;  // named by the check above
            }
            const std::string& text = found->second;
            // The loader turned every written line break into a real one.
            EXPECT_EQ(text.find("\\n"), std::string::npos) << key;
        }
        // Only the empty piece after the final line break lacks a key; any other entry is a typo.
        const std::set<std::string_view> known(kAllLocalizationKeys.begin(), kAllLocalizationKeys.end());
        for (const auto& [key, text] : table) {
            EXPECT_TRUE(known.contains(key) || (key.empty() && text.empty()))
                << "unknown key '" << key << "'";
        }
        EXPECT_LE(table.size(), kAllLocalizationKeys.size() + 1);
    }
}

TEST_F(LocalizationFilesTest, EachLineIsOneQuotedKeyAndOneQuotedText) {
    for (Lang lang : kAllLanguages) {
        SCOPED_TRACE(ToString(lang));
        const std::optional<std::string> file = engine::Files::ReadAllText(CSVReader::GetPath(lang));
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->find('\r'), std::string::npos);
        std::size_t start = 0;
        int lineNumber = 0;
        while (start < file->size()) {
            const std::size_t end = std::min(file->find('\n', start), file->size());
            const std::string_view line = std::string_view(*file).substr(start, end - start);
            start = end + 1;
            ++lineNumber;
            ASSERT_GE(line.size(), 7u) << "line " << lineNumber;
            EXPECT_EQ(line.front(), '"') << "line " << lineNumber;
            EXPECT_EQ(line.back(), '"') << "line " << lineNumber;
            const std::size_t separator = line.find("\",\"");
            ASSERT_NE(separator, std::string_view::npos) << "line " << lineNumber;
            EXPECT_EQ(line.rfind("\",\""), separator) << "line " << lineNumber << ": a second separator";
            // The reader starts the text at the first comma-quote: the key must hold none.
            EXPECT_EQ(line.find(",\""), separator + 1) << "line " << lineNumber;
        }
        EXPECT_EQ(static_cast<std::size_t>(lineNumber), kAllLocalizationKeys.size());
    }
}

// The texts that carry a puzzle's answer or a placeholder agree with what the game does with them.
TEST_F(LocalizationFilesTest, HintsAndPlaceholdersMatchTheirLanguage) {
    struct Words {
        Lang lang;
        const char* flameWord;    // the Haunted portrait's four letters
        const char* typedWord;    // the Orlith typewriter's word, seen typed in the diary
        const char* phoneNumber;  // the Haunted phone number in the diary
    };
    const Words words[] = {
        {Lang::en, "MOON", "MIRROR", "3107"}, {Lang::de, "MOND", "SPIEGEL", "3107"},
        {Lang::fr, "LUNE", "MIROIR", "3107"}, {Lang::it, "LUNA", "SPECCHIO", "3107"},
        {Lang::ko, "MOON", "거울", "3107"},   {Lang::jp, "MOON", "かがみ", "3107"},
        {Lang::es, "LUNA", "ESPEJO", "3107"}, {Lang::cn, "MOON", "镜子", "3107"},
    };
    for (const Words& w : words) {
        SCOPED_TRACE(ToString(w.lang));
        const CSVReader::Table table = Load(w.lang).KeyValuesLang();
        EXPECT_EQ(table.at("HauntedFlameWord"), w.flameWord);
        EXPECT_NE(table.at("OrlithDiary3R").find(w.typedWord), std::string::npos);
        EXPECT_NE(table.at("HauntedDiary3L").find(w.phoneNumber), std::string::npos);
        for (const char* key :
             {"OrlithEpilogueEnd", "OrlithEpilogueEndLate", "HauntedEpilogueEnd", "HauntedEpilogueEndLate"}) {
            const std::string& text = table.at(key);
            EXPECT_NE(text.find("{0}"), std::string::npos) << key;
            EXPECT_EQ(text.find("{1}"), std::string::npos) << key;
        }
    }
}

}  // namespace
}  // namespace Tarvix::Lumora::Tools::Localisation
