#pragma once
// One download, in the shape game code expects from a web request: create it with Get(), send it,
// then wait for isDone() (from a routine) and read the result.
//
// Sending never waits: the request is answered in a later frame, when the web request system finds
// its fetch has answered (in phase 3, before input and recognition). A request nobody holds any more
// is forgotten, and whatever its fetch finds later is dropped.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/platform/WebRequestService.h"

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
  public:
    static std::shared_ptr<WebRequest> Get(std::string url);

    // Hands the request to the current WebRequestService; it is done in a later frame.
    void SendWebRequest();

    const std::string& url() const { return url_; }
    bool isDone() const { return result_ != WebRequestResult::InProgress; }
    WebRequestResult result() const { return result_; }
    const std::string& error() const { return error_; }
    const std::vector<std::uint8_t>& downloadedBytes() const { return bytes_; }
    // The bytes as UTF-8 text, without a leading byte-order mark.
    std::string downloadedText() const;

    // Seconds before the request gives up and fails with a connection error; 0 waits as long as it
    // takes.
    int timeout = 0;

    // A routine may co_await a request, which must outlive the wait: it goes on at once when the
    // request is done, otherwise in phase 5 of the first frame that finds it done.
    struct Awaiter {
        const WebRequest* request;
        bool await_ready() const noexcept { return request->isDone(); }
        void await_suspend(Routine::Handle waiting) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{this}; }

  private:
    friend class WebRequestSystem;
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    // Takes the fetch's answer if it has one; true once the request is done.
    bool Poll();

    std::string url_;
    bool sent_ = false;
    long long sentFrame_ = 0;
    std::unique_ptr<WebFetch> fetch_;
    WebRequestResult result_ = WebRequestResult::InProgress;
    std::string error_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
