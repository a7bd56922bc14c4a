/*
 * Carries one download from sending to result. SendWebRequest starts the fetch and registers the
 * request with the web request system, whose later Poll calls move the answer into the result
 * fields. A routine's wait watches the same result_ through isDone.
 */
#include "engine/platform/WebRequest.h"

#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/log/Debug.h"
#include "engine/platform/Services.h"
#include "engine/platform/WebRequestSystem.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

void WebRequest::SendWebRequest() {
    if (sent_) {
        Debug::LogError("WebRequest: " + url_ + " was already sent");
        return;
    }
    sent_ = true;
    sentFrame_ = Runtime::Instance().frameCount();
    fetch_ = Services::web().Start(url_, timeout);
    // shared_from_this needs a shared owner, which Get provides.
    Runtime::Instance().System<WebRequestSystem>().Add(shared_from_this());
}

bool WebRequest::Poll() {
    if (isDone()) {
        return true;
    }
    std::optional<WebResponse> response = fetch_ ? fetch_->Poll() : std::nullopt;
    if (!response && fetch_) {
        return false;
    }
    // Storing InProgress as an answer would leave isDone false after the fetch is released, so it
    // becomes an error, as does a missing fetch.
    if (!response || response->result == WebRequestResult::InProgress) {
        response =
            WebResponse{WebRequestResult::DataProcessingError, {}, "the request service gave no answer"};
    }
    result_ = response->result;
    error_ = std::move(response->error);
    bytes_ = std::move(response->bytes);
    fetch_.reset();
    return true;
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
