#include "game/ar/SplitPackagedFiles.h"

#include "engine/platform/Url.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/ar/ImageTracker.h"
#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/WebRequest.h"

namespace {

// A path that stays inside the folder it is appended to: relative, with no ".." step.
bool StaysInside(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::filesystem::path path{std::string(relative)};
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

void SplitPackagedFiles::Awake() {
    auto* tracker = GetComponent<engine::ar::ImageTracker>();
    if (tracker == nullptr) {
        engine::Debug::LogError("No image tracker found!", this);
        return;
    }
    if (tracker->targetSourceType != engine::ar::TargetSourceType::TargetCollectionResource) {
        engine::Debug::LogError("The image tracker doesn't use a target collection resource.", this);
        return;
    }
    engine::ar::TargetCollectionResource& resource = tracker->targetCollectionResource;
    if (resource.useCustomUrl) {
        // Already pointed at a file of its own: nothing packaged to copy.
        return;
    }
    const std::string& relative = resource.targetPath;
    if (!StaysInside(relative)) {
        engine::Debug::LogError("The target collection path \"" + relative +
                                    "\" leaves the packaged files; it is not copied into the cache.",
                                this);
        return;
    }
    const std::string source = engine::Application::streamingAssetsPath() + "/" + relative;
    const std::string destination = engine::Application::temporaryCachePath() + "/" + relative;
    // A copy already in the cache is used as it is.
    if (!engine::Files::Exists(destination) && !CopyToCache(source, destination)) {
        return;
    }
    resource.useCustomUrl = true;
    resource.targetPath = engine::PathToFileUrl(destination);
    // A tracker that read its targets before this woke reads them again from the copy.
    if (tracker->targetsLoaded() || tracker->loadError()) {
        tracker->ReloadTargets();
    }
}

bool SplitPackagedFiles::CopyToCache(std::string_view source, std::string_view destination) {
    auto request = engine::WebRequest::Get(engine::PathToFileUrl(source));
    request->timeout = kRequestTimeoutSeconds;
    request->SendWebRequest();
    // The file service answers within its time-out; this wait has a deadline of its own all the same,
    // and running out of it counts as a failed copy.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kRequestTimeoutSeconds + 1);
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    if (!request->isDone() || request->result() != engine::WebRequestResult::Success) {
        engine::Debug::LogError("Couldn't extract the target collection file " + std::string(source) +
                                " from the packaged files.");
        engine::Debug::LogError(request->isDone() ? request->error() : "the read did not finish in time");
        return false;
    }
    const std::string folder = engine::Files::GetDirectoryName(destination);
    if (!engine::Files::CreateDirectory(folder) ||
        !engine::Files::WriteAllBytes(destination, request->downloadedBytes())) {
        engine::Debug::LogError("Couldn't write the target collection file to the cache at " +
                                std::string(destination) + ".");
        return false;
    }
    return true;
}
