#include "engine/platform/WebRequestService.h"

#include <optional>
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

WebResponse FileWebRequestService::Fetch(const std::string& url, int) {
    WebResponse response;
    response.result = WebRequestResult::ConnectionError;
    const std::optional<std::string> path = FileUrlToPath(url);
    if (!path) {
        response.error = url.rfind("file:", 0) == 0 ? "not a local file address: " + url
                                                    : "network access is not available";
        return response;
    }
    fileio::ReadResult read = fileio::ReadWholeFile(*path);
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
