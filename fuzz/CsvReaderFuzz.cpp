// The language file reader against its own description: each line cut exactly as a plain, byte by
// byte reading of the rule cuts it, and every entry the reader gives back that a language file can
// hold, written out again as a line, reads back to the same table.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "game/localisation/CSVReader.h"

namespace {

using lumora::fuzz::Require;
using Tarvix::Lumora::Tools::Localisation::CSVReader;

// Key: after the line's first quote, up to its last `","`. Text: after its first `,"`, up to its
// last quote, every backslash-n a line feed. A part that is not there is "".
CSVReader::Entry PlainCut(std::string_view line) {
    CSVReader::Entry entry;
    const std::size_t opening = line.find(",\"");
    if (opening == std::string_view::npos) {
        return entry;
    }
    const std::size_t firstQuote = line.find('"');
    const std::size_t separator = line.rfind("\",\"");
    if (separator != std::string_view::npos && separator > firstQuote) {
        entry.key = std::string(line.substr(firstQuote + 1, separator - firstQuote - 1));
    }
    const std::size_t lastQuote = line.rfind('"');
    if (lastQuote != std::string_view::npos && lastQuote >= opening + 2) {
        const std::string_view raw = line.substr(opening + 2, lastQuote - opening - 2);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                entry.value += '\n';
                ++i;
            } else {
                entry.value += raw[i];
            }
        }
    }
    return entry;
}

std::string Escaped(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// The line an entry is written as, when a line can carry it: the key may not hold `,"` nor end in
// a comma (the text would start there), and the text may not hold `","` (the key would end there).
bool Writable(std::string_view key, const std::string& value, std::string& line) {
    const std::string keyed = std::string(key) + "\"";
    if (keyed.find(",\"") != std::string::npos) {
        return false;
    }
    const std::string rest = "\",\"" + Escaped(value) + "\"";
    if (rest.find("\",\"", 1) != std::string::npos) {
        return false;
    }
    line = "\"" + std::string(key) + rest;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::size_t start = 0;
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    for (const std::string_view line : lines) {
        Require(CSVReader::SplitLine(line) == PlainCut(line), "a line is cut as its rule says");
    }

    const CSVReader::Table table = CSVReader::ParseText(text);
    CSVReader::Table expected;
    std::string written;
    for (const auto& [key, value] : table) {
        std::string line;
        if (Writable(key, value, line)) {
            expected.try_emplace(key, value);
            written += line + "\n";
        }
    }
    if (!written.empty()) {
        written.pop_back();
    }
    CSVReader::Table reread = CSVReader::ParseText(written);
    if (written.empty()) {
        // An empty file is one empty line: the entry with no key and no text.
        expected.try_emplace("", "");
    }
    Require(reread == expected, "the entries read, written out again, read back the same");
    return 0;
}
