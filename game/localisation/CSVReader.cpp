#include "game/localisation/CSVReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The scans below run over every byte of a language file, so they look at many bytes at a time
// rather than stepping one character at a time.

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

// One line's cut, found in a single pass over its bytes sixteen at a time: where it ends and where
// its quotes, its first `,"` and its last `","` are (positions from the line's start).
struct LineCut {
    std::size_t length = 0;
    std::size_t firstQuote = npos;
    std::size_t opening = npos;        // the comma of the first `,"`
    std::size_t lastSeparator = npos;  // the first quote of the last `","`
    std::size_t lastQuote = npos;
    bool backslash = false;
};

constexpr std::size_t kBlock = 16;

// Bit i set where byte i of the block is `c`.
std::uint32_t BlockMask(const unsigned char* block, char c) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
#else
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        mask |= static_cast<std::uint32_t>(block[i] == static_cast<unsigned char>(c)) << i;
    }
    return mask;
#endif
}

std::size_t LowestBit(std::uint32_t mask) {
    return static_cast<std::size_t>(std::countr_zero(mask));
}
std::size_t HighestBit(std::uint32_t mask) {
    return 31 - static_cast<std::size_t>(std::countl_zero(mask));
}

// Cuts the line that starts at `from`: up to the next line feed when `toLineFeed`, else to the end.
template <bool toLineFeed>
LineCut CutLine(std::string_view text, std::size_t from) {
    LineCut cut;
    const std::size_t size = text.size() - from;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data()) + from;
    // What the previous block's last bytes were, for the pairs and triples that straddle two blocks.
    bool quoteBefore = false;       // its last byte is a quote
    bool commaBefore = false;       // its last byte is a comma
    bool quoteCommaBefore = false;  // its last two bytes are `",`
    unsigned char tail[kBlock];
    for (std::size_t at = 0;; at += kBlock) {
        if (at >= size) {
            cut.length = size;
            return cut;
        }
        const unsigned char* block = bytes + at;
        std::uint32_t valid = 0xFFFF;
        if (size - at < kBlock) {
            // The text's last bytes, padded with zeros that match none of the bytes sought.
            std::memset(tail, 0, kBlock);
            std::memcpy(tail, block, size - at);
            block = tail;
            valid = (1u << (size - at)) - 1;
        }
        std::size_t feedAt = npos;
        if constexpr (toLineFeed) {
            if (const std::uint32_t feeds = BlockMask(block, '\n') & valid; feeds != 0) {
                feedAt = LowestBit(feeds);
                valid = (1u << feedAt) - 1;
            }
        }
        const std::uint32_t quotes = BlockMask(block, '"') & valid;
        const std::uint32_t commas = BlockMask(block, ',') & valid;
        if (!cut.backslash && (BlockMask(block, '\\') & valid) != 0) {
            cut.backslash = true;
        }
        if (quotes != 0) {
            if (cut.firstQuote == npos) {
                cut.firstQuote = at + LowestBit(quotes);
            }
            cut.lastQuote = at + HighestBit(quotes);
        }
        if (cut.opening == npos) {
            if (commaBefore && (quotes & 1u) != 0) {
                cut.opening = at - 1;
            } else if (const std::uint32_t openings = commas & (quotes >> 1); openings != 0) {
                cut.opening = at + LowestBit(openings);
            }
        }
        // `","` by the position of its comma: a quote before it and one after it.
        if (const std::uint32_t separators =
                ((quotes << 1) | (quoteBefore ? 1u : 0u)) & commas & (quotes >> 1);
            separators != 0) {
            cut.lastSeparator = at + HighestBit(separators) - 1;
        } else if (quoteCommaBefore && (quotes & 1u) != 0) {
            cut.lastSeparator = at - 2;
        }
        if (feedAt != npos) {
            cut.length = at + feedAt;
            return cut;
        }
        quoteBefore = (quotes & 0x8000u) != 0;
        commaBefore = (commas & 0x8000u) != 0;
        quoteCommaBefore = commaBefore && (quotes & 0x4000u) != 0;
    }
}

// How many line feeds the text holds.
std::size_t CountLineFeeds(std::string_view text) {
    std::size_t count = 0;
    std::size_t at = 0;
#if defined(__SSE2__)
    // Sixteen byte-wide counters, each taking one from every block where its byte is a line feed,
    // added up before any of them can overflow.
    const __m128i feed = _mm_set1_epi8('\n');
    while (at + kBlock <= text.size()) {
        __m128i counters = _mm_setzero_si128();
        for (int round = 0; round < 255 && at + kBlock <= text.size(); ++round, at += kBlock) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(bytes, feed));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#else
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        const std::uint64_t zero = BytesEqual(word, '\n');
        // One bit per byte at most: gather them into the top byte.
        count += static_cast<std::size_t>(((zero >> 7) * 0x0101010101010101ull) >> 56);
    }
#endif
    for (; at < text.size(); ++at) {
        count += text[at] == '\n' ? 1 : 0;
    }
    return count;
}

std::string UnescapeLineBreaks(std::string_view text);

// A line's key, still in the text, and its text, unescaped.
struct CutEntry {
    std::string_view key;
    std::string value;
};

CutEntry EntryOf(std::string_view line, const LineCut& cut) {
    CutEntry entry;
    if (cut.opening == npos) {
        // No `,"`, so no `","` either: neither part is there.
        return entry;
    }
    if (cut.firstQuote != npos && cut.lastSeparator != npos && cut.lastSeparator > cut.firstQuote) {
        entry.key = line.substr(cut.firstQuote + 1, cut.lastSeparator - cut.firstQuote - 1);
    }
    if (cut.lastQuote != npos && cut.lastQuote >= cut.opening + 2) {
        const std::string_view text = line.substr(cut.opening + 2, cut.lastQuote - cut.opening - 2);
        entry.value = cut.backslash ? UnescapeLineBreaks(text) : std::string(text);
    }
    return entry;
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
    CutEntry cut = EntryOf(line, CutLine<false>(line, 0));
    return {std::string(cut.key), std::move(cut.value)};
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
    // Each line's entry is filed while the next one is cut: the index slot it goes to, asked for
    // when its key was cut, has had a line's time to arrive.
    struct Pending {
        CutEntry entry;
        std::uint64_t hash = 0;
        int lineNumber = 0;
    };
    std::optional<Pending> pending;
    const auto file = [&](Pending& p) {
        const auto [at, inserted] = table.try_emplace(p.entry.key, std::move(p.entry.value), p.hash);
        if (!inserted && repeats++ < kListedRepeats) {
            engine::Debug::LogWarning(std::string(DEBUG_PREFIX) + " Line " + std::to_string(p.lineNumber) +
                                      " repeats the key \"" + std::string(at->first) +
                                      "\"; keeping the first entry.");
        }
    };
    std::size_t start = 0;
    for (int lineNumber = 1;; ++lineNumber) {
        const LineCut lineCut = CutLine<true>(text, start);
        const std::size_t end = start + lineCut.length;
        Pending cut{EntryOf(text.substr(start, lineCut.length), lineCut), 0, lineNumber};
        cut.hash = Table::Hash(cut.entry.key);
        table.Prefetch(cut.hash);
        if (pending) {
            file(*pending);
        }
        pending = std::move(cut);
        if (end >= text.size()) {
            break;
        }
        start = end + 1;
    }
    file(*pending);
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
