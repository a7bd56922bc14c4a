/*
 * Follows a film from its file to the screen: first through VideoDecoder alone, then through
 * VideoPictures, which shows it on a playing card's image. The test film changes colour halfway,
 * so one pixel from the middle of the view tells which second is showing. Tests on the card build
 * it with MakeCard, start it with Enable, run a number of frames and read that pixel.
 */
#include "frontend/video/VideoPictures.h"

#include <cstdlib>
#include <filesystem>

#include "engine/ui/ui.h"
#include "engine/video/VideoPlayer.h"
#include "frontend/video/VideoDecoder.h"
#include "game/cinematics/VideoCard.h"
#include "tests/frontend/PlayerRig.h"
#include "tests/game/cinematics/CinematicsRig.h"

namespace lumora::frontend {
namespace {

// A two-second film of 160 x 90 made with ffmpeg: red for its first second, blue for its second.
class VideoPicturesTest : public testing::PlayerTest {
  protected:
    // The base set-up comes first because the window and frames used here belong to it. A skip or
    // failed assertion leaves this method early and the test body does not run, but gtest still
    // calls TearDown, with videos null.
    void SetUp() override {
        PlayerTest::SetUp();
        folder = engine::Application::temporaryCachePath() + "/video-pictures";
        std::filesystem::create_directories(folder);
        film = folder + "/red-then-blue.mp4";
        if (std::system("command -v ffmpeg > /dev/null 2>&1") != 0) {
            GTEST_SKIP() << "ffmpeg is not installed";
        }
        // The source is red at 30 pictures a second, and drawbox covers it all in blue once t
        // reaches 1: pictures 0 to 29 are red, 30 to 59 blue.
        const std::string command =
            "ffmpeg -v error -y -f lavfi -i \"color=c=red:s=160x90:r=30:d=2,drawbox=x=0:y=0:w=iw:h=ih:"
            "color=blue:t=fill:enable='gte(t,1)'\" -c:v mpeg4 -q:v 2 '" +
            film + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        videos = std::make_unique<VideoPictures>(window->renderer(), std::vector<std::string>{folder});
        frames->SetVideos(videos.get());
    }

    // The order matters: frames holds only a raw pointer to the pictures, so it lets go before
    // they are destroyed, and they go before the base takes down the window whose renderer they
    // were given.
    void TearDown() override {
        frames->SetVideos(nullptr);
        videos.reset();
        std::filesystem::remove_all(folder);
        PlayerTest::TearDown();
    }

