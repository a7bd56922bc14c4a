// The Orlith drawings as the build renders them: every SVG of content/art/orlith/ becomes a PNG of
// its width that Picture finds, every picture the Orlith places show has its drawing, and every
// story screen the scenario's intro, main scene and epilogue show is drawn.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/GameScenes.h"
#include "content/SceneNames.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing.h"
#include "engine/ui/Image.h"

namespace lumora::content {
namespace {

// The tests compare drawings with rendered files, so a build without a media folder skips them.
// Skipping in SetUp keeps the test bodies from running.
class OrlithPicturesTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        if (MediaFolder().empty()) {
            GTEST_SKIP() << "this build makes no media";
        }
    }
};

// Reads width and height from the first 24 bytes of a PNG without decoding it: 8 bytes of
// signature, 4 of chunk length, the type IHDR at 12, the width at 16 and the height at 20. A
// missing, short or different file gives nullopt, so callers can compare the result without
// checking the file first.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(24, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (in.gcount() != 24 || head.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        head.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    auto big = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // PNG numbers are big-endian, so each byte shifts the earlier ones up. The cast
            // matters where char is signed: 1920 is stored as 00 00 07 80, and without it the 80
            // would widen to FFFFFF80 and wipe out the 07.
            value = (value << 8) | static_cast<unsigned char>(head[at + i]);
        }
        return value;
    };
    return std::pair{big(16), big(20)};
}

// Path of the SVG source, which lies beside the packaged folder and not inside it.
std::string DrawingPath(const std::string& name) {
    return (std::filesystem::path(LUMORA_PACKAGED_DIR) / ".." / "art" / "orlith" / (name + ".svg")).string();
}

TEST_F(OrlithPicturesTest, EveryDrawingIsRenderedAtItsWidthAndIsWhatPictureFinds) {
    const std::filesystem::path drawings =
        std::filesystem::path(LUMORA_PACKAGED_DIR) / ".." / "art" / "orlith";
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(drawings)) {
        // Other files in the folder are passed over and not counted.
        if (entry.path().extension() != ".svg") {
            continue;
        }
        ++count;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const std::string expected = MediaFolder() + "/pictures/" + name + ".png";
        const auto size = PngSize(expected);
        // Fatal, because the size is dereferenced below.
        ASSERT_TRUE(size) << "missing or not a PNG: " << expected;
        // Screens fill the portrait view, the mirror film's stills leave room for its push-in;
        // everything else is drawn 512 across.
        if (name.starts_with("img_")) {
            EXPECT_EQ(*size, (std::pair<std::uint32_t, std::uint32_t>{1080, 1920}));
        } else if (name.starts_with("film_")) {
            EXPECT_EQ(*size, (std::pair<std::uint32_t, std::uint32_t>{720, 1280}));
        } else {
            EXPECT_EQ(size->first, 512u);
        }
        const engine::Sprite& sprite = Picture(name, 64, 64);
        EXPECT_EQ(sprite.file, expected);
        EXPECT_FALSE(sprite.color) << "a drawn picture is not a flat rectangle";
    }
    // Without a lower bound, an empty folder would pass, since the loop would have nothing to
    // check.
    EXPECT_GE(count, 60u) << "the places, the chamber, the puzzle pieces and the story's screens";
}

// Every sprite an entity of the loaded scenes draws, by the name it was asked for.
void CollectSprites(engine::Entity& entity, std::set<std::pair<std::string, std::string>>& found) {
    // Sprites without a picture file are reported with a non-fatal failure, so one run names them
    // all. Only sprites of renderers go into the found set; those of interface images are checked
    // but not collected.
    if (auto* renderer = entity.GetComponent<engine::SpriteRenderer>(); renderer && renderer->sprite) {
        found.emplace(entity.name, renderer->sprite->name);
        if (renderer->sprite->file.empty()) {
            ADD_FAILURE() << "\"" << entity.name << "\" draws \"" << renderer->sprite->name
                          << "\" as a flat rectangle: no picture was rendered for it";
        }
    }
    for (engine::Image* image : entity.GetComponents<engine::Image>()) {
        // An image is reported only if its sprite has a colour and no file.
        if (image->sprite && image->sprite->file.empty() && image->sprite->color) {
            ADD_FAILURE() << "\"" << entity.name << "\" shows \"" << image->sprite->name
                          << "\" as a flat rectangle: no picture was rendered for it";
        }
    }
    // Goes down the whole tree without asking whether a child is active, so things hidden until a
    // puzzle is solved are checked too.
    for (std::size_t i = 0; i < entity.childCount(); ++i) {
        CollectSprites(entity.GetChild(i), found);
    }
}

TEST_F(OrlithPicturesTest, EveryPictureTheOrlithPlacesShowIsDrawn) {
    RegisterGameScenes();
    for (const char* place : kOrlithPlaceScenes) {
        ASSERT_TRUE(engine::SceneCatalog::Contains(place)) << place;
        // Additive loading keeps the places loaded side by side, so a single search afterwards
        // covers them together.
        engine::SceneManager::LoadScene(place, engine::LoadSceneMode::Additive);
    }
    Tick(1.0 / 64);

    std::set<std::pair<std::string, std::string>> found;
    for (engine::SceneState* scene : engine::Runtime::Instance().ScenesForSearch()) {
        for (const auto& root : scene->roots) {
            CollectSprites(*root, found);
        }
    }
    // The props of the rooms, the chamber's furniture and the Ouija's symbols among them.
    std::set<std::string> pictures;
    for (const auto& [entity, picture] : found) {
        // Drops a suffix that starts with a space and a bracket: "prop_monster (2)" would become
        // "prop_monster". A name without one is kept whole, because find then returns npos.
        pictures.insert(picture.substr(0, picture.find(" (")));
    }
    // A sample and not the full list: it shows that the walk really reached the places, which the
    // failures raised inside CollectSprites cannot tell if nothing was found.
    for (const char* expected :
         {"place_orlith_portrait", "place_orlith_trapdoor", "prop_monster", "prop_chamber_Bed",
          "prop_chamber_curtain", "prop_teddy_open", "prop_shadow_eye"}) {
        EXPECT_TRUE(pictures.contains(expected)) << expected << " is not shown by the places";
    }
}

TEST_F(OrlithPicturesTest, TheStoryScreensAreDrawnAtTheViewsSize) {
    // The splash, intro and epilogue cards, and the cinematic and scare screens of the main scene.
    const std::vector<std::string> screens{
        "img_orlith_splash",    "img_orlith_intro1",          "img_orlith_intro2",    "img_orlith_intro3",
        "img_orlith_intro4",    "img_orlith_epilogue_splash", "img_orlith_epilogue1", "img_orlith_epilogue2",
        "img_orlith_epilogue3", "img_cine_orlith_o",          "img_cine_fireplace_o", "img_cine_elizabeth_o",
        "img_scare_mirror_o",   "img_scare_clock_o",          "img_scare_phone_o"};
    // The names are written out because the test over the folder sees only drawings that exist and
    // could not notice a missing one. Each screen needs both its SVG source and a rendered PNG of
    // 1080 by 1920.
    for (const std::string& name : screens) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::filesystem::exists(DrawingPath(name))) << "not drawn";
        const engine::Sprite& screen = Picture(name, 1080, 1920);
        // If no picture was rendered, the size is nullopt, which differs from the expected pair,
        // so the check fails without dereferencing anything.
        EXPECT_EQ(PngSize(screen.file), (std::pair<std::uint32_t, std::uint32_t>{1080, 1920}));
    }
}

}  // namespace
}  // namespace lumora::content
