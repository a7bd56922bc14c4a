#pragma once
// Writes the printable game set into a folder: one PNG per card at 300 dots per inch (the resolution
// is recorded in the file, so that it prints at its true size) and one PDF of all the cards, four to
// an A4 page, each framed by a thin cut line.

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/markers/PrintableCard.h"

namespace lumora::frontend {

class CardSetWriter {
  public:
    static constexpr double kDotsPerInch = 300;
    static constexpr const char* kSheetName = "lumora-cards.pdf";

    struct Written {
        std::vector<std::filesystem::path> pictures;
        std::filesystem::path sheet;
        // Empty when everything was written.
        std::string error;
    };

    explicit CardSetWriter(std::string pictureFolder) : pictureFolder_(std::move(pictureFolder)) {}

    // Makes `folder` as needed; the cards' files are named from their marker numbers
    // ("Marker00.png").
    Written Write(const std::vector<PrintableCard>& cards, const std::filesystem::path& folder) const;

    // Pixels along `millimetres` at the set's resolution.
    static int Pixels(double millimetres);

  private:
    std::string WritePicture(const PrintableCard& card, const std::filesystem::path& file) const;
    std::string WriteSheet(const std::vector<PrintableCard>& cards, const std::filesystem::path& file) const;

    std::string pictureFolder_;
};

}  // namespace lumora::frontend
