#pragma once
// Makes a text read from a file well-formed UTF-8: each ill-formed sequence (a byte of another
// encoding, a cut-off sequence, a stray continuation byte) becomes U+FFFD, and the first line
// where one was found is kept for the warning.

#include <cstddef>
#include <string>
#include <string_view>

namespace Tarvix::Lumora::Tools::Localisation {

struct Utf8Repair {
    std::string text;
    // How many ill-formed sequences were replaced.
    std::size_t replaced = 0;
    // 1-based line of the first one; 0 when the text was well-formed.
    int firstBadLine = 0;

    // Each maximal ill-formed subpart becomes one U+FFFD.
    static Utf8Repair Of(std::string_view text);
};

}  // namespace Tarvix::Lumora::Tools::Localisation
