/*
 * Converts symbols to their names and back. Parsing compares the text with ToString's result for
 * each listed value, so a new symbol needs both a case in the switch and a place in that list.
 */
#include "game/enigmas/OuijaSymbol.h"

const char* ToString(SymbolType value) {
    switch (value) {
        case SymbolType::Sun:
            return "Sun";
        case SymbolType::Moon:
            return "Moon";
        case SymbolType::Eye:
            return "Eye";
        case SymbolType::Sharingan:
            return "Sharingan";
        case SymbolType::Star:
            return "Star";
    }
    return "";
}

namespace engine {
template <>
std::optional<SymbolType> TryParse<SymbolType>(std::string_view text) {
    for (const SymbolType type :
         {SymbolType::Sun, SymbolType::Moon, SymbolType::Eye, SymbolType::Sharingan, SymbolType::Star}) {
        if (text == ToString(type)) {
            return type;
        }
    }
    // Matching is exact: "sun" or an empty text ends here.
    return std::nullopt;
}
}  // namespace engine