    // A video card in the middle of an interface canvas: its image is black of its own, and shows
    // the film while the card plays.
    VideoCard& MakeCard(float speed) {
        VideoCard* card = nullptr;
        LoadScene("Video card", [&] {
            engine::Entity& canvas = engine::Entity::Create("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            engine::Entity& entity = engine::Entity::Create("Video Card", &canvas);
            entity.AddComponent<engine::RectTransform>().sizeDelta = {320, 180};
            entity.AddComponent<engine::CanvasRenderer>();
            // Black differs from both film colours, so the middle pixel also tells when no film is
            // showing.
            auto& black =
                engine::Assets::Create<engine::Sprite>("Black", 16.0f, 9.0f, engine::Color{0, 0, 0, 1});
            entity.AddComponent<engine::Image>().sprite = &black;
            auto& player = entity.AddComponent<engine::VideoPlayer>();
            // The path is read from film at the time of the call, so a test can point it at
            // another file before making the card. The length and size are stated here, not taken
            // from the file.
            player.clip = &engine::Assets::Create<engine::VideoClip>("Film", 2.0, film, 160, 90);
            card = &entity.AddComponent<VideoCard>();
            card->_playbackSpeed = speed;
        });
        // This relies on LoadScene having run the callback before it returns; until then card is
        // null.
        return *card;
    }

    // The colour in the middle of the view, where the card is.
    std::uint32_t Middle() { return At(Pixels(), window->viewWidth() / 2, window->viewHeight() / 2); }
    // The limits are wide because lossy encoding and colour conversion shift pure colours a
    // little. They still exclude one another, so a pixel passes at most one of the three checks.
    static bool IsRed(std::uint32_t p) { return Red(p) > 200 && Green(p) < 60 && Blue(p) < 60; }
    static bool IsBlue(std::uint32_t p) { return Blue(p) > 200 && Red(p) < 60 && Green(p) < 60; }
    static bool IsBlack(std::uint32_t p) { return Red(p) < 20 && Green(p) < 20 && Blue(p) < 20; }

    std::string folder;
    std::string film;
    std::unique_ptr<VideoPictures> videos;
};

TEST_F(VideoPicturesTest, TheDecoderShowsThePictureDueAtEachTimeAndGoesBackToTheStart) {
    std::string error;
    auto decoder = VideoDecoder::Open(film, error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->width(), 160);
    EXPECT_EQ(decoder->height(), 90);
    EXPECT_NEAR(decoder->duration(), 2.0, 0.05);
    auto pixel = [&] {
        const auto& p = decoder->pixels();
        // Row 45, column 80 is the middle of the 160 x 90 picture, at four bytes a pixel: byte
        // 29120. Rows follow each other without padding.
        const std::size_t at = (45u * 160u + 80u) * 4u;
        // Bytes B, G, R, A, read back as 0xRRGGBBAA like the view's pixels.
        return (std::uint32_t{p[at + 2]} << 24) | (std::uint32_t{p[at + 1]} << 16) |
               (std::uint32_t{p[at]} << 8);
    };
    EXPECT_TRUE(decoder->ShowAt(0.5));
    ASSERT_EQ(decoder->pixels().size(), 160u * 90u * 4u);
    EXPECT_TRUE(IsRed(pixel()));
    // One picture lasts 1/30 s, about 0.033 s, so 0.04 allows the picture shown to be one away
    // from the time asked for.
    EXPECT_NEAR(decoder->pictureTime(), 0.5, 0.04);
    EXPECT_FALSE(decoder->ShowAt(0.5)) << "the same time shows the same picture";
    EXPECT_TRUE(decoder->ShowAt(1.5));
    EXPECT_TRUE(IsBlue(pixel()));
    // Back in time (a loop, a seek to the start): decoded again from the beginning.
    EXPECT_TRUE(decoder->ShowAt(0.2));
    EXPECT_TRUE(IsRed(pixel()));
    EXPECT_NEAR(decoder->pictureTime(), 0.2, 0.04);
    // Past the end: the last picture stays.
    decoder->ShowAt(5);
    // The picture before was red, from 0.2 s, so blue shows that the decoder went on to the end
    // and did not just keep what it had.
    EXPECT_TRUE(IsBlue(pixel()));

    EXPECT_EQ(VideoDecoder::Open(folder + "/missing.mp4", error), nullptr);
    EXPECT_NE(error.find("missing.mp4"), std::string::npos);
}

TEST_F(VideoPicturesTest, TheGamesFilmsDecodeAtTheirPortraitSize) {
    const std::string path = std::string(LUMORA_MEDIA_DIR) + "/videos/vid_elizabeth_mirror_o.mp4";
    if (std::string(LUMORA_MEDIA_DIR).empty() || !std::filesystem::exists(path)) {
        GTEST_SKIP() << "this build makes no films";
    }
    std::string error;
    auto decoder = VideoDecoder::Open(path, error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->width(), 540);
    EXPECT_EQ(decoder->height(), 960);
    ASSERT_TRUE(decoder->ShowAt(1));
    int lit = 0;
    const auto& p = decoder->pixels();
    // Looks at every 97th pixel, about 5,345 of the 518,400. As 97 does not divide the width of
    // 540, the samples spread over the columns. A pixel counts as lit when its three colours add
    // up to more than 60 of 765.
    for (std::size_t i = 0; i < p.size(); i += 4 * 97) {
        lit += p[i] + p[i + 1] + p[i + 2] > 60 ? 1 : 0;
    }
    EXPECT_GT(lit, 100);
}

TEST_F(VideoPicturesTest, APlayingVideoCardShowsTheFilmAtThePlayersTimeAndKeepsItsLastPicture) {
    VideoCard& card = MakeCard(1);
    Tick();
    EXPECT_TRUE(IsBlack(Middle())) << "a card waits, hidden, for its player";
    int ends = 0;
    card.PlaybackEnded.Add([&] { ++ends; });
    card.Enable();
    // At 60 frames a second, 30 frames reach 0.5 s, the next 60 reach 1.5 s, and the last 40 pass
    // the end at 2 s with some frames to spare, which would show an end reported twice.
    Frames(30);
    EXPECT_TRUE(IsRed(Middle()));
    Frames(60);
    EXPECT_TRUE(IsBlue(Middle()));
    EXPECT_EQ(ends, 0);
    Frames(40);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(cinematics_testing::Must(card.Player()).isPlaying());
    EXPECT_TRUE(IsBlue(Middle())) << "the film's end stays on the card";
    // Stopped: the picture is given back and the image shows its own sprite.
    cinematics_testing::Must(card.Player()).Stop();
    Tick();
    EXPECT_TRUE(IsBlack(Middle()));
}

TEST_F(VideoPicturesTest, TheCardsSpeedMovesThePictureOnFaster) {
    VideoCard& card = MakeCard(2);
    card.Enable();
    Frames(20);
    EXPECT_TRUE(IsRed(Middle()));
    // 0.75 s of game time at twice the speed is 1.5 s of film.
    Frames(25);
    // At normal speed 45 frames would reach only 0.75 s, still red, so blue depends on the card's
    // speed.
    EXPECT_TRUE(IsBlue(Middle()));
}

TEST_F(VideoPicturesTest, AFilmThatCannotBeReadIsSaidOnceAndLeavesTheImageAlone) {
    film = folder + "/not-a-film.mp4";
    ASSERT_TRUE(engine::Files::WriteAllText(film, "not a film"));
    VideoCard& card = MakeCard(1);
    card.Enable();
    // Ten frames give the warning the chance to repeat, so the count of one below means something.
    Frames(10);
    EXPECT_TRUE(IsBlack(Middle()));
    int said = 0;
    for (const std::string& line : log.Texts(engine::LogLevel::Warning)) {
        said += line.find("cannot be shown") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace lumora::frontend
