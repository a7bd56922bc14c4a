/*
 * Checks the printable marker cards from three sides: the files CardSetWriter leaves on disk, the
 * list GameCards builds from a target collection, and the picture CardDrawing puts on a single
 * card. The disk test starts from the packaged collection, writes the set, then reads sizes and
 * resolution from the PNGs, counts the PDF's pages and runs AprilTag over some of the cards. Files
 * go to a temporary folder that is cleared before and after each test using the fixture. The
 * packaged and media folders come from macros set by the build.
 */
#include "frontend/markers/CardSetWriter.h"

#include <apriltag/apriltag.h>
#include <apriltag/tag36h11.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "frontend/markers/CardDrawing.h"

namespace lumora::frontend {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

// Binary mode keeps PNG and PDF bytes as they are. A file that cannot be opened gives an empty
// string and no error, so callers notice it only through their own checks.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<PrintableCard> ShippedCards() {
    const std::string targets = ReadAll(std::string(LUMORA_PACKAGED_DIR) + "/Targets/lumora.targets");
    const auto parsed = engine::ar::TargetCollection::Parse(targets, "lumora.targets");
    // EXPECT is used because ASSERT needs a function that returns void. When parsing fails, the
    // empty collection below stands in, so the run goes on to report further errors without
    // reading an empty optional.
    EXPECT_TRUE(parsed.collection.has_value()) << parsed.error;
    std::string error;
    std::vector<PrintableCard> cards =
        GameCards(parsed.collection.value_or(engine::ar::TargetCollection()), error);
    EXPECT_EQ(error, "");
    return cards;
}

std::string PictureFolder() {
    const std::string media = LUMORA_MEDIA_DIR;
    // An empty media folder must stay empty: adding the suffix would give "/pictures", a path at
    // the root of the disk.
    return media.empty() ? std::string() : media + "/pictures";
}

// The pixels per metre a PNG's pHYs chunk gives, or 0 when it has none.
std::uint32_t PixelsPerMetre(const std::string& png) {
    const std::size_t at = png.find("pHYs");
    // Counted from the chunk's name, the 4 letters are followed by 4 bytes for x, 4 for y and 1
    // for the unit, so the last byte needed is at + 12.
    if (at == std::string::npos || at + 13 > png.size()) {
        return 0;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // PNG stores numbers with the high byte first: 00 00 2E 23 becomes 0x2E23 = 11811. The
        // cast keeps bytes above 0x7F from turning negative and filling the upper bits.
        value = (value << 8) | static_cast<unsigned char>(png[at + 4 + i]);
    }
    // Unit 1 means the metre; with any other unit the numbers give only a ratio, so there is no
    // resolution to report. Only the x value is read.
    return png[at + 12] == 1 ? value : 0;
}

class CardSetWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder's, so the tests of this fixture do not share one.
        // Clearing it here removes what an interrupted run left behind.
        folder = std::filesystem::temp_directory_path() /
                 ("lumora-cards-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

// The set: seventeen PNGs of a 100 x 140 mm card at 300 dpi that say so, and a PDF of five A4 pages.
// A card's code reads back through AprilTag as its own marker, its black square 8 cm across.
TEST_F(CardSetWriterTest, WritesEveryCardAt300DpiAndASheetOfThemAll) {
    const std::vector<PrintableCard> cards = ShippedCards();
    ASSERT_EQ(cards.size(), 17u);
    const auto written = CardSetWriter(PictureFolder()).Write(cards, folder / "set");
    ASSERT_EQ(written.error, "");
    ASSERT_EQ(written.pictures.size(), 17u);
    for (int id = 0; id < 17; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "Marker%02d.png", id);
        const std::filesystem::path file = folder / "set" / name;
        SCOPED_TRACE(file.string());
        // The pictures must be listed in order of id, since the AprilTag part below looks them up
        // by index.
        EXPECT_EQ(written.pictures[static_cast<std::size_t>(id)], file);
        Surface picture(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
        ASSERT_EQ(cairo_surface_status(picture.get()), CAIRO_STATUS_SUCCESS);
        // 100 mm / 25.4 x 300 = 1181.1 and 140 mm / 25.4 x 300 = 1653.5, each rounded to the
        // nearest whole pixel.
        EXPECT_EQ(cairo_image_surface_get_width(picture.get()), 1181);
        EXPECT_EQ(cairo_image_surface_get_height(picture.get()), 1654);
        // 300 dots an inch is 300 / 0.0254 = 11811.02 dots a metre, which PNG stores as a whole
        // number.
        EXPECT_EQ(PixelsPerMetre(ReadAll(file)), 11811u) << "300 dpi";
    }
    const std::string pdf = ReadAll(written.sheet);
    EXPECT_EQ(written.sheet, folder / "set" / CardSetWriter::kSheetName);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    std::size_t pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1)) {
        // The search text also matches the "/Type /Pages" node of the page tree, so twelve
        // characters are compared to leave that out. Seventeen cards at four to a page make four
        // full pages and one with a single card.
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    }
    EXPECT_EQ(pages, 5u) << "four cards to a page";

    apriltag_family_t* family = tag36h11_create();
    apriltag_detector_t* detector = apriltag_detector_create();
    apriltag_detector_add_family(detector, family);
    // Squares are looked for at half the width and height, which saves work on a picture of nearly
    // two million pixels.
    detector->quad_decimate = 2;
    // The first and last ids and one between them; the detector is reused for all three.
    for (const int id : {0, 9, 16}) {
        SCOPED_TRACE(id);
        Surface picture(
            cairo_image_surface_create_from_png(written.pictures[static_cast<std::size_t>(id)].c_str()),
            cairo_surface_destroy);
        const int w = cairo_image_surface_get_width(picture.get());
        const int h = cairo_image_surface_get_height(picture.get());
        const int stride = cairo_image_surface_get_stride(picture.get());
        const unsigned char* data = cairo_image_surface_get_data(picture.get());
        image_u8_t* grey = image_u8_create(static_cast<unsigned>(w), static_cast<unsigned>(h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t pixel = 0;
                // Cairo keeps a pixel as a 32-bit number in the machine's own byte order, so it is
                // copied whole and then shifted. Bits 8 to 15 are green in both of its 32-bit RGB
                // formats, and green alone is enough to tell black from white. Source and target
                // rows each have their own stride, which may be wider than the picture.
                std::memcpy(&pixel, data + y * stride + x * 4, 4);
                grey->buf[y * grey->stride + x] = static_cast<std::uint8_t>((pixel >> 8) & 0xffu);
            }
        }
        zarray_t* found = apriltag_detector_detect(detector, grey);
        // Exactly one tag may be found: none would leave nothing to read at index 0, and a second
        // would mean that other artwork passes for a marker.
        ASSERT_EQ(zarray_size(found), 1);
        apriltag_detection_t* detection = nullptr;
        zarray_get(found, 0, &detection);
        EXPECT_EQ(detection->id, id);
        // Zero means that no bit of the code had to be corrected.
        EXPECT_EQ(detection->hamming, 0);
        // 80 mm / 25.4 x 300 = 944.9 pixels. The four corners are joined in a ring, the last one
        // back to the first by the modulo, and a side may be off by 3 pixels.
        const double side = 80 / 25.4 * 300;
        for (int corner = 0; corner < 4; ++corner) {
            const double* a = detection->p[corner];
            const double* b = detection->p[(corner + 1) % 4];
            EXPECT_NEAR(std::hypot(a[0] - b[0], a[1] - b[1]), side, 3) << "an 8 cm side";
        }
        // This frees the detections along with the array, so the detection pointer is dead from
        // here on.
        apriltag_detections_destroy(found);
        image_u8_destroy(grey);
    }
    // The detector refers to the family but does not own it, so it goes first and the family is
    // freed separately.
    apriltag_detector_destroy(detector);
    tag36h11_destroy(family);
}

// A folder that cannot be made is an error, and nothing is claimed written.
TEST_F(CardSetWriterTest, SaysWhenTheFolderCannotBeMade) {
    // A plain file takes the place of the parent folder, so "set" cannot be created beneath it.
    // The stream closes at the end of the statement.
    std::ofstream(folder.string()) << "a file where the folder should be";
    const auto written = CardSetWriter("").Write(ShippedCards(), folder / "set");
    EXPECT_NE(written.error.find("cannot make the folder " + (folder / "set").string()), std::string::npos)
        << written.error;
    EXPECT_TRUE(written.pictures.empty());
    EXPECT_TRUE(written.sheet.empty());
    std::filesystem::remove(folder);
}

