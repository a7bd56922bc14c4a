#include "engine/platform/WebRequestService.h"

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Time.h"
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

WebResponse Failed(WebRequestResult result, std::string error) {
    WebResponse response;
    response.result = result;
    response.error = std::move(error);
    return response;
}

WebResponse FromRead(fileio::ReadResult read) {
    if (read.status != fileio::ReadStatus::Ok) {
        return Failed(WebRequestResult::ConnectionError, "cannot read " + read.error);
    }
    WebResponse response;
    response.result = WebRequestResult::Success;
    response.bytes.assign(read.contents.begin(), read.contents.end());
    return response;
}

WebResponse TimedOut(const std::string& path, int timeoutSeconds) {
    return Failed(WebRequestResult::ConnectionError, "cannot read " + path + ": no answer within " +
                                                         std::to_string(timeoutSeconds) +
                                                         (timeoutSeconds == 1 ? " second" : " seconds"));
}

// The error of an address the file service does not serve; nullopt for a local file.
std::optional<WebResponse> Unserved(const std::string& url, std::optional<std::string>& path) {
    path = FileUrlToPath(url);
    if (path) {
        return std::nullopt;
    }
    return Failed(WebRequestResult::ConnectionError, url.rfind("file:", 0) == 0
                                                         ? "not a local file address: " + url
                                                         : "network access is not available");
}

// A fetch whose answer is known from the start.
class AnsweredFetch : public WebFetch {
  public:
    explicit AnsweredFetch(WebResponse response) : response_(std::move(response)) {}
    std::optional<WebResponse> Poll() override { return response_; }

  private:
    WebResponse response_;
};

// A file read on a thread of its own. The thread shares only `Shared` with the fetch, so a fetch
// given up on (timed out, or its request dropped) leaves the thread to finish, or not, on its own;
// what it reads then is dropped with the last owner.
//
// The first poll gives the thread a short grace to finish, less than a frame's time: an ordinary file
// is then answered in the frame after the one that asked for it however fast frames come (a headless
// run steps game time far faster than real time), while a read that hangs costs the loop that grace
// once and is left to its thread.
class ThreadedFileFetch : public WebFetch {
  public:
    static constexpr std::chrono::milliseconds kFirstPollGrace{10};

    struct Shared {
        std::mutex mutex;
        std::condition_variable answered;
        bool done = false;
        fileio::ReadResult read;
    };

    ThreadedFileFetch(std::string path, int timeoutSeconds)
        : path_(std::move(path)), timeoutSeconds_(timeoutSeconds), shared_(std::make_shared<Shared>()) {
        if (timeoutSeconds_ > 0) {
            deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds_);
        }
        try {
            std::thread([shared = shared_, path = path_] {
                fileio::ReadResult read = fileio::ReadWholeFile(path);
                const std::lock_guard<std::mutex> lock(shared->mutex);
                shared->read = std::move(read);
                shared->done = true;
                shared->answered.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            answer_ = Failed(WebRequestResult::ConnectionError,
                             "cannot read " + path_ + ": no thread is free to read it");
        }
    }

    std::optional<WebResponse> Poll() override {
        if (answer_) {
            return answer_;
        }
        {
            std::unique_lock<std::mutex> lock(shared_->mutex);
            if (!std::exchange(polled_, true)) {
                shared_->answered.wait_for(lock, kFirstPollGrace, [this] { return shared_->done; });
            }
            if (shared_->done) {
                answer_ = FromRead(std::move(shared_->read));
            }
        }
        if (!answer_ && deadline_ && std::chrono::steady_clock::now() >= *deadline_) {
            answer_ = TimedOut(path_, timeoutSeconds_);
        }
        if (answer_) {
            shared_.reset();
        }
        return answer_;
    }

  private:
    std::string path_;
    int timeoutSeconds_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    std::shared_ptr<Shared> shared_;
    bool polled_ = false;
    std::optional<WebResponse> answer_;
};

// Answers once `delay` seconds of game time have passed since it was made, or with the time-out
// error once its time-out has; a stalled one (no delay) never answers.
class GameTimeFetch : public WebFetch {
  public:
    GameTimeFetch(std::optional<WebResponse> response, std::optional<double> delay, std::string path,
                  int timeoutSeconds)
        : response_(std::move(response)),
          delay_(delay),
          path_(std::move(path)),
          timeoutSeconds_(timeoutSeconds),
          sent_(Time::time()) {}

    std::optional<WebResponse> Poll() override {
        if (!delay_) {
            return std::nullopt;
        }
        const double waited = Time::time() - sent_;
        if (timeoutSeconds_ > 0 && *delay_ > timeoutSeconds_ && waited >= timeoutSeconds_) {
            return TimedOut(path_, timeoutSeconds_);
        }
        if (waited >= *delay_) {
            return response_;
        }
        return std::nullopt;
    }

  private:
    std::optional<WebResponse> response_;
    std::optional<double> delay_;
    std::string path_;
    int timeoutSeconds_;
    double sent_;
};

bool IsOrdinaryOrMissing(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

}  // namespace

std::unique_ptr<WebFetch> FileWebRequestService::Start(const std::string& url, int timeoutSeconds) {
    std::optional<std::string> path;
    if (std::optional<WebResponse> refused = Unserved(url, path)) {
        return std::make_unique<AnsweredFetch>(std::move(*refused));
    }
    return std::make_unique<ThreadedFileFetch>(*path, timeoutSeconds);
}

std::unique_ptr<WebFetch> TestWebRequestService::Start(const std::string& url, int timeoutSeconds) {
    ++total_;
    ++counts_[url];
    std::optional<std::string> path;
    std::optional<WebResponse> refused = Unserved(url, path);
    const std::string shown = path.value_or(url);
    if (stalls_.contains(url)) {
        return std::make_unique<GameTimeFetch>(std::nullopt, std::nullopt, shown, timeoutSeconds);
    }
    std::optional<WebResponse> response;
    if (const auto failure = failures_.find(url); failure != failures_.end()) {
        response = Failed(failure->second.result, failure->second.error);
    } else if (refused) {
        response = std::move(refused);
    } else if (IsOrdinaryOrMissing(*path)) {
        response = FromRead(fileio::ReadWholeFile(*path));
    } else if (!delays_.contains(url)) {
        return files_.Start(url, timeoutSeconds);
    } else {
        response = Failed(WebRequestResult::ConnectionError, "cannot read " + *path + ": not a plain file");
    }
    if (const auto delay = delays_.find(url); delay != delays_.end()) {
        return std::make_unique<GameTimeFetch>(std::move(response), delay->second, shown, timeoutSeconds);
    }
    return std::make_unique<AnsweredFetch>(std::move(*response));
}

void TestWebRequestService::ForceFailure(std::string url, WebRequestResult result, std::string error) {
    failures_.insert_or_assign(std::move(url), Failure{result, std::move(error)});
}

void TestWebRequestService::Delay(std::string url, double seconds) {
    delays_.insert_or_assign(std::move(url), seconds);
}

void TestWebRequestService::Stall(std::string url) {
    stalls_.insert(std::move(url));
}

void TestWebRequestService::ClearFailures() {
    failures_.clear();
    delays_.clear();
    stalls_.clear();
}

int TestWebRequestService::requestCount(std::string_view url) const {
    const auto found = counts_.find(url);
    return found == counts_.end() ? 0 : found->second;
}

}  // namespace engine
