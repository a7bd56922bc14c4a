/*
 * Owns the one set of platform services in use and replaces it as a whole. InstallDesktop,
 * InstallTest and Reset all go through Replace, which saves the old preferences, builds a new set,
 * swaps it in and reseeds Random. The accessors go through Installed, which puts a test set in
 * place on first use if nothing is there yet. Nothing here locks, so calls from several threads
 * need their own ordering.
 */
#include "engine/platform/Services.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/StaticReset.h"
#include "engine/platform/DesktopApplication.h"
#include "engine/platform/Random.h"
#include "engine/platform/TestApplication.h"

namespace engine {
namespace {

enum class Kind { None, Desktop, Test };

struct ServiceSet {
    Kind kind = Kind::None;
    std::filesystem::path folder;  // the packaged folder, or the test root
    std::unique_ptr<ApplicationService> application;
    std::unique_ptr<PlayerPrefsStore> prefs;
    std::unique_ptr<PermissionService> permission;
    std::unique_ptr<WebRequestService> web;
    std::unique_ptr<ClockService> clock;
};

ServiceSet& Current() {
    static ServiceSet current;
    return current;
}

// The preferences come last because their path is taken from the application built just before.
ServiceSet Create(Kind kind, std::filesystem::path folder) {
    ServiceSet set;
    set.kind = kind;
    set.folder = std::move(folder);
    if (kind == Kind::Desktop) {
        set.clock = std::make_unique<DesktopClock>();
        set.application = std::make_unique<DesktopApplication>(set.folder);
        set.permission = std::make_unique<DesktopPermission>();
        set.web = std::make_unique<FileWebRequestService>();
    } else {
        set.clock = std::make_unique<TestClock>();
        set.application = std::make_unique<TestApplication>(set.folder);
        set.permission = std::make_unique<TestPermission>();
        set.web = std::make_unique<TestWebRequestService>();
    }
    // Without a data folder (the application said why) the preferences live in memory only.
    const std::string data = set.application->persistentDataPath();
    set.prefs = std::make_unique<PlayerPrefsStore>(
        data.empty() ? std::filesystem::path() : std::filesystem::path(data) / Services::kPrefsFileName);
    return set;
}

// Saves before Create runs, since the new store reads its file on construction and may read the
// very same one, as after Reset. The folder is taken by value because Reset passes one owned by
// the set about to be destroyed.
void Replace(Kind kind, std::filesystem::path folder) {
    if (Current().prefs) {
        Current().prefs->Save();
    }
    ServiceSet fresh = Create(kind, std::move(folder));
    // fresh now holds the old services and destroys them on return, which ends the references
    // handed out earlier.
    std::swap(Current(), fresh);
    Random::InitState(Random::kDefaultSeed);
}

std::filesystem::path& AutomaticRoot() {
    static std::filesystem::path root;
    return root;
}

void RemoveAutomaticRoot() {
    std::error_code error;
    std::filesystem::remove_all(AutomaticRoot(), error);
}

std::filesystem::path MakeAutomaticRoot() {
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        temporary = "/tmp";
    }
    std::string pattern = (temporary / "lumora-test-XXXXXX").string();
    // mkdtemp creates the folder and writes the chosen name over the X's in pattern. The fallback
    // name uses the process id, and its folder is not created here.
    if (::mkdtemp(pattern.data()) == nullptr) {
        pattern = (temporary / ("lumora-test-" + std::to_string(::getpid()))).string();
    }
    AutomaticRoot() = pattern;
    // Exit handlers and static destructors run in reverse order, so registering after the first
    // AutomaticRoot() call keeps the path alive for the handler.
    std::atexit(RemoveAutomaticRoot);
    return pattern;
}

ServiceSet& Installed() {
    if (Current().kind == Kind::None) {
        Replace(Kind::Test, AutomaticRoot().empty() ? MakeAutomaticRoot() : AutomaticRoot());
    }
    return Current();
}

}  // namespace

ApplicationService& Services::application() {
    return *Installed().application;
}
PlayerPrefsStore& Services::prefs() {
    return *Installed().prefs;
}
PermissionService& Services::permission() {
    return *Installed().permission;
}
WebRequestService& Services::web() {
    return *Installed().web;
}
ClockService& Services::clock() {
    return *Installed().clock;
}

TestApplication* Services::testApplication() {
    return dynamic_cast<TestApplication*>(Installed().application.get());
}
TestPermission* Services::testPermission() {
    return dynamic_cast<TestPermission*>(Installed().permission.get());
}
TestWebRequestService* Services::testWeb() {
    return dynamic_cast<TestWebRequestService*>(Installed().web.get());
}
TestClock* Services::testClock() {
    return dynamic_cast<TestClock*>(Installed().clock.get());
}

void Services::InstallDesktop(std::filesystem::path packagedFolder) {
    Replace(Kind::Desktop, std::move(packagedFolder));
}

void Services::InstallTest(std::filesystem::path root) {
    Replace(Kind::Test, std::move(root));
}

void Services::Reset() {
    // With nothing installed yet, this first sets up the automatic test services, which are then
    // replaced at once.
    const ServiceSet& current = Installed();
    Replace(current.kind, current.folder);
}

namespace {
// Every runtime reset starts the services afresh, before the other statics.
const StaticReset servicesReset(&Services::Reset, StaticReset::kServicesOrder);
}  // namespace

}  // namespace engine
