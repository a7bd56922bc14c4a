#pragma once
// The two values designers pick for a flag in data assets, and their reading as a bool.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Tarvix::Lumora {

class FlagValue {
  public:
    enum class Value : int32_t { False = 0, True = 1 };

    static bool ValueToBool(Value value);
};

// "False", "True"; "" for a value outside the enumeration.
const char* ToString(FlagValue::Value value);

}  // namespace Tarvix::Lumora

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<Tarvix::Lumora::FlagValue::Value> TryParse<Tarvix::Lumora::FlagValue::Value>(
    std::string_view text);
}  // namespace engine
