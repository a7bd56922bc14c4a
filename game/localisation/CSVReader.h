#pragma once
// Finds, reads and parses the language files: one line per entry, a quoted key, a comma and a quoted
// text, cut out by position rather than parsed as general CSV.

#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "game/localisation/LangEnum.h"
#include "game/localisation/LanguageTable.h"

namespace Tarvix::Lumora::Tools::Localisation {

class LocalizationManager;

class CSVReader {
  public:
    using Table = LanguageTable;

    struct Entry {
        std::string key;
        std::string value;
        bool operator==(const Entry&) const = default;
    };

    // The raw text of the last file read, and the last table parsed; every load replaces both.
    static std::string file;
    static Table dictionary;

    static constexpr const char* DEBUG_PREFIX = "<color=yellow>[CSV Reader]</color>";
    // The cut that SplitLine makes, as the authoring tools write it.
    static constexpr const char* REGEX_MATCH_KEY = R"((?<=")(.*)(?=","))";
    static constexpr const char* REGEX_MATCH_VALUE = R"((?<=,")(.*)(?="))";

    // <packaged files>/Localization/<name>.csv
    static std::string GetPath(Lang lang);
    // Reads the file in its first step; a missing or unreadable file starts a change to English.
    static engine::Routine ReadFileAtLocation(Lang lang);
    static engine::Routine ParseFile(std::string text);
    // Reads and parses a language's file, running both steps on `manager`.
    static engine::Routine ParseCSV(Lang lang, LocalizationManager& manager);

    // Key: after the line's first quote, up to its last `","`. Text: after its first `,"`, up to its
    // last quote, with every backslash-n turned into a line feed. A part that is not there is "".
    static Entry SplitLine(std::string_view line);
    // One entry per line feed separated piece; a repeated key keeps its first entry and the later
    // line is rejected with a warning.
    static Table ParseText(std::string_view text);
    // The text with each ill-formed UTF-8 sequence replaced by U+FFFD; one warning names `source`
    // and the first line where one was found.
    static std::string RepairEncoding(std::string text, std::string_view source);
    // After a language file could not be had: logs it and, unless it was English already, starts a
    // change to English on the current manager.
    static void FallBackToDefaultLanguage(Lang missing);
};

}  // namespace Tarvix::Lumora::Tools::Localisation
