/*
 * Checks web requests from sending to answer, through the frame loop, the desktop file service and
 * the test service. A request is created, sent, and then answered by a later Tick, so the tests
 * alternate between sending and stepping frames. The test service can force failures, delay an
 * answer or stall, which covers time-outs without waiting in real time; the desktop service is
 * tested with real threads and a real clock. The rest covers routines that wait on requests and
 * the conversion between paths and file addresses.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/platform/TestApplication.h"
#include "engine/platform/Url.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/testing.h"

namespace engine {
namespace {

// Requests are answered in a later frame than the one that sent them, so every test runs frames.
class WebRequestFiles : public testing::RuntimeTest {
  protected:
    // The path is taken after the base set-up and kept, so TearDown deletes the same folder
    // whatever a test does to the application.
    void SetUp() override {
        RuntimeTest::SetUp();
        packaged_ = Application::streamingAssetsPath();
    }
    void TearDown() override {
        std::filesystem::remove_all(packaged_);
        RuntimeTest::TearDown();
    }

    // Sends a request and steps exactly one frame, checking on the way that it is unfinished
    // before the Tick and done after it. Not for delayed or stalled addresses, which need more
    // frames.
    std::shared_ptr<WebRequest> Sent(const std::string& url) {
        auto request = WebRequest::Get(url);
        EXPECT_FALSE(request->isDone());
        EXPECT_EQ(request->result(), WebRequestResult::InProgress);
        request->SendWebRequest();
        EXPECT_FALSE(request->isDone()) << "never answered in the frame that sent it";
        Tick();
        EXPECT_TRUE(request->isDone());
        return request;
    }

    // Steps frames, a little apart in real time, until the request is done; the number of frames.
    int FramesUntilDone(const WebRequest& request) {
        int frames = 0;
        // Real time, because the read runs on a real thread. The limit turns a hang into a failed
        // check.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!request.isDone() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Tick();
            ++frames;
        }
        return frames;
    }

    std::string packaged_;
};

TEST_F(WebRequestFiles, FileAddressesAreReadInTheNextFrame) {
    // The text starts with a three-byte UTF-8 mark. It is dropped from downloadedText but kept in
    // downloadedBytes: 3 + 19 characters = 22 bytes.
    ASSERT_TRUE(Files::WriteAllText(packaged_ + "/intro text.txt", "\xEF\xBB\xBFWelcome, detective."));
    Services::testApplication()->setPlatform(RuntimePlatform::Android);
    // Three spellings of one file: a raw space, an escaped space, and an upper-case scheme with
    // localhost as the host.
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

// The desktop service reads on a thread of its own and is polled until the thread is done.
TEST_F(WebRequestFiles, TheDesktopServiceReadsOnAThreadAndIsPolledUntilItAnswers) {
    ASSERT_TRUE(Files::WriteAllText(packaged_ + "/clue.txt", "under the clock"));
    FileWebRequestService desktop;
    const std::unique_ptr<WebFetch> fetch = desktop.Start("file://" + packaged_ + "/clue.txt", 2);
    std::optional<WebResponse> answer;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Poll gives an empty optional while the thread is still reading; the assignment keeps the
    // first real answer.
    while (!(answer = fetch->Poll()) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->result, WebRequestResult::Success);
    EXPECT_EQ(std::string(answer->bytes.begin(), answer->bytes.end()), "under the clock");
    EXPECT_EQ(fetch->Poll()->bytes, answer->bytes) << "the answer stays";
    // An address this service does not serve has its answer ready at the very first Poll.
    const auto refused = desktop.Start("https://lumora.example/x.json", 2)->Poll();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->error, "network access is not available");
}

TEST_F(WebRequestFiles, UnservedAddressesAreConnectionErrors) {
    const std::string missing = packaged_ + "/missing.json";
    struct Case {
        std::string url;
        std::string errorPart;
    };
    // In order: a missing file, a folder, a file address with a foreign host, three network
    // schemes and an address without a scheme. Each must end as a ConnectionError with no bytes.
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
    // A second failure forced on the same address replaces the first, so "corrupt" is never seen.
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
    // Requests that were made to fail count too: two for a and one for b make the total of 3.
    EXPECT_EQ(web.requestCount(a), 2);
    EXPECT_EQ(web.requestCount(b), 1);
    EXPECT_EQ(web.requestCount("file:///other"), 0);
    EXPECT_EQ(web.totalRequestCount(), 3);

    Services::Reset();
    EXPECT_EQ(Services::testWeb()->totalRequestCount(), 0);
    // b.txt was never written, so this is the ordinary missing-file error and not the forced one,
    // which would be a ProtocolError.
    EXPECT_EQ(Sent(b)->result(), WebRequestResult::ConnectionError);
}

TEST_F(WebRequestFiles, ASecondSendIsIgnored) {
    ASSERT_TRUE(Files::WriteAllText(packaged_ + "/a.txt", "a"));
    const auto request = Sent("file://" + packaged_ + "/a.txt");
    // Forced only after the first answer: if the second send went out, the result would change to
    // "late" and the count to 2.
    Services::testWeb()->ForceFailure(request->url(), WebRequestResult::ConnectionError, "late");
    request->SendWebRequest();
    Tick();
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(Services::testWeb()->requestCount(request->url()), 1);
}

// A file that never answers (a named pipe nobody writes to, a stalled network mount) is read where
// it cannot hold the frame loop: frames keep coming, and the request fails at its time-out. What the
// read finds after that is dropped.
TEST_F(WebRequestFiles, AFileThatNeverAnswersFailsAtItsTimeOutWhileFramesGoOn) {
    const std::string pipe = packaged_ + "/stalled.txt";
    // mkfifo does not create parent folders, so the folder has to exist first.
    ASSERT_TRUE(Files::CreateDirectory(packaged_));
    // Opening a pipe for reading blocks until somebody opens it for writing, which stands for a
    // read that never returns.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto request = WebRequest::Get("file://" + pipe);
    request->timeout = 1;
    request->SendWebRequest();
    const long long sentIn = Time::frameCount();
    EXPECT_GT(FramesUntilDone(*request), 1) << "the frame loop kept stepping while the read hung";
    ASSERT_TRUE(request->isDone());
    // The request must end later than the frame right after sending, where an ordinary file would
    // be answered.
    EXPECT_GT(Time::frameCount(), sentIn + 1);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "cannot read " + pipe + ": no answer within 1 second");
    EXPECT_TRUE(request->downloadedBytes().empty());

    // The writer comes too late: the abandoned read takes what it writes and ends on its own.
    const int writer = ::open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(::write(writer, "late", 4), 4);
    // Starts at 4 so that the loop is entered. FIONREAD reports the bytes still in the pipe, and 0
    // means the abandoned read has taken them; the wait ends after 3000 rounds at most.
    int unread = 4;
    for (int wait = 0; wait < 3000 && ::ioctl(writer, FIONREAD, &unread) == 0 && unread > 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(writer);
    // Gives the late bytes a few frames in which they could wrongly reach the request.
    Frames(3);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_TRUE(request->downloadedBytes().empty());
}

// A slow source honours the request's time-out; without one the request waits for it. Either way the
// frames go on meanwhile.
TEST_F(WebRequestFiles, ASlowSourceEndsAtTheTimeOutOrAnswersWhenItComes) {
    ASSERT_TRUE(Files::WriteAllText(packaged_ + "/slow.txt", "at last"));
    const std::string url = "file://" + packaged_ + "/slow.txt";
    Services::testWeb()->Delay(url, 5);
    struct Case {
        int timeout;
        double doneAfter;
        WebRequestResult result;
        std::string text;
    };
    // The answer takes 5 seconds. A time-out of 2 ends the request at 2 with an error; a time-out
    // of 0 means no limit, so it succeeds at 5.
    for (const Case& c : {Case{2, 2, WebRequestResult::ConnectionError, ""},
                          Case{0, 5, WebRequestResult::Success, "at last"}}) {
        SCOPED_TRACE(c.timeout);
        auto request = WebRequest::Get(url);
        request->timeout = c.timeout;
        request->SendWebRequest();
        // Measured in engine time, which Tick moves on, so the test need not wait 5 real seconds.
        const double sentAt = Time::time();
        while (!request->isDone() && Time::time() - sentAt < 10) {
            Tick();
        }
        EXPECT_DOUBLE_EQ(Time::time() - sentAt, c.doneAfter);
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->downloadedText(), c.text);
        // In the first case this moves on to 2 + 4 = 6 seconds, past the moment the delayed answer
        // would come.
        Advance(4);
        EXPECT_EQ(request->result(), c.result) << "a late answer is dropped";
    }
}

TEST_F(WebRequestFiles, ARequestNobodyHoldsIsForgottenWithItsFetch) {
    ASSERT_TRUE(Files::WriteAllText(packaged_ + "/a.txt", "a"));
    Services::testWeb()->Stall("file://" + packaged_ + "/a.txt");
    {
        auto request = WebRequest::Get("file://" + packaged_ + "/a.txt");
        request->timeout = 1;
        request->SendWebRequest();
        Advance(2);
        EXPECT_FALSE(request->isDone()) << "a stalled service does not honour time-outs";
    }
    ASSERT_NE(runtime().FindSystem<WebRequestSystem>(), nullptr);
    // Releasing the last handle does not remove the entry at once; the system notices at its next
    // step, hence the Tick before the count drops to 0.
    EXPECT_EQ(runtime().FindSystem<WebRequestSystem>()->pendingCount(), 1u);
    Tick();
    EXPECT_EQ(runtime().FindSystem<WebRequestSystem>()->pendingCount(), 0u);
}

class WebRequestInRoutines : public testing::RuntimeTest {};

TEST_F(WebRequestInRoutines, ARoutineGoesOnOnceTheRequestIsDone) {
    const std::string path = Application::temporaryCachePath() + "/note.txt";
    ASSERT_TRUE(Files::WriteAllText(path, "clue"));
    auto sent = WebRequest::Get("file://" + path);
    sent->SendWebRequest();
    // Created but not sent, so the routine also has to wait on a request that has not started.
    auto later = WebRequest::Get("file://" + path);
    class Host : public Behaviour {};
    std::vector<std::string> steps;
    // The requests are passed as arguments and not captured: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda. The reference to
    // steps stays valid because steps is a local of the test.
    Entity::Create("Host").AddComponent<Host>().StartRoutine([](std::shared_ptr<WebRequest> first,
                                                                std::shared_ptr<WebRequest> second,
                                                                std::vector<std::string>& out) -> Routine {
        co_await *first;
        out.push_back(first->downloadedText() + "@" + std::to_string(Time::frameCount()));
        co_await *second;
        out.push_back(second->downloadedText() + "@" + std::to_string(Time::frameCount()));
    }(sent, later, steps));
    EXPECT_TRUE(steps.empty());
    Tick();
    EXPECT_EQ(steps, std::vector<std::string>{"clue@1"});
    Frames(2);
    // Sent in frame 1 + 2 = 3 and answered in the next one, hence "clue@4".
    later->SendWebRequest();
    Tick();
    EXPECT_EQ(steps, (std::vector<std::string>{"clue@1", "clue@4"}));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(FileUrl, APathAndItsAddressReadBackAsEachOther) {
    // Space, %, # and ? are escaped, since a raw # or ? would begin a fragment or a query and a
    // raw % an escape. Slashes and non-ASCII letters stay as they are.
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
