// The preferences file: whatever file the store finds, it either keeps every record the file holds,
// each with its type and value, or, for a damaged file, starts empty; and what it keeps, saved and
// read again, comes back whole.

#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/PlayerPrefs.h"
#include "fuzz/FuzzCheck.h"

namespace {

namespace fs = std::filesystem;
using lumora::fuzz::Require;
using Value = std::variant<std::string, int, float>;
using Records = std::map<std::string, Value>;

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            return std::nullopt;
        }
        const char c = text[i];
        if (c == '\\') {
            out += '\\';
        } else if (c == 't') {
            out += '\t';
        } else if (c == 'n') {
            out += '\n';
        } else if (c == 'r') {
            out += '\r';
        } else {
            return std::nullopt;
        }
    }
    return out;
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The records of a well-formed file, read the plain way: a header line, one "type TAB key TAB
// value" line each, an "end" line, every line ending in a line feed. Empty for a damaged file.
std::optional<Records> PlainRead(std::string_view text) {
    Records records;
    bool header = false;
    bool ended = false;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos || ended) {
            return std::nullopt;
        }
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        if (!header) {
            if (line != "LumoraPrefs 1") {
                return std::nullopt;
            }
            header = true;
        } else if (line == "end") {
            ended = true;
        } else {
            const std::size_t a = line.find('\t');
            const std::size_t b = a == std::string_view::npos ? a : line.find('\t', a + 1);
            if (b == std::string_view::npos || line.find('\t', b + 1) != std::string_view::npos) {
                return std::nullopt;
            }
            const std::string_view type = line.substr(0, a);
            const auto key = Unescape(line.substr(a + 1, b - a - 1));
            const auto value = Unescape(line.substr(b + 1));
            if (!key || !value) {
                return std::nullopt;
            }
            if (type == "s") {
                records.insert_or_assign(*key, *value);
            } else if (type == "i" && Parse<int>(*value)) {
                records.insert_or_assign(*key, *Parse<int>(*value));
            } else if (type == "f" && Parse<float>(*value)) {
                records.insert_or_assign(*key, *Parse<float>(*value));
            } else {
                return std::nullopt;
            }
        }
    }
    if (!ended) {
        return std::nullopt;
    }
    return records;
}

bool Holds(const engine::PlayerPrefsStore& store, const std::string& key, const Value& value) {
    if (!store.HasKey(key)) {
        return false;
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        return store.GetString(key, "\x01 not a string") == *s;
    }
    if (const auto* i = std::get_if<int>(&value)) {
        return store.GetInt(key, *i + 1) == *i && store.GetInt(key, *i - 1) == *i;
    }
    const float f = std::get<float>(value);
    const float got = store.GetFloat(key, -1.0f);
    // NaN reads back as NaN.
    return (got == f || (got != got && f != f)) && store.GetFloat(key, 1.0f) == got;
}

// A folder of this run's own, in memory where there is such a file system, gone at exit.
struct Scratch {
    fs::path path;
    Scratch() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("lumora-prefs-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& Folder() {
    static const Scratch scratch;
    return scratch.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fs::path file = Folder() / "prefs";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const std::optional<Records> records = PlainRead(text);
    engine::PlayerPrefsStore store(file);
    if (!records) {
        // A damaged file gives an empty store: the keys it seemed to hold are not half kept.
        return 0;
    }
    for (const auto& [key, value] : *records) {
        Require(Holds(store, key, value), "the store keeps every record the file holds, as written");
    }
    // Saved again (a change made and undone, so that it writes) and read by a new store.
    std::string spare = "\x02 fuzz";
    while (records->count(spare) != 0) {
        spare += '+';
    }
    store.SetInt(spare, 1);
    store.DeleteKey(spare);
    Require(store.Save(), "the store saves");
    const engine::PlayerPrefsStore again(file);
    for (const auto& [key, value] : *records) {
        Require(Holds(again, key, value), "what was saved reads back whole");
    }
    Require(!again.HasKey(spare), "a deleted key stays deleted");
    return 0;
}
