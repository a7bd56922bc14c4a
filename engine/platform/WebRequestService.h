#pragma once
// Where WebRequest gets its answers. The game has no network: the desktop service serves file://
// addresses from disk and refuses the rest; the test double can also make chosen addresses fail.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

const char* ToString(WebRequestResult result);

struct WebResponse {
    WebRequestResult result = WebRequestResult::InProgress;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

class WebRequestService {
  public:
    virtual ~WebRequestService() = default;
    // Answers at once; `timeoutSeconds` (0: none) bounds how long a service that waits may take.
    virtual WebResponse Fetch(const std::string& url, int timeoutSeconds) = 0;
};

// With a time-out, a file is read on a thread of its own, so that one that never answers ends the
// request with a connection error once the time-out has passed instead of holding the caller.
class FileWebRequestService : public WebRequestService {
  public:
    WebResponse Fetch(const std::string& url, int timeoutSeconds) override;
};

class TestWebRequestService : public WebRequestService {
  public:
    WebResponse Fetch(const std::string& url, int timeoutSeconds) override;

    // Every later request for exactly `url` ends with `result` and `error` instead of being served.
    void ForceFailure(std::string url, WebRequestResult result, std::string error);
    void ClearFailures() { failures_.clear(); }

    int requestCount(std::string_view url) const;
    int totalRequestCount() const { return total_; }

  private:
    struct Failure {
        WebRequestResult result;
        std::string error;
    };

    FileWebRequestService files_;
    std::map<std::string, Failure, std::less<>> failures_;
    std::map<std::string, int, std::less<>> counts_;
    int total_ = 0;
};

}  // namespace engine
