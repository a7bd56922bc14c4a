#include "game/localisation/CSVReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/StaticReset.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/Utf8Repair.h"

namespace Tarvix::Lumora::Tools::Localisation {

std::string CSVReader::file;
CSVReader::Table CSVReader::dictionary;

namespace {

const engine::StaticReset resetReader([] {
    CSVReader::file.clear();
    CSVReader::dictionary = {};
});

constexpr auto npos = std::string_view::npos;

// The scans below run over every byte of a language file, so they jump with memchr and memrchr
// rather than stepping one character at a time.

// A short look at the nearest bytes first: the quote, comma or line end sought is usually a few
// characters away, where a library call would cost more than the search.
constexpr std::size_t kNearby = 16;

static_assert(std::endian::native == std::endian::little, "the word scans read bytes low first");

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

// The top bit of each byte set exactly where `word` holds the byte `c`.
std::uint64_t BytesEqual(std::uint64_t word, char c) {
    const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// Eight bytes at a time, inline: the distances here are a line's length at most, too short to be
// worth a library call.
std::size_t FindChar(std::string_view text, char c, std::size_t from = 0) {
    std::size_t at = from;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        if (const std::uint64_t hit = BytesEqual(word, c); hit != 0) {
            // Little-endian: the lowest set bit is the first byte.
            return at + static_cast<std::size_t>(std::countr_zero(hit)) / 8;
        }
    }
    for (; at < text.size(); ++at) {
        if (text[at] == c) {
            return at;
        }
    }
    return npos;
}

std::size_t FindCharNearby(std::string_view text, char c, std::size_t from = 0) {
    const std::size_t nearEnd = std::min(text.size(), from + kNearby);
    for (std::size_t i = from; i < nearEnd; ++i) {
        if (text[i] == c) {
            return i;
        }
    }
    if (nearEnd >= text.size()) {
        return npos;
    }
    const void* found = std::memchr(text.data() + nearEnd, c, text.size() - nearEnd);
    return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : npos;
}

std::size_t FindLastChar(std::string_view text, char c, std::size_t before) {
    const std::size_t nearStart = before > kNearby ? before - kNearby : 0;
    for (std::size_t i = before; i > nearStart; --i) {
        if (text[i - 1] == c) {
            return i - 1;
        }
    }
    const void* found = ::memrchr(text.data(), c, nearStart);
    return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : npos;
}

// How many line feeds the text holds, eight bytes at a time.
std::size_t CountLineFeeds(std::string_view text) {
    std::size_t count = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        const std::uint64_t zero = BytesEqual(word, '\n');
        // One bit per byte at most: gather them into the top byte.
        count += static_cast<std::size_t>(((zero >> 7) * 0x0101010101010101ull) >> 56);
    }
    for (; at < text.size(); ++at) {
        count += text[at] == '\n' ? 1 : 0;
    }
    return count;
}

// Where `,"` first starts.
std::size_t FindOpening(std::string_view line) {
    for (std::size_t comma = FindCharNearby(line, ','); comma != npos;
         comma = FindCharNearby(line, ',', comma + 1)) {
        if (comma + 1 < line.size() && line[comma + 1] == '"') {
            return comma;
        }
    }
    return npos;
}

// Where the last `","` starts, given where the first `,"` is: every `","` holds a `,"`, so none
// starts before `opening` - 1, and one forward pass over the rest finds the last.
std::size_t FindLastSeparator(std::string_view line, std::size_t opening) {
    std::size_t last = opening >= 1 && line[opening - 1] == '"' ? opening - 1 : npos;
    for (std::size_t comma = FindChar(line, ',', opening + 1); comma != npos;
         comma = FindChar(line, ',', comma + 1)) {
        if (line[comma - 1] == '"' && comma + 1 < line.size() && line[comma + 1] == '"') {
            last = comma - 1;
        }
    }
    return last;
}

std::string UnescapeLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t slash = FindChar(text, '\\'); slash != npos; slash = FindChar(text, '\\', start)) {
        if (slash + 1 < text.size() && text[slash + 1] == 'n') {
            result.append(text, start, slash - start);
            result += '\n';
            start = slash + 2;
        } else {
            result.append(text, start, slash + 1 - start);
            start = slash + 1;
        }
    }
    result.append(text, start, npos);
    return result;
}

}  // namespace

std::string CSVReader::GetPath(Lang lang) {
    const std::string folder =
        engine::Files::Combine(engine::Application::streamingAssetsPath(), "Localization");
    return engine::Files::Combine(folder, ToString(lang)) + ".csv";
}

