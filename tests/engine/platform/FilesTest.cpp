/*
 * Tests the file helpers against a real temporary folder: text and byte round trips, failing
 * paths, the Android rule for packaged files, and path splitting. Failures are expected as empty
 * or false results, not as exceptions. The disk tests share a fixture that makes the folder and
 * resets the services, since the Android test changes the platform of the shared test application.
 * The path tests work on strings alone and need no fixture.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/platform/TestApplication.h"

namespace engine {
namespace {

class FilesOnDisk : public testing::Test {
  protected:
    FilesOnDisk() {
        // Reset here and again in the destructor, so that a platform set by one test doesn't reach
        // the next.
        Services::Reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-files-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
    }
    ~FilesOnDisk() override {
        std::filesystem::remove_all(folder_);
        Services::Reset();
    }
    std::string In(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

TEST_F(FilesOnDisk, TextDropsTheByteOrderMarkOnly) {
    // Only one mark at the very start is removed: a doubled mark keeps its second copy, and an
    // incomplete one of two bytes is left alone. The explicit length of 8 keeps the text behind
    // the zero byte, where a plain literal would end after "nul".
    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBFhello", "hello"},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB\xBF\xEF\xBB\xBFtwice", "\xEF\xBB\xBFtwice"},
        {"no mark \xEF\xBB\xBF inside", "no mark \xEF\xBB\xBF inside"},
        {"\xEF\xBB", "\xEF\xBB"},
        {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
        {"", ""},
    };
    for (const auto& [stored, expected] : cases) {
        ASSERT_TRUE(Files::WriteAllText(In("text.txt"), stored));
        EXPECT_EQ(Files::ReadAllText(In("text.txt")), expected);
        // The raw bytes still hold the mark, so it is dropped while reading text and not while
        // writing.
        const auto bytes = Files::ReadAllBytes(In("text.txt"));
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), stored);
    }
}

TEST_F(FilesOnDisk, MissingAndUnreadablePaths) {
    ASSERT_TRUE(Files::CreateDirectory(In("a/b/c")));
    EXPECT_TRUE(Files::DirectoryExists(In("a/b/c")));
    // Zero, 255 and both line-ending bytes must come back unchanged, which a text-mode conversion
    // could break.
    const std::vector<std::uint8_t> bytes = {0, 255, 10, 13};
    ASSERT_TRUE(Files::WriteAllBytes(In("a/b/data.bin"), bytes));
    EXPECT_EQ(Files::ReadAllBytes(In("a/b/data.bin")), bytes);
    EXPECT_TRUE(Files::Exists(In("a/b/data.bin")));

    // Three ways to fail: nothing there, a directory where a file is expected, and a path that
    // goes through a regular file. Each must give an empty result.
    for (const std::string& path : {In("missing.txt"), In("a/b/c"), In("a/b/data.bin/below")}) {
        EXPECT_FALSE(Files::Exists(path)) << path;
        EXPECT_FALSE(Files::ReadAllText(path)) << path;
        EXPECT_FALSE(Files::ReadAllBytes(path)) << path;
    }
    // Writing does not create missing parent folders; that takes a call to CreateDirectory first.
    EXPECT_FALSE(Files::WriteAllText(In("no/folder/file.txt"), "x"));
    EXPECT_FALSE(Files::WriteAllText(In("a/b/c"), "x"));
    EXPECT_FALSE(Files::CreateDirectory(In("a/b/data.bin/sub")));
}

TEST_F(FilesOnDisk, AndroidKeepsPackagedFilesOutOfReach) {
    TestApplication& application = *Services::testApplication();
    const std::string packaged = application.streamingAssetsPath();
    ASSERT_TRUE(Files::CreateDirectory(packaged + "/levels"));
    ASSERT_TRUE(Files::WriteAllText(packaged + "/levels/one.json", "{}"));
    // Shares the packaged folder's name as a prefix but lies beside it, so a plain text comparison
    // of prefixes would wrongly block it.
    ASSERT_TRUE(Files::WriteAllText(packaged + "-sibling.txt", "outside"));
    ASSERT_TRUE(Files::WriteAllText(In("elsewhere.txt"), "outside"));

    // Switched only after the files are written, because under Android the packaged folder can no
    // longer be written to.
    application.setPlatform(RuntimePlatform::Android);
    // Three spellings of one file: direct, through "..", and with a doubled slash and ".". The
    // rule must see the same location in all of them.
    for (const std::string& path : {packaged + "/levels/one.json", packaged + "/levels/../levels/one.json",
                                    packaged + "//levels/./one.json"}) {
        EXPECT_FALSE(Files::Exists(path)) << path;
        EXPECT_FALSE(Files::ReadAllText(path)) << path;
        EXPECT_FALSE(Files::ReadAllBytes(path)) << path;
        EXPECT_FALSE(Files::WriteAllText(path, "changed")) << path;
    }
    EXPECT_FALSE(Files::DirectoryExists(packaged));
    EXPECT_FALSE(Files::CreateDirectory(packaged + "/new"));
    EXPECT_EQ(Files::ReadAllText(packaged + "-sibling.txt"), "outside");
    EXPECT_EQ(Files::ReadAllText(In("elsewhere.txt")), "outside");

    // Back on another platform the file is readable again and still holds "{}", so the refused
    // write changed nothing.
    application.setPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Files::ReadAllText(packaged + "/levels/one.json"), "{}");
}

TEST(FilesPaths, CombineAndSplit) {
    // A separator is added only where one is missing, an absolute second part replaces the first,
    // and an empty part adds nothing.
    const std::tuple<const char*, const char*, const char*> combined[] = {
        {"a", "b", "a/b"},
        {"a/", "b", "a/b"},
        {"a", "/b", "/b"},
        {"", "b", "b"},
        {"a", "", "a"},
        {"/", "b", "/b"},
        {"a/b", "c/d.txt", "a/b/c/d.txt"},
    };
    for (const auto& [a, b, expected] : combined) {
        EXPECT_EQ(Files::Combine(a, b), expected) << a << " + " << b;
    }
    // A trailing slash means an empty file name, with the folder before it. For a file directly
    // under the root the folder stays "/" and doesn't become empty.
    const std::tuple<const char*, const char*, const char*> split[] = {
        {"a/b/c.txt", "c.txt", "a/b"}, {"c.txt", "c.txt", ""}, {"/c.txt", "c.txt", "/"},
        {"a/b/", "", "a/b"},           {"", "", ""},
    };
    for (const auto& [path, name, folder] : split) {
        EXPECT_EQ(Files::GetFileName(path), name) << path;
        EXPECT_EQ(Files::GetDirectoryName(path), folder) << path;
    }
}

}  // namespace
}  // namespace engine
