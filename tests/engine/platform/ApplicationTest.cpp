/*
 * Exercises the application services: enum names, language detection, the web address filter, the
 * test double and the desktop implementation. Environment variables come from a fake lookup passed
 * to the code under test, so results don't depend on the machine's own settings. Tests that touch
 * the disk work inside a TempFolder, and LogCapture counts the warnings that refused or failed
 * requests must leave. The desktop tests use real folders, file modes and a real child process,
 * because ownership and argument passing can't be seen through a double.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/platform/DesktopApplication.h"
#include "engine/platform/Files.h"
#include "engine/platform/TestApplication.h"
#include "engine/platform/Url.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;

// Owns a fresh directory and deletes it with all its contents on destruction. Declare it before
// the objects that use it, so that it is destroyed after them.
class TempFolder {
  public:
    TempFolder() {
        // mkdtemp replaces the trailing X characters in place, so it needs a writable string that
        // outlives the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-app-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Imitates getenv: null for an unset variable, while one set to an empty text returns that text, a
// difference the language and folder rules are tested on. The lambda holds its own copy of the
// map, so returned pointers stay valid as long as that function object lives, even when the caller
// passed a temporary map.
EnvironmentLookup FakeEnvironment(const std::map<std::string, std::string>& variables) {
    return [variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

TEST(ApplicationEnums, NamesRoundTripAndKeepTheirOrder) {
    // Walks each ordinal from 0 up to Unknown, which must therefore stay last. Parsing a name has
    // to give back the same value, so two languages can't share a name.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        EXPECT_EQ(TryParse<SystemLanguage>(ToString(language)), language) << i;
    }
    for (int i = 0; i <= static_cast<int>(RuntimePlatform::OSXPlayer); ++i) {
        const auto platform = static_cast<RuntimePlatform>(i);
        EXPECT_EQ(TryParse<RuntimePlatform>(ToString(platform)), platform) << i;
    }
    // Pins the numeric values, which a round trip alone would not notice changing: a language
    // inserted before Hungarian would push it from 18 to 19.
    const std::pair<SystemLanguage, int> ordinals[] = {
        {SystemLanguage::Chinese, 6},     {SystemLanguage::English, 10},
        {SystemLanguage::Hungarian, 18},  {SystemLanguage::Icelandic, 19},
        {SystemLanguage::Vietnamese, 39}, {SystemLanguage::ChineseSimplified, 40},
        {SystemLanguage::Unknown, 42},
    };
    for (const auto& [language, ordinal] : ordinals) {
        EXPECT_EQ(static_cast<int>(language), ordinal) << ToString(language);
    }
    EXPECT_STREQ(ToString(RuntimePlatform::IPhonePlayer), "IPhonePlayer");
    EXPECT_STREQ(ToString(SystemLanguage::SerboCroatian), "SerboCroatian");
    // One past Unknown (42): a value outside the enum yields an empty text.
    EXPECT_STREQ(ToString(static_cast<SystemLanguage>(43)), "");
    // Parsing is exact: case matters, trailing spaces are not trimmed, and a name from the other
    // enum is not accepted.
    for (const char* text : {"german", "German ", "", "LinuxPlayer"}) {
        EXPECT_FALSE(TryParse<SystemLanguage>(text)) << text;
    }
    // The beginning of a name is not enough; only "LinuxPlayer" in full would match.
    EXPECT_FALSE(TryParse<RuntimePlatform>("Linux"));
}

TEST(ApplicationLanguage, FromLocaleName) {
    // Case, the separator ("_" or "-"), the codeset after "." and the modifier after "@" make no
    // difference. For Chinese the second part decides: CN and Hans are simplified, TW and HK
    // traditional, and a bare "zh" stays plain Chinese. "C", "POSIX" and unlisted codes name no
    // language.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"de_DE.UTF-8", SystemLanguage::German},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"ja", SystemLanguage::Japanese},
        {"ko_KR.eucKR", SystemLanguage::Korean},
        {"pt-BR", SystemLanguage::Portuguese},
        {"EN_us", SystemLanguage::English},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"is_IS", SystemLanguage::Icelandic},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(SystemLanguageFromLocale(locale), expected) << locale;
    }
}

TEST(ApplicationLanguage, FromEnvironmentByPrecedence) {
    // LC_ALL beats LC_MESSAGES, which beats LANG. An empty LC_ALL counts as unset and falls
    // through to LANG, but "C" is a real choice and ends the search with Unknown. LANGUAGE goes
    // ahead of LANG as a list whose unknown entries are skipped: "xx:sv:de" gives Swedish, and
    // "xx" alone falls back to LANG.
    const std::pair<std::map<std::string, std::string>, SystemLanguage> cases[] = {
        {{}, SystemLanguage::Unknown},
        {{{"LANG", "fr_FR.UTF-8"}}, SystemLanguage::French},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "it_IT"}}, SystemLanguage::Italian},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "it_IT"}, {"LC_ALL", "es_ES"}}, SystemLanguage::Spanish},
        {{{"LANG", "fr_FR"}, {"LC_ALL", ""}}, SystemLanguage::French},
        {{{"LANG", "fr_FR"}, {"LC_ALL", "C"}}, SystemLanguage::Unknown},
        {{{"LANG", "fr_FR"}, {"LANGUAGE", "xx:sv:de"}}, SystemLanguage::Swedish},
        {{{"LANG", "fr_FR"}, {"LANGUAGE", "xx"}}, SystemLanguage::French},
    };
    for (const auto& [variables, expected] : cases) {
        // Spells the variables out, so that a failure shows which combination was tried.
        std::string described;
        for (const auto& [name, value] : variables) {
            described += name + "=" + value + " ";
        }
        EXPECT_EQ(SystemLanguageFromEnvironment(FakeEnvironment(variables)), expected) << described;
    }
}

TEST(ApplicationOpenUrl, OnlyWebAddressesWithAHost) {
    // The scheme may be in either case, but "//" and a non-empty host must follow. A port, path or
    // query alone is no host, as ":80", "/path" and "?q" show, while a user name before the host
    // is allowed. Spaces and line breaks are refused wherever they stand, so nothing can trail
    // behind an otherwise valid address.
    const std::pair<const char*, bool> cases[] = {
        {"http://example.com", true},
        {"https://example.com/a?b=c#d", true},
        {"HTTPS://Example.com", true},
        {"http://user@host:8080/x", true},
        {"http://[::1]/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://x", false},
        {"http:", false},
        {"http://", false},
        {"http:///path", false},
        {"http://:80/", false},
        {"https://?q", false},
        {"http:example.com", false},
        {"http://exa mple.com", false},
        {"http://example.com/\n--help", false},
        {" http://example.com", false},
        {"", false},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(IsWebAddress(url), expected) << url;
    }
}

TEST(ApplicationOpenUrl, TestApplicationRecordsRequestsAndOpensOnlyWebAddresses) {
    TempFolder folder;
    TestApplication application(folder.path());
    LogCapture log;
    // Six requests of which two are web addresses: the request list keeps all six, the opened list
    // the two in order, and each of the other four logs one warning.
    for (const char* url : {"https://lumora.example/help", "file:///etc/passwd", "javascript:alert(1)",
                            "ftp://x", "http:", "http://lumora.example"}) {
        application.OpenURL(url);
    }
    EXPECT_EQ(application.requestedUrls().size(), 6u);
    EXPECT_EQ(application.openedUrls(),
              (std::vector<std::string>{"https://lumora.example/help", "http://lumora.example"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_EQ(application.quitCount(), 0);
    // Quitting the double only records the request, so the test carries on and the second call
    // raises the count to 2.
    application.Quit();
    application.Quit();
    EXPECT_TRUE(application.isQuitRequested());
    EXPECT_EQ(application.quitCount(), 2);
}

TEST(ApplicationTestDouble, DefaultsLiveUnderTheRoot) {
    TempFolder folder;
    // The "root" folder doesn't exist yet, so the directories found below must have been made by
    // the application.
    const TestApplication application(folder.path() / "root");
    EXPECT_EQ(application.platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(application.systemLanguage(), SystemLanguage::English);
    EXPECT_FALSE(application.isQuitRequested());
    for (const auto& [path, name] : {std::pair{application.streamingAssetsPath(), "packaged"},
                                     std::pair{application.temporaryCachePath(), "cache"},
                                     std::pair{application.persistentDataPath(), "data"}}) {
        EXPECT_EQ(std::filesystem::path(path), folder.path() / "root" / name);
        EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
    }
}

TEST(ApplicationDesktop, FoldersFollowTheXdgRules) {
    TempFolder folder;
    const std::string home = (folder.path() / "home").string();
    const std::string xdg = (folder.path() / "xdg").string();
    struct Case {
        std::map<std::string, std::string> variables;
        std::string cache;
        std::string data;
    };
    // HOME alone gives the standard subfolders, and absolute XDG values replace them one by one. A
    // relative or empty XDG value is ignored, and the path derived from HOME is used instead.
    const Case cases[] = {
        {{{"HOME", home}}, home + "/.cache/lumora", home + "/.local/share/lumora"},
        {{{"HOME", home}, {"XDG_CACHE_HOME", xdg + "/c"}, {"XDG_DATA_HOME", xdg + "/d"}},
         xdg + "/c/lumora",
         xdg + "/d/lumora"},
        {{{"HOME", home}, {"XDG_CACHE_HOME", "relative"}, {"XDG_DATA_HOME", ""}},
         home + "/.cache/lumora",
         home + "/.local/share/lumora"},
    };
    for (const Case& c : cases) {
        const DesktopApplication application(folder.path() / "packaged", FakeEnvironment(c.variables));
        EXPECT_EQ(application.temporaryCachePath(), c.cache);
        EXPECT_EQ(application.persistentDataPath(), c.data);
        EXPECT_TRUE(std::filesystem::is_directory(c.cache));
        EXPECT_TRUE(std::filesystem::is_directory(c.data));
        EXPECT_EQ(application.streamingAssetsPath(), (folder.path() / "packaged").string());
        EXPECT_EQ(application.platform(), RuntimePlatform::LinuxPlayer);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "relative"));
    const DesktopApplication german(folder.path(),
                                    FakeEnvironment({{"HOME", home}, {"LANG", "de_AT.UTF-8"}}));
    EXPECT_EQ(german.systemLanguage(), SystemLanguage::German);
}

// Without HOME or XDG folders, preferences and the cache go to a folder of the temporary directory
// that only this user can open; one that another user could reach or made is never used.
TEST(ApplicationDesktop, WithoutAHomeTheFoldersArePrivateToTheUser) {
    TempFolder folder;
    const std::string tmp = (folder.path() / "tmp").string();
    std::filesystem::create_directories(tmp);
    // The user id in the name keeps users who share a temporary directory apart.
    const std::filesystem::path own = std::filesystem::path(tmp) / ("lumora-" + std::to_string(::geteuid()));
    const auto environment = FakeEnvironment({{"TMPDIR", tmp}});
    // Uses lstat, since stat would follow a link and report on its target. The mode must be
    // exactly 0700, so any access for group or others fails the check.
    const auto privateTo = [](const std::filesystem::path& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
               (info.st_mode & 0777) == 0700;
    };

    {
        testing::LogCapture log;
        const DesktopApplication application(folder.path(), environment);
        EXPECT_EQ(application.persistentDataPath(), own.string());
        EXPECT_EQ(application.temporaryCachePath(), own.string());
        EXPECT_TRUE(privateTo(own));
        // Falling back to the temporary directory is normal on a first run and must not log
        // anything.
        EXPECT_TRUE(log.lines().empty());
    }
    // Our own folder, left open to others by an earlier run, is closed again.
    std::filesystem::permissions(own, std::filesystem::perms::all);
    {
        const DesktopApplication application(folder.path(), environment);
        EXPECT_EQ(application.persistentDataPath(), own.string());
        EXPECT_TRUE(privateTo(own));
    }
    // A link put in its place, or a folder of another user, is refused for a fresh private folder.
    std::filesystem::remove_all(own);
    std::filesystem::create_directories(folder.path() / "trap");
    // The link has the name the application would pick and leads to a folder that stat would
    // report as this user's own directory.
    std::filesystem::create_directory_symlink(folder.path() / "trap", own);
    {
        testing::LogCapture log;
        const DesktopApplication application(folder.path(), environment);
        const std::filesystem::path used = application.persistentDataPath();
        EXPECT_NE(used, own);
        EXPECT_EQ(used.parent_path(), std::filesystem::path(tmp));
        EXPECT_TRUE(privateTo(used));
        EXPECT_EQ(application.temporaryCachePath(), used.string());
        // Nothing may have been written through the link.
        EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "trap"));
        const auto warnings = log.Texts(LogLevel::Warning);
        // One warning, although both the data and the cache path were asked for; it must name the
        // refused folder.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(own.string()), std::string::npos) << warnings[0];
    }
    // Giving a folder to another user normally needs root, so this part is skipped for ordinary
    // users.
    if (::geteuid() == 0) {
        // At this point the name is still the link; remove deletes the link itself and leaves its
        // target alone.
        std::filesystem::remove(own);
        std::filesystem::create_directory(own);
        ASSERT_EQ(::chown(own.c_str(), 4242, 4242), 0);
        const DesktopApplication application(folder.path(), environment);
        EXPECT_NE(std::filesystem::path(application.persistentDataPath()), own);
        EXPECT_TRUE(privateTo(application.persistentDataPath()));
    }
}

// The opener is a script that records its arguments; it runs detached, so the test waits for its file.
TEST(ApplicationDesktop, OpenUrlPassesTheAddressAsOneArgumentWithoutAShell) {
    TempFolder folder;
    const std::filesystem::path record = folder.path() / "record";
    const std::filesystem::path opener = folder.path() / "opener";
    {
        // The inner scope closes the script before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(opener);
        // Prints the argument count, then each argument on its own line. The output goes to a
        // ".part" file that is renamed at the end, so once the record exists it is complete.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string() << ".part'\nmv '"
               << record.string() << ".part' '" << record.string() << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    DesktopApplication application(folder.path(), FakeEnvironment({{"HOME", folder.path().string()}}));
    application.setUrlOpener(opener.string());
    LogCapture log;

    application.OpenURL("file:///etc/passwd");
    application.OpenURL("javascript:alert(1)");
    // Packed with characters a shell would act on: ";", "${IFS}", "$(id)", "|", backquotes and
    // both kinds of quote. A shell in between would split or change the text, and the comparison
    // below would fail.
    const std::string url = "https://lumora.example/?q=a;exit${IFS}3&r=$(id)|`id`\"'";
    application.OpenURL(url);

    // Polls every 10 ms, at most 3000 times, so it gives up after about 30 seconds and the
    // comparison then fails on an empty text.
    for (int i = 0; i < 3000 && !std::filesystem::exists(record); ++i) {
        ::usleep(10000);
    }
    std::ifstream recorded(record);
    std::stringstream contents;
    contents << recorded.rdbuf();
    EXPECT_EQ(contents.str(), "1\n" + url + "\n");
    // One warning for each of the two refused addresses and none for the one that was opened.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(ApplicationDesktop, OpenUrlWarnsWhenTheOpenerCannotRun) {
    TempFolder folder;
    DesktopApplication application(folder.path(), FakeEnvironment({{"HOME", folder.path().string()}}));
    application.setUrlOpener((folder.path() / "no-such-opener").string());
    LogCapture log;
    application.OpenURL("https://lumora.example");
    // The log is read right after the call, so the failed start has to be reported before OpenURL
    // returns.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("no-such-opener"), std::string::npos);
}

}  // namespace
}  // namespace engine
