/*
 * Works out the user's language and the game's folders from environment variables, and starts an
 * external program to show web pages. The constructor does all the environment reading: it
 * resolves the language, then the cache folder, then the data folder, and finally creates both on
 * disk, so later changes to the environment go unnoticed. The two folder lookups share one
 * optional for the private temporary folder, filled in by the first that needs it. OpenURL checks
 * the address and then goes through StartDetached, which forks twice and reports a failed start
 * through a pipe.
 */
#include "engine/platform/DesktopApplication.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/Debug.h"

namespace engine {
namespace {

std::string Lowercase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

struct LanguageCode {
    const char* code;
    SystemLanguage language;
};

// ISO 639 codes, with the older codes glibc still accepts (iw, in) and the languages that share one value.
constexpr LanguageCode kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

// The first part that is recognised decides: "Hant_CN" is traditional although CN alone means
// simplified. Unrecognised parts are passed over, and when none is left the plain Chinese value
// stands.
SystemLanguage ChineseVariant(std::string_view qualifiers) {
    // Qualifiers are the '_'/'-' separated script and territory parts after "zh".
    while (!qualifiers.empty()) {
        const auto end = qualifiers.find_first_of("_-");
        const std::string part = Lowercase(qualifiers.substr(0, end));
        if (part == "hans" || part == "cn" || part == "sg") {
            return SystemLanguage::ChineseSimplified;
        }
        if (part == "hant" || part == "tw" || part == "hk" || part == "mo") {
            return SystemLanguage::ChineseTraditional;
        }
        // npos + 1 wraps to 0, so without this test the last part would be read again for ever.
        qualifiers = end == std::string_view::npos ? std::string_view{} : qualifiers.substr(end + 1);
    }
    return SystemLanguage::Chinese;
}

// A folder of the shared temporary directory that only this user can open: "lumora-<uid>", made
// with mode 0700, or closed to others when it is this user's own folder. One that is not a plain
// folder of this user (a link, another user's folder) is never used: a fresh private folder is made
// for this run instead. Empty when there is nowhere to make one.
std::string PrivateTemporaryFolder(const EnvironmentLookup& environment) {
    const char* tmp = environment("TMPDIR");
    const std::filesystem::path base = tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
    const uid_t user = ::geteuid();
    const std::filesystem::path folder = base / ("lumora-" + std::to_string(user));
    if (::mkdir(folder.c_str(), 0700) == 0) {
        return folder.string();
    }
    if (errno == EEXIST) {
        struct stat info {};
        // lstat looks at the entry itself, where stat would follow a link and describe the folder
        // behind it.
        if (::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == user) {
            // Group and other bits must be clear: 0755 & 077 leaves 055, so such a folder is first
            // narrowed to 0700 and used only if chmod succeeds.
            if ((info.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0) {
                return folder.string();
            }
        }
        Debug::LogWarning("Application: " + folder.string() +
                          " is not a private folder of this user; preferences and the cache go to a "
                          "fresh private folder and last for this run only");
    }
    // Reached when mkdir failed for another reason or the existing folder was turned down. mkdtemp
    // overwrites the six X in place, so it needs a writable string.
    std::string pattern = (base / ("lumora-" + std::to_string(user) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) {
        return pattern;
    }
    Debug::LogError("Application: there is nowhere to store preferences and the cache (" +
                    std::string(std::strerror(errno)) + " in " + base.string() +
                    "); set HOME or XDG_DATA_HOME");
    return {};
}

// `fallback` is the private temporary folder, made once for both folders when either needs it.
std::string FolderFromEnvironment(const EnvironmentLookup& environment, const char* variable,
                                  const char* homeRelative, std::optional<std::string>& fallback) {
    const char* base = environment(variable);
    // Relative values are ignored. With XDG_CACHE_HOME unset and HOME=/home/u the cache becomes
    // /home/u/.cache/lumora.
    if (base != nullptr && base[0] == '/') {
        return std::string(base) + "/lumora";
    }
    const char* home = environment("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/" + homeRelative + "/lumora";
    }
    // An empty result is remembered too, so a failed attempt is neither repeated nor logged twice
    // when the second folder is looked up.
    if (!fallback) {
        fallback = PrivateTemporaryFolder(environment);
    }
    return *fallback;
}

void CreateFolder(const std::string& folder) {
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    // The error_code overload reports failure without throwing, and a folder that already exists
    // is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Debug::LogWarning("Application: cannot create folder " + folder + ": " + error.message());
    }
}

// Runs `argv` in a grandchild that init adopts, so it is never waited for. A close-on-exec pipe tells
// whether the program could be started.
bool StartDetached(const std::vector<std::string>& argv, std::string& error) {
    // execvp wants a null-terminated array of char*. It is built before the fork and points into
    // argv, which must stay unchanged until the call is over.
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        error = std::strerror(errno);
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    // The middle process exits right after the second fork, which leaves the grandchild an orphan
    // and lets the parent's waitpid return quickly.
    if (child == 0) {
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            ::execvp(arguments[0], arguments.data());
            // Reached only if execvp failed; on success the program replaces this code and the
            // pipe closes unwritten. _exit skips the exit handlers and stream buffers copied from
            // the parent.
            const int reason = errno;
            [[maybe_unused]] const ssize_t ignored = ::write(report[1], &reason, sizeof reason);
            ::_exit(127);
        }
        if (grandchild < 0) {
            const int reason = errno;
            [[maybe_unused]] const ssize_t ignored = ::write(report[1], &reason, sizeof reason);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    // The parent's write end is closed by now; if it stayed open, the read below would wait for
    // ever after a successful start.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int reason = 0;
    ssize_t count = 0;
    do {
        count = ::read(report[0], &reason, sizeof reason);
    } while (count < 0 && errno == EINTR);
    ::close(report[0]);
    // A full int is the errno of a failed second fork or execvp. End of file, a count of 0, means
    // the program was started, not that it went on to succeed.
    if (count == static_cast<ssize_t>(sizeof reason)) {
        error = std::strerror(reason);
        return false;
    }
    return true;
}

}  // namespace

EnvironmentLookup ProcessEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // "zh_TW.UTF-8" is cut to "zh_TW", then split into the code "zh" and the qualifier "TW", which
    // gives ChineseTraditional; a bare "zh" stays Chinese. "C" matches no entry and gives Unknown.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const auto separator = locale.find_first_of("_-");
    const std::string code = Lowercase(locale.substr(0, separator));
    for (const LanguageCode& entry : kLanguageCodes) {
        if (code != entry.code) {
            continue;
        }
        if (entry.language == SystemLanguage::Chinese && separator != std::string_view::npos) {
            return ChineseVariant(locale.substr(separator + 1));
        }
        return entry.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage SystemLanguageFromEnvironment(const EnvironmentLookup& environment) {
    if (const char* list = environment("LANGUAGE"); list != nullptr) {
        std::string_view entries = list;
        // With "xx:de_AT:en" the unknown xx is skipped and the result is German. A list without a
        // known language falls through to the variables below.
        while (!entries.empty()) {
            const auto end = entries.find(':');
            const SystemLanguage language = SystemLanguageFromLocale(entries.substr(0, end));
            if (language != SystemLanguage::Unknown) {
                return language;
            }
            entries = end == std::string_view::npos ? std::string_view{} : entries.substr(end + 1);
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(variable);
        // The first non-empty variable settles it even when its language is unknown: LC_ALL=C
        // hides LANG=de_DE and gives Unknown.
        if (value != nullptr && value[0] != '\0') {
            return SystemLanguageFromLocale(value);
        }
    }
    return SystemLanguage::Unknown;
}

DesktopApplication::DesktopApplication(std::filesystem::path packagedFolder,
                                       const EnvironmentLookup& environment)
    : language_(SystemLanguageFromEnvironment(environment)),
      packaged_(packagedFolder.string()),
      cache_(FolderFromEnvironment(environment, "XDG_CACHE_HOME", ".cache", privateFolder_)),
      data_(FolderFromEnvironment(environment, "XDG_DATA_HOME", ".local/share", privateFolder_)) {
    CreateFolder(cache_);
    CreateFolder(data_);
}

void DesktopApplication::OpenURL(std::string_view url) {
    if (!AcceptForOpening(url)) {
        return;
    }
    std::string error;
    // The address is an argument of its own and no shell runs, so characters such as & reach the
    // program unchanged.
    if (!StartDetached({opener_, std::string(url)}, error)) {
        Debug::LogWarning("Application.OpenURL: cannot run " + opener_ + ": " + error);
    }
}

}  // namespace engine
