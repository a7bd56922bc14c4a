#pragma once
// The platform services the engine is running with: the desktop ones for the game, test doubles for
// tests. References handed out stay valid until the next Install or Reset.

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Permission.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebRequestService.h"

namespace engine {

class TestApplication;

class Services {
  public:
    // The name of the preferences file in Application::persistentDataPath().
    static constexpr const char* kPrefsFileName = "prefs.txt";

    // Until something is installed, the first access installs test services under a folder of this
    // process in the system temporary folder (removed at exit).
    static ApplicationService& application();
    static PlayerPrefsStore& prefs();
    static PermissionService& permission();
    static WebRequestService& web();
    static ClockService& clock();

    // The test doubles in use; nullptr while the desktop services are installed.
    static TestApplication* testApplication();
    static TestPermission* testPermission();
    static TestWebRequestService* testWeb();
    static TestClock* testClock();

    // Saves the preferences of the services being replaced before the new ones load theirs.
    static void InstallDesktop(std::filesystem::path packagedFolder);
    static void InstallTest(std::filesystem::path root);

    // Starts the services of the current kind afresh, as quitting and restarting the game would: the
    // preferences are saved and loaded back, test doubles return to their defaults (keeping their root
    // folder and its files), and Random returns to its default seed.
    static void Reset();
};

}  // namespace engine
