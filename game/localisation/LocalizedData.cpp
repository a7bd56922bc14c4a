/*
 * Reads the list through the base class switch, so a value outside the eight languages, which
 * gives an empty list there, also ends in the English one.
 */
#include "game/localisation/LocalizedData.h"

namespace Tarvix::Lumora::Tools::Localisation::Data {

std::vector<std::string> LocalizedTextListData::GetData(Lang locale) const {
    std::vector<std::string> list = LocalizedData::GetData(locale);
    if (list.empty()) {
        return _en;
    }
    return list;
}

}  // namespace Tarvix::Lumora::Tools::Localisation::Data
