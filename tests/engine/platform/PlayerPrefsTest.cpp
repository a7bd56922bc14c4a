/*
 * Checks how PlayerPrefsStore keeps typed values in a text file, using real files in a temporary
 * folder made for each test. Most tests write prefs.txt, through a store or as raw bytes, then
 * open a store on it and look at the values, the captured log lines and what lies in the folder.
 * Loading happens in the store's constructor, so a LogCapture has to exist before the store whose
 * warnings it should see. The cases separate a missing file, a damaged one and one that cannot be
 * read, since each calls for a different answer from Save.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;

class PlayerPrefsFile : public ::testing::Test {
  protected:
    // mkdtemp replaces the X's in place, so the pattern must be a writable string. Only the folder
    // is created; prefs.txt does not exist until a test makes it.
    PlayerPrefsFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-prefs-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        file_ = folder_ / "prefs.txt";
    }
    ~PlayerPrefsFile() override { std::filesystem::remove_all(folder_); }

    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // store opens the file. Binary mode keeps "\r\n" as written.
    void WriteRaw(const std::string& contents) const { std::ofstream(file_, std::ios::binary) << contents; }
    std::string ReadRaw() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }
    // Returns bare names so that they compare with "prefs.txt". Directory order is unspecified, so
    // callers compare a single entry or just the number of entries.
    std::vector<std::filesystem::path> FolderEntries() const {
        std::vector<std::filesystem::path> entries;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            entries.push_back(entry.path().filename());
        }
        return entries;
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
};

// Strings that clash with the file format itself: tabs part the fields, newlines end the records
// and backslashes start escapes. "s\tx\ty" looks like a whole record, while "LumoraPrefs 1" and
// "end" match the header and the closing line. An empty key is legal and must stay distinct from a
// missing one.
const std::pair<std::string, std::string> kAwkward[] = {
    {"plain", "value"},
    {"", "empty key"},
    {"empty value", ""},
    {"tab\tkey", "tab\tvalue\t"},
    {"new\nline", "line one\nline two\r\n"},
    {"back\\slash\\t", "\\n is not a newline\\"},
    {"ключ 鍵 🔑", "значение 值 ✓"},
    {"s\tx\ty", "end"},
    {"LumoraPrefs 1", "end\nend"},
};

TEST_F(PlayerPrefsFile, AwkwardKeysAndValuesSurviveSaveAndLoad) {
    {
        PlayerPrefsStore store(file_);
        for (const auto& [key, value] : kAwkward) {
            store.SetString(key, value);
        }
        // The smallest int is spelled as a subtraction because 2147483648 does not fit an int
        // literal.
        store.SetInt("int", -2147483647 - 1);
        store.SetFloat("float", 0.1f);
        // The largest finite float. The exact comparisons after loading need a text form with
        // enough digits to give back the same bits.
        store.SetFloat("huge", 3.4028235e38f);
        store.SetString("overwritten", "first");
        store.SetString("overwritten", "second");
        store.SetString("deleted", "x");
        store.DeleteKey("deleted");
        ASSERT_TRUE(store.Save());
    }
    LogCapture log;
    const PlayerPrefsStore loaded(file_);
    EXPECT_EQ(log.lines().size(), 0u);
    for (const auto& [key, value] : kAwkward) {
        EXPECT_TRUE(loaded.HasKey(key)) << key;
        EXPECT_EQ(loaded.GetString(key, "missing"), value) << key;
    }
    EXPECT_EQ(loaded.GetInt("int"), -2147483647 - 1);
    EXPECT_EQ(loaded.GetFloat("float"), 0.1f);
    EXPECT_EQ(loaded.GetFloat("huge"), 3.4028235e38f);
    EXPECT_EQ(loaded.GetString("overwritten"), "second");
    EXPECT_FALSE(loaded.HasKey("deleted"));
    // A single entry shows that Save leaves no helper file beside the real one.
    EXPECT_EQ(FolderEntries(), std::vector<std::filesystem::path>{"prefs.txt"});
}

TEST_F(PlayerPrefsFile, ValuesAreTypedAndMissingOnesGiveTheDefault) {
    PlayerPrefsStore store(file_);
    store.SetInt("level", 7);
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "Ada");
    EXPECT_EQ(store.GetInt("level", -1), 7);
    // A stored value is not converted: "level" holds the int 7, so asking for a string or a float
    // gives the caller's default.
    EXPECT_EQ(store.GetString("level", "default"), "default");
    EXPECT_EQ(store.GetFloat("level", 2.5f), 2.5f);
    EXPECT_EQ(store.GetInt("volume", -1), -1);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(store.GetInt("name", 3), 3);
    EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("absent"), 0);
    // A key holds one type at a time. Setting text replaces the int, so GetInt falls back to -1.
    store.SetString("level", "now text");
    EXPECT_EQ(store.GetInt("level", -1), -1);
    store.DeleteAll();
    for (const char* key : {"level", "volume", "name"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
}

TEST_F(PlayerPrefsFile, MissingFileIsAnEmptyStoreWithoutWarnings) {
    LogCapture log;
    const PlayerPrefsStore store(file_);
    EXPECT_FALSE(store.HasKey(""));
    EXPECT_EQ(log.lines().size(), 0u);
    // Opening a store must not create the file.
    EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(PlayerPrefsFile, DamagedFileGivesAnEmptyStoreOneWarningAndIsReplacedBySave) {
    // Each entry breaks one rule of the format. One bad spot discards the whole file: "cut before
    // end" holds a complete record for k, yet k must not be loaded because the closing line is
    // missing.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"bad header", "LumoraPrefs 2\ns\tk\tv\nend\n"},
        {"other file", "\x89PNG\r\n\x1a\n\0\0garbage"},
        {"cut before end", "LumoraPrefs 1\ns\tk\tv\n"},
        {"cut mid line", "LumoraPrefs 1\ns\tk\tv"},
        {"no separator", "LumoraPrefs 1\ns k v\nend\n"},
        {"one separator", "LumoraPrefs 1\ns\tkv\nend\n"},
        {"too many separators", "LumoraPrefs 1\ns\tk\tv\tw\nend\n"},
        {"bad escape", "LumoraPrefs 1\ns\tk\tv\\x\nend\n"},
        {"escape at end", "LumoraPrefs 1\ns\tk\tv\\\nend\n"},
        {"bad type", "LumoraPrefs 1\nx\tk\tv\nend\n"},
        {"bad int", "LumoraPrefs 1\ni\tk\t12a\nend\n"},
        {"int too large", "LumoraPrefs 1\ni\tk\t99999999999\nend\n"},
        {"bad float", "LumoraPrefs 1\nf\tk\t\nend\n"},
        {"after end", "LumoraPrefs 1\nend\ns\tk\tv\n"},
        {"crlf", "LumoraPrefs 1\r\ns\tk\tv\r\nend\r\n"},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        WriteRaw(contents);
        LogCapture log;
        PlayerPrefsStore store(file_);
        EXPECT_FALSE(store.HasKey("k"));
        const auto warnings = log.Texts(LogLevel::Warning);
        // Asserted rather than expected, because the next checks index warnings[0].
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_NE(warnings[0].find(file_.string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("damaged"), std::string::npos) << warnings[0];

        // Nothing was set, yet Save must still write a valid file over the damaged one; the reload
        // below proves it by logging nothing.
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(FolderEntries(), std::vector<std::filesystem::path>{"prefs.txt"});
        LogCapture reload;
        const PlayerPrefsStore reloaded(file_);
        EXPECT_EQ(reload.lines().size(), 0u);
    }
}

TEST_F(PlayerPrefsFile, UnreadableFileWarnsWithTheReason) {
    // A folder under the file's name makes reading fail whatever the user's rights, where
    // permission bits would not stop root.
    std::filesystem::create_directory(file_);
    LogCapture log;
    const PlayerPrefsStore store(file_);
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file_.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("directory"), std::string::npos) << warnings[0];
}

// A file that is there but cannot be read may hold the player's settings: it is never replaced.
TEST_F(PlayerPrefsFile, AFileThatCannotBeReadIsKeptAndNothingIsSavedOverIt) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<bool()> intact;
    };
    const std::filesystem::path target = folder_ / "elsewhere.txt";
    // The link names itself, so opening it fails with a loop error instead of "not found", which
    // would pass for a store without a file.
    const std::vector<Case> cases = {
        {"a link that leads nowhere readable",
         [&] { std::filesystem::create_symlink(file_.filename(), file_); },
         [&] { return std::filesystem::is_symlink(file_); }},
        {"a folder in its place", [&] { std::filesystem::create_directory(file_); },
         [&] { return std::filesystem::is_directory(file_); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case. On a symlink this removes the link and does not follow it.
        std::filesystem::remove_all(file_);
        c.make();
        LogCapture log;
        PlayerPrefsStore store(file_);
        store.SetString("game_language", "fr");
        EXPECT_FALSE(store.Save());
        // The refusal lasts for the store's lifetime, and the second attempt adds no further
        // warning.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.GetString("game_language"), "fr") << "kept in memory for this run";
        EXPECT_TRUE(c.intact());
        const auto warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file_.string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("kept as it is"), std::string::npos) << warnings[0];
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
        EXPECT_EQ(FolderEntries().size(), 1u) << "no temporary file left";
    }
}

TEST_F(PlayerPrefsFile, FailedSaveKeepsTheOldFileAndLogsAnError) {
    {
        PlayerPrefsStore store(file_);
        store.SetString("kept", "old");
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadRaw();
    const std::filesystem::path blocker = folder_ / "plain-file";
    std::ofstream(blocker) << "not a folder";

    struct Case {
        const char* name;
        std::filesystem::path target;
        LogLevel level;  // a folder in the file's place cannot be read, so no save is even tried
    };
    // The first target's folder is a regular file; the second is a folder the rename cannot overwrite.
    const std::filesystem::path folderInTheWay = folder_ / "occupied";
    // The child makes the folder non-empty, so even a rename of a folder could not replace it, and
    // its survival can be checked below.
    std::filesystem::create_directories(folderInTheWay / "child");
    const Case cases[] = {{"folder is a file", blocker / "prefs.txt", LogLevel::Error},
                          {"target is a folder", folderInTheWay, LogLevel::Warning}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        PlayerPrefsStore store(c.target);
        store.SetString("new", "value");
        EXPECT_FALSE(store.Save());
        const auto lines = log.Texts(c.level);
        ASSERT_EQ(lines.size(), 1u);
        // One line in total: for the first target, loading stays silent and only Save logs; for
        // the second, only the load warning appears.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_NE(lines[0].find(c.target.string()), std::string::npos) << lines[0];
    }
    EXPECT_EQ(ReadRaw(), before);
    EXPECT_TRUE(std::filesystem::is_regular_file(blocker));
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay / "child"));
    // prefs.txt, plain-file and occupied; a fourth entry would be a leftover of a failed save.
    EXPECT_EQ(FolderEntries().size(), 3u);
}

}  // namespace
}  // namespace engine
