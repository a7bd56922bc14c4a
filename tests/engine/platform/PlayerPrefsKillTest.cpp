// Preferences that survive a kill: a child process saves a new store over the old one and is killed
// with SIGKILL at a random moment of its save, again and again; the file must then read back as
// exactly the old store or exactly the new one, never damaged and never empty.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsKillTest : public ::testing::Test {
  protected:
    PlayerPrefsKillTest() {
        std::string pattern = (fs::temp_directory_path() / "lumora-prefs-kill-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        file_ = folder_ / "prefs.txt";
    }
    ~PlayerPrefsKillTest() override { fs::remove_all(folder_); }

    std::string ReadRaw() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

    // The old store: a language chosen and a few settings.
    static void FillOld(PlayerPrefsStore& store) {
        store.SetString("game_language", "fr");
        store.SetInt("volume", 7);
        store.SetFloat("gain", -3.5f);
    }

    // The new one: another language and enough records that writing them takes a while.
    static void FillNew(PlayerPrefsStore& store) {
        store.SetString("game_language", "ko");
        store.DeleteKey("volume");
        for (int i = 0; i < 4000; ++i) {
            store.SetString("record " + std::to_string(i), std::string(24, static_cast<char>('a' + i % 26)));
        }
    }

    // Forks a child that loads the old file, changes it into the new store and saves it; the child
    // is killed `delay` after it starts saving, or left to finish without one. Returns how long
    // the save ran.
    std::chrono::microseconds SaveInChild(std::optional<std::chrono::microseconds> delay) const {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            PlayerPrefsStore store(file_);
            FillNew(store);
            const char go = 'g';
            if (::write(ready[1], &go, 1) != 1) {
                ::_exit(2);
            }
            ::_exit(store.Save() ? 0 : 1);
        }
        ::close(ready[1]);
        char go = 0;
        EXPECT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        const auto started = std::chrono::steady_clock::now();
        if (delay) {
            std::this_thread::sleep_for(*delay);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                     started);
    }

    // Temporary files a killed save leaves beside the store go; the store itself stays.
    void RemoveLeftovers() const {
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (entry.path() != file_) {
                fs::remove(entry.path());
            }
        }
    }

    fs::path folder_;
    fs::path file_;
};

TEST_F(PlayerPrefsKillTest, AKilledSaveLeavesTheOldStoreOrTheNewOneNeverADamagedFile) {
    std::string oldText;
    std::string newText;
    {
        PlayerPrefsStore store(file_);
        FillOld(store);
        ASSERT_TRUE(store.Save());
        oldText = ReadRaw();
        FillNew(store);
        ASSERT_TRUE(store.Save());
        newText = ReadRaw();
    }
    ASSERT_NE(oldText, newText);

    // Kills are spread over the time a whole save takes on this machine, and a little past it.
    const auto whole = SaveInChild(std::nullopt);
    ASSERT_EQ(ReadRaw(), newText);
    std::mt19937 random(19);
    std::uniform_int_distribution<long long> delayMicroseconds(0, whole.count() * 6 / 5);
    int sawOld = 0;
    int sawNew = 0;
    constexpr int kKills = 100;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        {
            PlayerPrefsStore reset(file_);
            reset.DeleteAll();
            FillOld(reset);
            ASSERT_TRUE(reset.Save());
        }
        ASSERT_EQ(ReadRaw(), oldText);
        // Every tenth kill lands at once, the others anywhere in the save.
        const auto delay = std::chrono::microseconds(kill % 10 == 0 ? 0 : delayMicroseconds(random));
        SaveInChild(delay);

        const std::string text = ReadRaw();
        ASSERT_TRUE(text == oldText || text == newText)
            << "after a kill " << delay.count() << " us into the save, the file holds " << text.size()
            << " bytes that are neither store";
        testing::LogCapture log;
        const PlayerPrefsStore reread(file_);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << ::testing::PrintToString(log.Texts());
        EXPECT_EQ(reread.GetString("game_language"), text == oldText ? "fr" : "ko");
        (text == oldText ? sawOld : sawNew) += 1;
        RemoveLeftovers();
    }
    RecordProperty("killsLeavingTheOldStore", sawOld);
    RecordProperty("killsLeavingTheNewStore", sawNew);
}

}  // namespace
}  // namespace engine
