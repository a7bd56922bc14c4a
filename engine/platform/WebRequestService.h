#pragma once
// Where WebRequest gets its answers. The game has no network: the desktop service serves file://
// addresses from disk and refuses the rest; the test double can also make chosen addresses fail,
// answer late or never.
//
// A fetch never holds its caller: Start hands back at once, and the fetch is polled (once a frame,
// by the web request system) until it answers.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

// One fetch under way.
class WebFetch {
  public:
    virtual ~WebFetch() = default;
    // The answer once there is one, without waiting for it; nullopt while the fetch is under way.
    // Once it has answered, it gives the same answer again.
    virtual std::optional<WebResponse> Poll() = 0;
};

class WebRequestService {
  public:
    virtual ~WebRequestService() = default;
    // Starts fetching `url`. With `timeoutSeconds` (0: none), a fetch that has not answered by then
    // answers with a connection error, and whatever it finds later is dropped.
    virtual std::unique_ptr<WebFetch> Start(const std::string& url, int timeoutSeconds) = 0;
};

// Files are read on a thread of their own, so that one that never answers (a named pipe nobody
// writes to, a stalled network mount) cannot stop the frame loop; the time-out runs on the steady
// clock. The first poll of a fetch waits a few milliseconds for its thread, so that an ordinary file
// is answered in the next frame even when frames come much faster than real time.
class FileWebRequestService : public WebRequestService {
  public:
    std::unique_ptr<WebFetch> Start(const std::string& url, int timeoutSeconds) override;
};

// Deterministic for tests: an ordinary file is read when the request is sent and answers at the first
// poll; anything else on disk (a named pipe, a device) goes through the desktop reader's thread.
// Time-outs of delayed fetches run on game time.
class TestWebRequestService : public WebRequestService {
  public:
    std::unique_ptr<WebFetch> Start(const std::string& url, int timeoutSeconds) override;

    // Every later request for exactly `url` ends with `result` and `error` instead of being served.
    void ForceFailure(std::string url, WebRequestResult result, std::string error);
    // Every later request for exactly `url` answers only once `seconds` of game time have passed since
    // it was sent (a slow source); a shorter time-out ends it first, as the desktop's does.
    void Delay(std::string url, double seconds);
    // Every later request for exactly `url` never answers, time-out or not: a service that does not
    // honour its time-outs.
    void Stall(std::string url);
    void ClearFailures();

    int requestCount(std::string_view url) const;
    int totalRequestCount() const { return total_; }

  private:
    struct Failure {
        WebRequestResult result;
        std::string error;
    };

    FileWebRequestService files_;
    std::map<std::string, Failure, std::less<>> failures_;
    std::map<std::string, double, std::less<>> delays_;
    std::set<std::string, std::less<>> stalls_;
    std::map<std::string, int, std::less<>> counts_;
    int total_ = 0;
};

}  // namespace engine