// The collection names the cards; one that leaves a card out, or names a marker outside the set,
// is refused with the reason. Each place picture a card asks for is one the game draws.
TEST(PrintableCardTest, TheTargetCollectionNamesEveryCardOfTheSet) {
    std::vector<engine::ar::TargetCollection::Target> all;
    for (int id = 0; id < 17; ++id) {
        all.push_back({"Card" + std::to_string(id), id});
    }
    auto missing = all;
    // Ids equal positions in this list, so erasing position 3 removes marker 3, the one the
    // message must name.
    missing.erase(missing.begin() + 3);
    auto outside = all;
    // All seventeen cards are still present, so only the extra marker can be the reason for the
    // refusal; 17 is the first id past the end.
    outside.push_back({"Extra", 17});
    struct Case {
        const char* label;
        std::vector<engine::ar::TargetCollection::Target> targets;
        std::string error;
    };
    const Case cases[] = {
        {"all", all, ""},
        {"one missing", missing, "the target collection names no card for marker 3"},
        {"one outside", outside, "the target Extra has marker 17, outside the game set's 0 to 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        const auto cards = GameCards(engine::ar::TargetCollection(c.targets), error);
        EXPECT_EQ(error, c.error);
        // A refusal gives no cards at all, not the ones that were fine.
        EXPECT_EQ(cards.size(), c.error.empty() ? 17u : 0u);
        if (c.error.empty()) {
            // The name comes from the collection and the position from the marker id.
            EXPECT_EQ(cards[5].marker, "Card5");
            EXPECT_EQ(cards[5].id, 5);
        }
    }
    int pictures = 0;
    for (int id = 0; id < 17; ++id) {
        const PrintableCard card = PlaceOfMarker(id);
        EXPECT_FALSE(card.place.empty()) << id;
        if (!card.picture.empty()) {
            ++pictures;
            const std::string art = std::string(LUMORA_PACKAGED_DIR) + "/../art/";
            // The drawings' SVG sources are looked up, in either of two folders, so this check
            // does not need the finished pictures.
            EXPECT_TRUE(std::filesystem::exists(art + "haunted/" + card.picture + ".svg") ||
                        std::filesystem::exists(art + "interface/" + card.picture + ".svg"))
                << card.picture;
        }
    }
    // Two of the seventeen places have no picture, which is allowed; a change in the set has to
    // change this number too.
    EXPECT_EQ(pictures, 15);
    // An id outside the set is answered with an empty place, so callers can test for that.
    EXPECT_TRUE(PlaceOfMarker(17).place.empty());
}

// A card shows its place's picture when the game has it, and is still made without it.
TEST(CardDrawingTest, ShowsThePlacePictureWhenThereIsOne) {
    if (PictureFolder().empty()) {
        GTEST_SKIP() << "the game's pictures were not made in this build";
    }
    // Draws card 1 and counts the pixels that are not white in the band from 112 to 128 mm down
    // the card, over its full width. The same card is drawn with and without a picture folder, so
    // any difference comes from the picture.
    const auto inkUnderTheName = [](const std::string& folder) {
        constexpr double kScale = 4;  // pixels a millimetre
        const int w = static_cast<int>(CardDrawing::kWidthMm * kScale);
        const int h = static_cast<int>(CardDrawing::kHeightMm * kScale);
        // A new image surface starts out as zeros, which is black in this format. A count of 0 is
        // therefore possible only if Draw paints the band white itself.
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h), cairo_surface_destroy);
        cairo_t* cr = cairo_create(surface.get());
        cairo_scale(cr, kScale, kScale);
        PrintableCard card = PlaceOfMarker(1);
        card.marker = "Marker01";
        CardDrawing(folder).Draw(cr, card, true);
        cairo_destroy(cr);
        // Cairo asks for a flush before its pixels are read directly; drawing still pending would
        // be missed otherwise.
        cairo_surface_flush(surface.get());
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        int ink = 0;
        // At 4 pixels a millimetre these are rows 448 to 511.
        for (int y = static_cast<int>(112 * kScale); y < static_cast<int>(128 * kScale); ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, data + y * stride + x * 4, 4);
                // The top byte is unused in RGB24 and may hold anything, so it is masked off
                // before the comparison with white.
                ink += (pixel & 0xffffffu) != 0xffffffu;
            }
        }
        return ink;
    };
    EXPECT_GT(inkUnderTheName(PictureFolder()), 1000);
    // A missing folder must leave the band blank, which also shows that nothing but the picture is
    // drawn there.
    EXPECT_EQ(inkUnderTheName("/nonexistent"), 0);
}

}  // namespace
}  // namespace lumora::frontend
