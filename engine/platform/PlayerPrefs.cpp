/*
 * Keeps typed key-value pairs in a sorted map and moves them to and from a small text file. The
 * constructor runs Load, the getters and setters then touch memory only, and Save writes the whole
 * map back. Two flags steer Save: dirty_ says the map may differ from the file, and unreadable_
 * blocks saving for good after a failed read. The static PlayerPrefs calls forward to the store
 * that Services has installed at that moment.
 */
#include "engine/platform/PlayerPrefs.h"

#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/platform/FileIo.h"
#include "engine/platform/Services.h"

namespace engine {
namespace {

// The file is UTF-8 text, one record per line, every line ending in '\n':
//   LumoraPrefs 1
//   <type> TAB <key> TAB <value>      type: s string, i int, f float
//   end
// Keys and values escape '\\', TAB, LF and CR as \\ \t \n \r, so a record holds exactly two TABs.
// Anything else, including a missing "end" line (a cut-off file), makes the file damaged.
constexpr std::string_view kHeader = "LumoraPrefs 1";
constexpr std::string_view kFooter = "end";

// Escaping TAB and LF lets Load split on them without looking at escapes. A TAB inside a key
// becomes a backslash and the letter t.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

// Undoes AppendEscaped. A backslash at the very end, or before a character AppendEscaped never
// puts there, gives nullopt, which Load reports as damage.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// The whole text has to be the number: "12x", " 5" and "" give nullopt, and so does a value out of
// range, such as 3000000000 for a 32-bit int. from_chars expects '.' as the decimal point whatever
// the locale.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// to_chars writes the shortest text that reads back to the same value, so finite floats survive a
// save and load exactly. 64 characters are more than an int or a float needs, hence no error
// check.
template <class Number>
std::string FormatNumber(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

PlayerPrefsStore::PlayerPrefsStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void PlayerPrefsStore::Load() {
    if (file_.empty()) {
        return;
    }
    const fileio::ReadResult read = fileio::ReadWholeFile(file_);
    if (read.status == fileio::ReadStatus::Missing) {
        return;
    }
    if (read.status == fileio::ReadStatus::Failed) {
        // It may hold the player's settings: nothing is saved over it in this run.
        Debug::LogWarning("PlayerPrefs: cannot read " + read.error +
                          "; the file is kept as it is and no preferences are saved in this run");
        unreadable_ = true;
        return;
    }

    std::string_view rest = read.contents;
    int lineNumber = 0;
    bool ended = false;
    // Drops the records read before the fault too, so a damaged file is never half loaded. Setting
    // dirty_ makes the next Save replace the file even if the game changes nothing.
    const auto damaged = [&](std::string_view problem) {
        Debug::LogWarning("PlayerPrefs: " + file_.string() + " is damaged (line " +
                          std::to_string(lineNumber) + ": " + std::string(problem) +
                          "); starting with no preferences");
        entries_.clear();
        dirty_ = true;
    };
    while (!rest.empty()) {
        ++lineNumber;
        const auto newline = rest.find('\n');
        // The last line needs its LF as well: a file ending in "end" without one counts as cut
        // off.
        if (newline == std::string_view::npos) {
            return damaged("the file is cut off");
        }
        const std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline + 1);
        if (ended) {
            return damaged("text after the end");
        }
        if (lineNumber == 1) {
            if (line != kHeader) {
                return damaged("not a preferences file");
            }
            continue;
        }
        if (line == kFooter) {
            ended = true;
            continue;
        }
        const auto first = line.find('\t');
        // For i TAB level TAB 5, first is 1 and second is 7, so the key is the 5 characters from
        // index 2. Without a first TAB, second is npos as well, and the test below covers both
        // cases.
        const auto second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos) {
            return damaged("not a type, key and value");
        }
        const std::string_view type = line.substr(0, first);
        const auto key = Unescape(line.substr(first + 1, second - first - 1));
        const auto text = Unescape(line.substr(second + 1));
        if (!key || !text) {
            return damaged("bad escape");
        }
        // Stays empty for an unknown type or a number that does not parse, so one check below
        // catches both.
        std::optional<Value> value;
        if (type == "s") {
            value = *text;
        } else if (type == "i") {
            value = ParseNumber<int>(*text);
        } else if (type == "f") {
            value = ParseNumber<float>(*text);
        }
        if (!value) {
            return damaged("bad type or number");
        }
        // If a key occurs twice, the later record wins.
        entries_.insert_or_assign(*key, std::move(*value));
    }
    if (!ended) {
        ++lineNumber;
        damaged("the file is cut off");
    }
}

// Returns false where nothing can be stored, and true without touching the disk when nothing
// changed. The map is sorted by key, so equal contents give equal files.
bool PlayerPrefsStore::Save() {
    if (unreadable_ || file_.empty()) {
        return false;
    }
    if (!dirty_) {
        return true;
    }
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : entries_) {
        // Indexed by the variant's alternative, so the order must follow Value: string 0, int 1,
        // float 2. Load tells the types apart by the same letters.
        constexpr const char* kTypes[] = {"s\t", "i\t", "f\t"};
        text += kTypes[value.index()];
        AppendEscaped(text, key);
        text += '\t';
        if (const auto* s = std::get_if<std::string>(&value)) {
            AppendEscaped(text, *s);
        } else if (const auto* i = std::get_if<int>(&value)) {
            text += FormatNumber(*i);
        } else {
            text += FormatNumber(std::get<float>(value));
        }
        text += '\n';
    }
    text += kFooter;
    text += '\n';

    std::string error;
    std::error_code folderError;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), folderError);
    }
    if (folderError) {
        error = file_.string() + ": cannot create its folder: " + folderError.message();
    } else if (fileio::WriteWholeFileAtomically(file_, text, &error)) {
        // Cleared only after a successful write, so the next Save tries again after a failed one.
        dirty_ = false;
        return true;
    }
    Debug::LogError("PlayerPrefs: cannot save " + error);
    return false;
}

std::string PlayerPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = entries_.find(key);
    // get_if gives null when the key holds another type, so a missing key and a wrong type both
    // end in the default. GetInt and GetFloat work the same way.
    const auto* value = found == entries_.end() ? nullptr : std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

int PlayerPrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = entries_.find(key);
    const auto* value = found == entries_.end() ? nullptr : std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

float PlayerPrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = entries_.find(key);
    const auto* value = found == entries_.end() ? nullptr : std::get_if<float>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

// Replaces the type along with the value: after SetInt on a key that held a string, GetString
// returns its default. The store turns dirty even if the value is the same as before.
void PlayerPrefsStore::Set(std::string_view key, Value value) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
    dirty_ = true;
}

void PlayerPrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
void PlayerPrefsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PlayerPrefsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

bool PlayerPrefsStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void PlayerPrefsStore::DeleteKey(std::string_view key) {
    const auto found = entries_.find(key);
    if (found != entries_.end()) {
        entries_.erase(found);
        dirty_ = true;
    }
}

void PlayerPrefsStore::DeleteAll() {
    // Must be worked out before clear() empties the map. Earlier unsaved changes keep the flag set
    // even if the map is already empty.
    dirty_ = dirty_ || !entries_.empty();
    entries_.clear();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Services::prefs().GetString(key, defaultValue);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Services::prefs().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Services::prefs().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Services::prefs().SetString(key, value);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Services::prefs().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Services::prefs().SetFloat(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Services::prefs().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Services::prefs().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Services::prefs().DeleteAll();
}
bool PlayerPrefs::Save() {
    return Services::prefs().Save();
}

}  // namespace engine
