/*
 * Derives three folder paths from the root at construction, then keeps quit and address requests
 * as plain state for a test to read back.
 */
#include "engine/platform/TestApplication.h"

#include <system_error>
#include <utility>

#include "engine/log/Debug.h"

namespace engine {

TestApplication::TestApplication(std::filesystem::path root)
    : root_(std::move(root)),
      packaged_((root_ / "packaged").string()),
      cache_((root_ / "cache").string()),
      data_((root_ / "data").string()) {
    // Each folder is tried separately through an error code, so one that cannot be created costs a
    // warning and construction goes on.
    for (const std::string* folder : {&packaged_, &cache_, &data_}) {
        std::error_code error;
        std::filesystem::create_directories(*folder, error);
        if (error) {
            Debug::LogWarning("TestApplication: cannot create folder " + *folder + ": " + error.message());
        }
    }
}

void TestApplication::Quit() {
    quitRequested_ = true;
    ++quitCount_;
}

void TestApplication::OpenURL(std::string_view url) {
    requestedUrls_.emplace_back(url);
    if (AcceptForOpening(url)) {
        openedUrls_.emplace_back(url);
    }
}

}  // namespace engine
