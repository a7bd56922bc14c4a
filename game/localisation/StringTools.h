#pragma once
// Display labels made from field names: "myFieldName2" reads "My Field Name 2".

#include <string>

namespace Tarvix::Lumora::Tools {

class StringTools {
  public:
    // Upper-cases the first letter and puts a blank before each upper-case letter that follows
    // neither a blank nor an upper-case letter, and before each digit that follows neither a blank
    // nor a digit. Leading underscores of a private field's name are dropped first.
    static std::string FormatPropertyName(const std::string& name);
};

}  // namespace Tarvix::Lumora::Tools

namespace Tarvix::Lumora::Tools::Extensions {

class StringExtensions {
  public:
    static std::string FormatPropertyName(const std::string& name);
};

}  // namespace Tarvix::Lumora::Tools::Extensions
