#pragma once
// A typeface by family name, with the packaged font file when it has one.

#include <string>

#include "engine/core/Asset.h"

namespace engine {

class Font : public Asset {
  public:
    Font() = default;
    explicit Font(std::string familyName, std::string fontFile = {})
        : family(std::move(familyName)), file(std::move(fontFile)) {}

    std::string family;
    // Relative to the folder of packaged files.
    std::string file;
};

}  // namespace engine
