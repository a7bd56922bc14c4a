/*
 * Checks which platform services are installed, where they keep their files and what survives a
 * reset or a switch to other services. The services are global, so the fixture installs test
 * services on a temporary root and puts the earlier root back afterwards. Preferences are the
 * state that must outlive a switch, by way of disk, while settings made on the test services
 * return to their defaults.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/platform/TestApplication.h"

namespace engine {
namespace {

// mkdtemp fills in the X's in place and creates the folder, so each call gives a new one.
std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumora-services-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

// Each test runs on services of its own and gives the previous ones back afterwards.
class PlatformServices : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(Services::testApplication(), nullptr);
        // Must be read before InstallTest, which replaces the application that knows the old root.
        previous_ = Services::testApplication()->root();
        root_ = MakeFolder();
        Services::InstallTest(root_);
    }
    void TearDown() override {
        // Switch first, delete second: installing other services saves the current preferences
        // under root_, and a save after the deletion would find its folder gone.
        Services::InstallTest(previous_);
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path previous_;
    std::filesystem::path root_;
};

TEST_F(PlatformServices, TestServicesLiveUnderTheRoot) {
    EXPECT_EQ(Services::testApplication()->root(), root_);
    EXPECT_EQ(std::filesystem::path(Application::persistentDataPath()), root_ / "data");
    EXPECT_EQ(Services::prefs().path(), root_ / "data" / Services::kPrefsFileName);
    EXPECT_EQ(&Services::application(), Services::testApplication());
    EXPECT_EQ(&Services::permission(), Services::testPermission());
    EXPECT_EQ(&Services::web(), Services::testWeb());
    EXPECT_EQ(&Services::clock(), Services::testClock());
}

TEST_F(PlatformServices, ResetIsAQuitAndRestart) {
    ASSERT_TRUE(Files::WriteAllText(Application::streamingAssetsPath() + "/kept.txt", "on disk"));
    PlayerPrefs::SetInt("saved", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Set after the explicit Save, so it can only come back if Reset saves by itself.
    PlayerPrefs::SetString("unsaved", "two");
    TestApplication& application = *Services::testApplication();
    application.setPlatform(RuntimePlatform::Android);
    application.setSystemLanguage(SystemLanguage::Japanese);
    application.setPersistentDataPath("/elsewhere");
    application.OpenURL("https://lumora.example");
    Application::Quit();
    Services::testPermission()->Grant(Permission::Camera);
    Services::testClock()->setNow({2030, 5, 6, 7, 8, 9, 10});
    Random::InitState(99);

    Services::Reset();

    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("unsaved"), "two");
    const TestApplication& fresh = *Services::testApplication();
    EXPECT_EQ(fresh.root(), root_);
    EXPECT_EQ(fresh.platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(fresh.systemLanguage(), SystemLanguage::English);
    EXPECT_EQ(std::filesystem::path(fresh.persistentDataPath()), root_ / "data");
    EXPECT_TRUE(fresh.requestedUrls().empty());
    EXPECT_FALSE(Application::isQuitRequested());
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::Camera));
    EXPECT_EQ(DateTime::Now(), TestClock::kDefaultTime);
    EXPECT_EQ(Files::ReadAllText(Application::streamingAssetsPath() + "/kept.txt"), "on disk");
    // Compares the first draw after Reset with the first draw from the default seed. The range of
    // about a billion makes a chance match very unlikely.
    const int afterReset = Random::Range(0, 1 << 30);
    Random::InitState(Random::kDefaultSeed);
    EXPECT_EQ(Random::Range(0, 1 << 30), afterReset);

    // The restarted store reads what the old one wrote, not a copy kept in memory.
    const PlayerPrefsStore onDisk(Services::prefs().path());
    EXPECT_EQ(onDisk.GetString("unsaved"), "two");
}

TEST_F(PlatformServices, InstallingOtherServicesSavesThePreferences) {
    PlayerPrefs::SetString("progress", "room 3");
    const std::filesystem::path other = MakeFolder();
    Services::InstallTest(other);
    // The other root has preferences of its own; "progress" shows up again only when root_ is
    // installed once more.
    EXPECT_FALSE(PlayerPrefs::HasKey("progress"));
    Services::InstallTest(root_);
    EXPECT_EQ(PlayerPrefs::GetString("progress"), "room 3");
    std::filesystem::remove_all(other);
}

// Sets an environment variable for the length of a scope, then restores the old value or removes
// the variable if it was not set before.
class EnvironmentOverride {
  public:
    EnvironmentOverride(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentOverride() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Kept as a bare pointer, so the name must outlive the object; the callers pass literals.
    const char* name_;
    // Empty means the variable was unset, which differs from being set to an empty string.
    std::optional<std::string> old_;
};

TEST_F(PlatformServices, DesktopServicesHaveNoTestDoubles) {
    // Both overrides must be in place before InstallDesktop, so that the desktop paths resolve
    // inside root_ and not in the user's own folders.
    const EnvironmentOverride cache("XDG_CACHE_HOME", (root_ / "xdg-cache").string());
    const EnvironmentOverride data("XDG_DATA_HOME", (root_ / "xdg-data").string());
    Services::InstallDesktop(root_ / "packaged");
    EXPECT_EQ(Services::testApplication(), nullptr);
    EXPECT_EQ(Services::testPermission(), nullptr);
    EXPECT_EQ(Services::testWeb(), nullptr);
    EXPECT_EQ(Services::testClock(), nullptr);
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(std::filesystem::path(Application::streamingAssetsPath()), root_ / "packaged");
    EXPECT_EQ(Services::prefs().path(), root_ / "xdg-data" / "lumora" / Services::kPrefsFileName);
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission(Permission::Camera));

    PlayerPrefs::SetInt("desktop", 5);
    // Reset keeps the kind of services: they are still the desktop ones, and the unsaved value has
    // been carried over.
    Services::Reset();
    EXPECT_EQ(Services::testApplication(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("desktop"), 5);
}

}  // namespace
}  // namespace engine
