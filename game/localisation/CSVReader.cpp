#include "game/localisation/CSVReader.h"

#include <algorithm>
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

std::string UnescapeLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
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
    constexpr auto npos = std::string_view::npos;
    Entry entry;
    const std::size_t firstQuote = line.find('"');
    const std::size_t lastSeparator = line.rfind("\",\"");
    if (firstQuote != npos && lastSeparator != npos && lastSeparator > firstQuote) {
        entry.key = line.substr(firstQuote + 1, lastSeparator - firstQuote - 1);
    }
    const std::size_t opening = line.find(",\"");
    const std::size_t lastQuote = line.rfind('"');
    if (opening != npos && lastQuote != npos && lastQuote >= opening + 2) {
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
    table.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    for (int lineNumber = 1;; ++lineNumber) {
        const std::size_t end = text.find('\n', start);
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
