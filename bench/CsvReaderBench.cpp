// Reading a language file into its table against the plainest pass over the same text: cutting it
// into lines.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/localisation/CSVReader.h"

namespace {

using Tarvix::Lumora::Tools::Localisation::CSVReader;

constexpr int kEntries = 20000;

// Keys and texts shaped like the game's: a short key, a sentence, sometimes a line break pair, CRLF ends.
const std::string& LanguageFile() {
    // Built once, on the first call, and shared by both benchmarks, which fetch it before their
    // timed loops.
    static const std::string text = [] {
        std::string file;
        // The longest line, a five-digit entry with the mirror sentence, takes 84 bytes, so 96 per
        // entry avoids any regrowth.
        file.reserve(static_cast<std::size_t>(kEntries) * 96);
        for (int i = 0; i < kEntries; ++i) {
            // The escaped \\n writes a backslash and an n, not a line feed, so entries 0, 4, 8 and
            // so on still fill one physical line.
            file += "\"scene_" + std::to_string(i) + "_hint\",\"Look behind the painting, number " +
                    std::to_string(i) + (i % 4 == 0 ? ".\\nThen ask the mirror.\"" : ", and find the key.\"");
            file += "\r\n";
        }
        return file;
    }();
    return text;
}

void BM_CsvParse20000(benchmark::State& state) {
    const std::string& text = LanguageFile();
    for (auto _ : state) {
        CSVReader::Table table = CSVReader::ParseText(text);
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEntries);
}
BENCHMARK(BM_CsvParse20000)->Unit(benchmark::kMillisecond);

void BM_PlainLineSplit20000(benchmark::State& state) {
    const std::string& text = LanguageFile();
    for (auto _ : state) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Cuts at the line feed alone, so each line keeps its carriage return, and copies the
        // piece into a string of its own.
        for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
            lines.emplace_back(std::string_view(text).substr(start, end - start));
            start = end + 1;
        }
        // The text ends in a line feed, so this adds one empty string: 20,001 lines for 20,000
        // entries.
        lines.emplace_back(std::string_view(text).substr(start));
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEntries);
}
BENCHMARK(BM_PlainLineSplit20000)->Unit(benchmark::kMillisecond);

}  // namespace
