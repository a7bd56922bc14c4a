#pragma once
// A symbol of the spirit board: a button with an image, and the symbol it stands for.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"

enum class SymbolType : std::int32_t { Sun = 0, Moon = 1, Eye = 2, Sharingan = 3, Star = 4 };

// The value's name ("Sharingan"); "" for a value outside the enumeration.
const char* ToString(SymbolType value);

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<SymbolType> TryParse<SymbolType>(std::string_view text);
}  // namespace engine

class OuijaSymbol : public engine::Behaviour {
  public:
    SymbolType _type = SymbolType::Sun;

    SymbolType Type() const { return _type; }
};
