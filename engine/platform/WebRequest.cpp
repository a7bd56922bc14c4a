#include "engine/platform/WebRequest.h"

#include <string_view>

#include "engine/log/Debug.h"
#include "engine/platform/Services.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

void WebRequest::SendWebRequest() {
    if (sent_) {
        Debug::LogError("WebRequest: " + url_ + " was already sent");
        return;
    }
    sent_ = true;
    WebResponse response = Services::web().Fetch(url_, timeout);
    if (response.result == WebRequestResult::InProgress) {
        response.result = WebRequestResult::DataProcessingError;
        response.error = "the request service gave no answer";
    }
    result_ = response.result;
    error_ = std::move(response.error);
    bytes_ = std::move(response.bytes);
}

void WebRequest::Awaiter::await_suspend(Routine::Handle waiting) noexcept {
    WaitUntil([done = request] { return done->isDone(); }).await_suspend(waiting);
}

std::string WebRequest::downloadedText() const {
    std::string_view text(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    return std::string(text);
}

}  // namespace engine
