#pragma once
// A pair of characters of the typewriter's Korean keyboard: a key's character and what it becomes.

#include <string>

#include "engine/core/Asset.h"

namespace Tarvix::Lumora::Tools::Localisation::Data {

class CharacterMatch : public engine::Asset {
  public:
    std::string character;
    std::string match;
};

}  // namespace Tarvix::Lumora::Tools::Localisation::Data
