#include "engine/platform/WebRequestService.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/platform/FileIo.h"
#include "engine/platform/Url.h"

namespace engine {

const char* ToString(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress:
            return "InProgress";
        case WebRequestResult::Success:
            return "Success";
        case WebRequestResult::ConnectionError:
            return "ConnectionError";
        case WebRequestResult::ProtocolError:
            return "ProtocolError";
        case WebRequestResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "";
}

namespace {

// A read that may never answer (a file on a stalled network mount, a named pipe nobody writes to)
// runs on a thread of its own; the caller waits for it at most `timeoutSeconds`. A read given up on
// finishes, or not, on its own and its result is dropped.
bool ReadWithin(const std::string& path, int timeoutSeconds, fileio::ReadResult& result) {
    struct Pending {
        std::mutex mutex;
        std::condition_variable answered;
        bool done = false;
        fileio::ReadResult read;
    };
    auto pending = std::make_shared<Pending>();
    try {
        std::thread([pending, path] {
            fileio::ReadResult read = fileio::ReadWholeFile(path);
            const std::lock_guard<std::mutex> lock(pending->mutex);
            pending->read = std::move(read);
            pending->done = true;
            pending->answered.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: read here, as without a time-out.
        result = fileio::ReadWholeFile(path);
        return true;
    }
    std::unique_lock<std::mutex> lock(pending->mutex);
    if (!pending->answered.wait_for(lock, std::chrono::seconds(timeoutSeconds),
                                    [&] { return pending->done; })) {
        return false;
    }
    result = std::move(pending->read);
    return true;
}

}  // namespace

WebResponse FileWebRequestService::Fetch(const std::string& url, int timeoutSeconds) {
    WebResponse response;
    response.result = WebRequestResult::ConnectionError;
    const std::optional<std::string> path = FileUrlToPath(url);
    if (!path) {
        response.error = url.rfind("file:", 0) == 0 ? "not a local file address: " + url
                                                    : "network access is not available";
        return response;
    }
    fileio::ReadResult read;
    if (timeoutSeconds <= 0) {
        read = fileio::ReadWholeFile(*path);
    } else if (!ReadWithin(*path, timeoutSeconds, read)) {
        response.error = "cannot read " + *path + ": no answer within " + std::to_string(timeoutSeconds) +
                         (timeoutSeconds == 1 ? " second" : " seconds");
        return response;
    }
    if (read.status != fileio::ReadStatus::Ok) {
        response.error = "cannot read " + read.error;
        return response;
    }
    response.result = WebRequestResult::Success;
    response.bytes.assign(read.contents.begin(), read.contents.end());
    return response;
}

WebResponse TestWebRequestService::Fetch(const std::string& url, int timeoutSeconds) {
    ++total_;
    ++counts_[url];
    const auto failure = failures_.find(url);
    if (failure != failures_.end()) {
        WebResponse response;
        response.result = failure->second.result;
        response.error = failure->second.error;
        return response;
    }
    return files_.Fetch(url, timeoutSeconds);
}

void TestWebRequestService::ForceFailure(std::string url, WebRequestResult result, std::string error) {
    failures_.insert_or_assign(std::move(url), Failure{result, std::move(error)});
}

int TestWebRequestService::requestCount(std::string_view url) const {
    const auto found = counts_.find(url);
    return found == counts_.end() ? 0 : found->second;
}

}  // namespace engine
