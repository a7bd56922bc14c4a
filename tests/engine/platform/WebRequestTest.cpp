#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/platform/TestApplication.h"
#include "engine/platform/Url.h"
#include "engine/platform/WebRequest.h"
#include "engine/testing.h"

namespace engine {
namespace {

class WebRequestFiles : public ::testing::Test {
  protected:
    WebRequestFiles() {
        Services::Reset();
        packaged_ = Application::streamingAssetsPath();
    }
    ~WebRequestFiles() override {
        std::filesystem::remove_all(packaged_);
        Services::Reset();
    }

    static std::shared_ptr<WebRequest> Sent(const std::string& url) {
        auto request = WebRequest::Get(url);
        EXPECT_FALSE(request->isDone());
        EXPECT_EQ(request->result(), WebRequestResult::InProgress);
        request->SendWebRequest();
        EXPECT_TRUE(request->isDone());
        return request;
    }

    std::string packaged_;
};

TEST_F(WebRequestFiles, FileAddressesAreReadAtOnce) {
    ASSERT_TRUE(Files::WriteAllText(packaged_ + "/intro text.txt", "\xEF\xBB\xBFWelcome, detective."));
    Services::testApplication()->setPlatform(RuntimePlatform::Android);
    for (const std::string& url :
         {"file://" + packaged_ + "/intro text.txt", "file://" + packaged_ + "/intro%20text.txt",
          "FILE://localhost" + packaged_ + "/intro text.txt"}) {
        SCOPED_TRACE(url);
        const auto request = Sent(url);
        EXPECT_EQ(request->result(), WebRequestResult::Success);
        EXPECT_EQ(request->error(), "");
        EXPECT_EQ(request->downloadedText(), "Welcome, detective.");
        EXPECT_EQ(request->downloadedBytes().size(), 22u);
    }
}

TEST_F(WebRequestFiles, UnservedAddressesAreConnectionErrors) {
    const std::string missing = packaged_ + "/missing.json";
    struct Case {
        std::string url;
        std::string errorPart;
    };
    const Case cases[] = {
        {"file://" + missing, missing},
        {"file://" + packaged_, packaged_},
        {"file://server/share/x.json", "server/share/x.json"},
        {"http://lumora.example/x.json", "network access is not available"},
        {"https://lumora.example/x.json", "network access is not available"},
        {"ftp://lumora.example/x.json", "network access is not available"},
        {"levels/one.json", "network access is not available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto request = Sent(c.url);
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
        EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << request->error();
        EXPECT_TRUE(request->downloadedBytes().empty());
    }
}

TEST_F(WebRequestFiles, TestServiceForcesFailuresAndCountsRequests) {
    ASSERT_TRUE(Files::WriteAllText(packaged_ + "/a.txt", "a"));
    const std::string a = "file://" + packaged_ + "/a.txt";
    const std::string b = "file://" + packaged_ + "/b.txt";
    TestWebRequestService& web = *Services::testWeb();
    web.ForceFailure(b, WebRequestResult::ProtocolError, "HTTP/1.1 404 Not Found");
    web.ForceFailure(a, WebRequestResult::DataProcessingError, "corrupt");
    web.ForceFailure(a, WebRequestResult::ConnectionError, "cable unplugged");

    const auto failedA = Sent(a);
    EXPECT_EQ(failedA->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(failedA->error(), "cable unplugged");
    EXPECT_TRUE(failedA->downloadedBytes().empty());
    const auto failedB = Sent(b);
    EXPECT_EQ(failedB->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(failedB->error(), "HTTP/1.1 404 Not Found");

    web.ClearFailures();
    EXPECT_EQ(Sent(a)->downloadedText(), "a");
    EXPECT_EQ(web.requestCount(a), 2);
    EXPECT_EQ(web.requestCount(b), 1);
    EXPECT_EQ(web.requestCount("file:///other"), 0);
    EXPECT_EQ(web.totalRequestCount(), 3);

    Services::Reset();
    EXPECT_EQ(Services::testWeb()->totalRequestCount(), 0);
    EXPECT_EQ(Sent(b)->result(), WebRequestResult::ConnectionError);
}

TEST_F(WebRequestFiles, ASecondSendIsIgnored) {
    ASSERT_TRUE(Files::WriteAllText(packaged_ + "/a.txt", "a"));
    const auto request = Sent("file://" + packaged_ + "/a.txt");
    Services::testWeb()->ForceFailure(request->url(), WebRequestResult::ConnectionError, "late");
    request->SendWebRequest();
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(Services::testWeb()->requestCount(request->url()), 1);
}

// A file that never answers (a named pipe nobody writes to, a stalled network mount) ends a request
// that has a time-out with a connection error instead of holding the caller for good.
TEST_F(WebRequestFiles, AFileThatNeverAnswersEndsTheRequestAtItsTimeOut) {
    const std::string pipe = packaged_ + "/stalled.txt";
    ASSERT_TRUE(Files::CreateDirectory(packaged_));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto request = WebRequest::Get("file://" + pipe);
    request->timeout = 1;
    request->SendWebRequest();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "cannot read " + pipe + ": no answer within 1 second");
    EXPECT_TRUE(request->downloadedBytes().empty());
    // Lets the abandoned read finish.
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_GE(writer, 0);
    ::close(writer);
}

class WebRequestInRoutines : public testing::RuntimeTest {};

TEST_F(WebRequestInRoutines, ARoutineGoesOnOnceTheRequestIsDone) {
    const std::string path = Application::temporaryCachePath() + "/note.txt";
    ASSERT_TRUE(Files::WriteAllText(path, "clue"));
    auto sent = WebRequest::Get("file://" + path);
    sent->SendWebRequest();
    auto later = WebRequest::Get("file://" + path);
    class Host : public Behaviour {};
    std::vector<std::string> steps;
    Entity::Create("Host").AddComponent<Host>().StartRoutine([](std::shared_ptr<WebRequest> first,
                                                                std::shared_ptr<WebRequest> second,
                                                                std::vector<std::string>& out) -> Routine {
        co_await *first;
        out.push_back(first->downloadedText() + "@" + std::to_string(Time::frameCount()));
        co_await *second;
        out.push_back(second->downloadedText() + "@" + std::to_string(Time::frameCount()));
    }(sent, later, steps));
    EXPECT_EQ(steps, std::vector<std::string>{"clue@0"});
    Frames(2);
    later->SendWebRequest();
    Tick();
    EXPECT_EQ(steps, (std::vector<std::string>{"clue@0", "clue@3"}));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(FileUrl, APathAndItsAddressReadBackAsEachOther) {
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/plain.txt", "file:///tmp/plain.txt"},
        {"/tmp/with space/100%.csv", "file:///tmp/with%20space/100%25.csv"},
        {"/tmp/a#b?c", "file:///tmp/a%23b%3Fc"},
        {"/tmp/été.txt", "file:///tmp/été.txt"},
    };
    for (const auto& [path, url] : cases) {
        EXPECT_EQ(PathToFileUrl(path), url);
        EXPECT_EQ(FileUrlToPath(PathToFileUrl(path)), path);
    }
}

}  // namespace
}  // namespace engine
