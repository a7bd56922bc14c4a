#pragma once
// The application service tests run against: every answer can be set, folders live under a root
// folder of the test's choosing, and nothing leaves the process (OpenURL and Quit are only recorded).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Application.h"

namespace engine {

class TestApplication : public ApplicationService {
  public:
    // Uses root/packaged, root/cache and root/data, creating them when missing.
    explicit TestApplication(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    RuntimePlatform platform() const override { return platform_; }
    SystemLanguage systemLanguage() const override { return language_; }
    std::string streamingAssetsPath() const override { return packaged_; }
    std::string temporaryCachePath() const override { return cache_; }
    std::string persistentDataPath() const override { return data_; }
    void Quit() override;
    bool isQuitRequested() const override { return quitRequested_; }
    // Records the address and, like the desktop, refuses (with a warning) what is not a web address.
    void OpenURL(std::string_view url) override;

    void setPlatform(RuntimePlatform platform) { platform_ = platform; }
    void setSystemLanguage(SystemLanguage language) { language_ = language; }
    void setStreamingAssetsPath(std::string path) { packaged_ = std::move(path); }
    void setTemporaryCachePath(std::string path) { cache_ = std::move(path); }
    void setPersistentDataPath(std::string path) { data_ = std::move(path); }
    void setQuitRequested(bool requested) { quitRequested_ = requested; }

    // Every address passed to OpenURL, in order, and the ones that would have reached the browser.
    const std::vector<std::string>& requestedUrls() const { return requestedUrls_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    int quitCount() const { return quitCount_; }

  private:
    std::filesystem::path root_;
    RuntimePlatform platform_ = RuntimePlatform::LinuxPlayer;
    SystemLanguage language_ = SystemLanguage::English;
    std::string packaged_;
    std::string cache_;
    std::string data_;
    bool quitRequested_ = false;
    int quitCount_ = 0;
    std::vector<std::string> requestedUrls_;
    std::vector<std::string> openedUrls_;
};

}  // namespace engine
