#pragma once
// Where the language files come from: an online spreadsheet with one sheet per language. Replacing
// "edit" in the sheet's address by URL_END and a sheet name gives that sheet as CSV text, kept as
// DATA_PATH + name + FILE_EXTENSION. An authoring step only; the game never downloads anything.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Tarvix::Lumora::Tools::Localisation {

class DataLoader : public engine::Behaviour {
  public:
    std::string url;
    std::vector<std::string> languageID;

    static constexpr const char* DATA_PATH = "/content/packaged/Localization/";
    static constexpr const char* FILE_EXTENSION = ".csv";
    static constexpr const char* DEBUG_PREFIX = "<color=cyan>[Data Loader]</color> ";
    static constexpr const char* URL_END = "gviz/tq?tqx=out:csv&sheet=";
    static constexpr const char* URL_PART_TO_REPLACE = "edit";
};

}  // namespace Tarvix::Lumora::Tools::Localisation
