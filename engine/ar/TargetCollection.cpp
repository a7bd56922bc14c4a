/*
 * Reads target text into a collection in one pass and stops at the first fault. Parse cuts the
 * text into lines, strips comments, splits what is left into words, then checks them against the
 * header or against the names and ids seen so far. The result carries either a collection or a
 * line number with a message. The finders walk the list in order and return pointers into it.
 */
#include "engine/ar/TargetCollection.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace engine::ar {
namespace {

// Carriage return counts as blank, so files with CRLF line ends parse too: "Lamp 4\r" yields
// "Lamp" and "4".
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into the caller's text and copy nothing, so they must not outlive it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) {
            ++i;
        }
        // Trailing blanks bring the scan to the end with nothing collected, which must not count
        // as a word.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The number must use up the whole text: "12a" is refused, and so are "-1", an empty text and a
// value too large for int.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

TargetCollection::ParseResult TargetCollection::Parse(std::string_view text, std::string_view fileName) {
    ParseResult result;
    auto fail = [&](int line, const std::string& message) {
        result.line = line;
        result.error = std::string(fileName) + " line " + std::to_string(line) + ": " + message;
        return result;
    };
    // A UTF-8 byte order mark would otherwise stick to the first word and make the header check
    // fail.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    const std::string header = std::string(kFormat) + " " + std::to_string(kVersion);
    std::vector<Target> targets;
    std::map<std::string, int, std::less<>> nameLines;
    std::map<int, int> idLines;
    bool headerSeen = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            continue;
        }
        if (!headerSeen) {
            if (words.size() != 2 || words[0] != kFormat) {
                return fail(lineNumber, "expected header '" + header + "'");
            }
            // A word that is no number gives an empty optional, which also differs from kVersion,
            // so "x" and "2" both fail here.
            if (WholeNumber(words[1]) != kVersion) {
                return fail(lineNumber, "unsupported version '" + std::string(words[1]) + "', expected " +
                                            std::to_string(kVersion));
            }
            headerSeen = true;
            continue;
        }
        if (words.size() != 2) {
            return fail(lineNumber, "expected 'name id'");
        }
        const std::string name(words[0]);
        const std::optional<int> id = WholeNumber(words[1]);
        if (!id) {
            return fail(lineNumber, "marker id '" + std::string(words[1]) + "' is not a whole number");
        }
        if (const auto first = nameLines.find(name); first != nameLines.end()) {
            return fail(lineNumber, "duplicate target name '" + name + "' (first on line " +
                                        std::to_string(first->second) + ")");
        }
        // Ids are compared as numbers, so "07" after "7" is a duplicate.
        if (const auto first = idLines.find(*id); first != idLines.end()) {
            return fail(lineNumber, "duplicate marker id " + std::to_string(*id) + " (first on line " +
                                        std::to_string(first->second) + ")");
        }
        nameLines.emplace(name, lineNumber);
        idLines.emplace(*id, lineNumber);
        targets.push_back({name, *id});
    }
    if (!headerSeen) {
        return fail(lineNumber, "expected header '" + header + "'");
    }
    result.collection = TargetCollection(std::move(targets));
    return result;
}

// The pointer is valid only while this collection lives and its list is not replaced; nullptr when
// no target matches.
const TargetCollection::Target* TargetCollection::FindByName(std::string_view name) const {
    const auto found =
        std::find_if(targets_.begin(), targets_.end(), [&](const Target& t) { return t.name == name; });
    return found == targets_.end() ? nullptr : &*found;
}

const TargetCollection::Target* TargetCollection::FindById(int id) const {
    const auto found =
        std::find_if(targets_.begin(), targets_.end(), [&](const Target& t) { return t.id == id; });
    return found == targets_.end() ? nullptr : &*found;
}

}  // namespace engine::ar
