#pragma once
// What a harness does when a property does not hold: says which, and aborts, so that libFuzzer
// keeps the input that broke it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace lumora::fuzz {

inline void Require(bool holds, std::string_view property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(property.size()), property.data());
        std::abort();
    }
}

}  // namespace lumora::fuzz
