#pragma once
// One download, in the shape game code expects from a web request: create it with Get(), send it,
// then poll isDone() (for example from a routine) and read the result.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/platform/WebRequestService.h"

namespace engine {

class WebRequest {
  public:
    static std::shared_ptr<WebRequest> Get(std::string url);

    // Hands the request to the current WebRequestService. Local files are read before this returns.
    void SendWebRequest();

    const std::string& url() const { return url_; }
    bool isDone() const { return result_ != WebRequestResult::InProgress; }
    WebRequestResult result() const { return result_; }
    const std::string& error() const { return error_; }
    const std::vector<std::uint8_t>& downloadedBytes() const { return bytes_; }
    // The bytes as UTF-8 text, without a leading byte-order mark.
    std::string downloadedText() const;

    // Seconds before the request gives up; 0 waits as long as it takes.
    int timeout = 0;

    // A routine may co_await a request, which must outlive the wait: it goes on at once when the
    // request is done (a sent file request is), otherwise in phase 5 of the first frame that finds it done.
    struct Awaiter {
        const WebRequest* request;
        bool await_ready() const noexcept { return request->isDone(); }
        void await_suspend(Routine::Handle waiting) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{this}; }

  private:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    std::string url_;
    bool sent_ = false;
    WebRequestResult result_ = WebRequestResult::InProgress;
    std::string error_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
