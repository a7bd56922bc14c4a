// Every walkthrough of content/walkthroughs/ played headless from the start of the game, one test
// per file, with the shipped language files and target collection: each expectation must hold
// and nothing may be logged as an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session/SessionRunner.h"
#include "app/session/SessionScript.h"
#include "engine/platform/Application.h"
#include "tests/content/ContentRig.h"

namespace lumora_tests {
namespace {

namespace fs = std::filesystem;
using lumora::session::SessionRunner;
using lumora::session::SessionScript;

const fs::path kPackaged = LUMORA_PACKAGED_DIR;

// A missing folder sets the error code and gives an empty list instead of an exception. The files
// are sorted because a directory is listed in no fixed order, which would change the order of the
// tests between machines.
std::vector<std::string> WalkthroughFiles() {
    std::vector<std::string> files;
    const fs::path folder = kPackaged.parent_path() / "walkthroughs";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class WalkthroughsTest : public ContentTest, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        UseShippedFiles();
    }
};

TEST_P(WalkthroughsTest, PlaysFromBootToItsEnd) {
    auto parsed = SessionScript::Load(GetParam());
    // Loading gives either a script or an error. The message is built only when the assertion
    // fails, so the error is read only when there is no script.
    ASSERT_TRUE(parsed.script) << parsed.error->ToString();
    StartGame();
    SessionRunner runner(std::move(*parsed.script));
    EXPECT_EQ(runner.Run(), SessionRunner::Outcome::Passed) << runner.failure();
    // A walkthrough can meet all its expectations and still have logged an error on the way, so
    // the log is checked apart from the outcome.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

// Test names may hold only letters, digits and underscores, so "a-b c.txt" becomes "a_b_c". Names
// must also be unique, so two files may not differ in punctuation alone.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Walkthroughs, WalkthroughsTest, ::testing::ValuesIn(WalkthroughFiles()), TestName);
// Without this, googletest reports a failure when no walkthrough is found and the suite has no
// tests.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WalkthroughsTest);

}  // namespace
}  // namespace lumora_tests