engine::Routine CSVReader::ReadFileAtLocation(Lang lang) {
    file.clear();
    const std::string path = GetPath(lang);
    engine::Debug::Log(std::string(DEBUG_PREFIX) + path);
    std::optional<std::string> text;
    if (engine::Files::Exists(path)) {
        text = engine::Files::ReadAllText(path);
    }
    if (text && text->find_first_not_of(" \t\r\n") == std::string::npos) {
        // It loads as it is, but nobody would see why every text is missing without this line.
        engine::Debug::LogWarning(std::string(DEBUG_PREFIX) + " " + path +
                                  " is empty: every text of this language shows as missing.");
    }
    if (text) {
        file = RepairEncoding(std::move(*text), path);
    } else {
        FallBackToDefaultLanguage(lang);
    }
    // The text is handed over as the routine's result, on the next frame.
    co_await engine::NextFrame();
}

engine::Routine CSVReader::ParseFile(std::string text) {
    dictionary = ParseText(text);
    engine::Debug::Log(std::to_string(dictionary.size()));
    engine::Debug::Log(std::string(DEBUG_PREFIX) + text + " translation is parsed");
    co_await engine::NextFrame();
}

engine::Routine CSVReader::ParseCSV(Lang lang, LocalizationManager& manager) {
    // Reading is done in the first step, so `file` holds the text as soon as the start returns.
    manager.StartRoutine(ReadFileAtLocation(lang));
    co_await manager.StartRoutine(ParseFile(file));
}

CSVReader::Entry CSVReader::SplitLine(std::string_view line) {
    Entry entry;
    const std::size_t opening = FindOpening(line);
    if (opening == npos) {
        // No `,"`, so no `","` either: neither part is there.
        return entry;
    }
    const std::size_t firstQuote = FindCharNearby(line, '"');
    const std::size_t lastSeparator = FindLastSeparator(line, opening);
    if (firstQuote != npos && lastSeparator != npos && lastSeparator > firstQuote) {
        entry.key = line.substr(firstQuote + 1, lastSeparator - firstQuote - 1);
    }
    const std::size_t lastQuote = FindLastChar(line, '"', line.size());
    if (lastQuote != npos && lastQuote >= opening + 2) {
        entry.value = UnescapeLineBreaks(line.substr(opening + 2, lastQuote - opening - 2));
    }
    return entry;
}

std::string CSVReader::RepairEncoding(std::string text, std::string_view source) {
    Utf8Repair repair = Utf8Repair::Of(text);
    if (repair.replaced == 0) {
        return text;
    }
    engine::Debug::LogWarning(std::string(DEBUG_PREFIX) + " " + std::string(source) +
                              " is not valid UTF-8 (first at line " + std::to_string(repair.firstBadLine) +
                              "); each bad sequence reads as U+FFFD.");
    return std::move(repair.text);
}

CSVReader::Table CSVReader::ParseText(std::string_view text) {
    // A damaged file may repeat a key on millions of lines: a few are listed, the rest counted.
    constexpr std::size_t kListedRepeats = 5;
    std::size_t repeats = 0;
    Table table;
    table.reserve(CountLineFeeds(text) + 1);
    std::size_t start = 0;
    for (int lineNumber = 1;; ++lineNumber) {
        const std::size_t end = FindChar(text, '\n', start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        Entry entry = SplitLine(line);
        const auto [at, inserted] = table.try_emplace(std::move(entry.key), std::move(entry.value));
        if (!inserted && repeats++ < kListedRepeats) {
            engine::Debug::LogWarning(std::string(DEBUG_PREFIX) + " Line " + std::to_string(lineNumber) +
                                      " repeats the key \"" + at->first + "\"; keeping the first entry.");
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (repeats > kListedRepeats) {
        engine::Debug::LogWarning(std::string(DEBUG_PREFIX) + " " + std::to_string(repeats - kListedRepeats) +
                                  " more lines repeat a key; keeping the first entry of each.");
    }
    return table;
}

void CSVReader::FallBackToDefaultLanguage(Lang missing) {
    engine::Debug::LogError(std::string(DEBUG_PREFIX) + " No existing file for language " +
                            ToString(missing) + ".");
    // Without an English file there is nothing left to fall back on.
    if (missing == Lang::en) {
        return;
    }
    engine::Debug::Log(std::string(DEBUG_PREFIX) + " Defaulting to language " + ToString(Lang::en) + ".");
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
        manager->ChangeLanguage(std::string(ToString(Lang::en)));
    }
}

}  // namespace Tarvix::Lumora::Tools::Localisation
