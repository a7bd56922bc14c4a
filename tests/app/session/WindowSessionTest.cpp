#include "app/session/WindowSession.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/ar/ar.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/camera/VirtualTable.h"
#include "frontend/input/InputRouter.h"
#include "frontend/window/FrameLoop.h"
#include "tests/frontend/PlayerRig.h"

namespace lumora::session {
namespace {

namespace fe = lumora::frontend;

// The player's window over the virtual table, with a tracker whose NightStand card carries a red
// square as large as the card's code; the script's markers come from the scripted marker source.
class WindowSessionTest : public fe::testing::PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        folder = engine::Application::temporaryCachePath() + "/window-session";
        std::filesystem::remove_all(folder);
        const std::string packaged = engine::Application::streamingAssetsPath() + "/window-session";
        ASSERT_TRUE(engine::Files::CreateDirectory(packaged));
        ASSERT_TRUE(
            engine::Files::WriteAllText(packaged + "/targets.txt", "lumora-targets 1\nNightStand 1\n"));
        table = std::make_unique<fe::VirtualTable>(
            window->renderer(), std::vector<fe::VirtualTable::Card>{{1, "NightStand", {}, 0}});
        // The camera looks at bare table, so only the augmentation can be red.
        table->view().target = {0.5f, 0.4f};
        LoadScene("Window session", [] {
            engine::Entity::Create("AR Camera").AddComponent<engine::ar::TrackerSdk>();
            auto& tracker = engine::Entity::Create("Tracker").AddComponent<engine::ar::ImageTracker>();
            tracker.targetCollectionResource.targetPath = "window-session/targets.txt";
            auto& trackable =
                engine::Entity::Create("Cards", &tracker.entity()).AddComponent<engine::ar::ImageTrackable>();
            trackable.targetNames = {"NightStand"};
            auto& red =
                engine::Assets::Create<engine::Sprite>("Red", 100.0f, 100.0f, engine::Color{1, 0, 0, 1});
            red.pixelsPerUnit = 100 / fe::VirtualTable::kCardSize;
            trackable.OnImageRecognized.AddListener([&red](engine::ar::ImageTarget& target) {
                auto& content = engine::Entity::Create("Content", target.augmentationRoot.Get());
                content.AddComponent<engine::SpriteRenderer>().sprite = &red;
            });
        });
    }

    void TearDown() override {
        runtime().System<fe::DrawPhase>().draw = nullptr;
        table.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(engine::Application::streamingAssetsPath() + "/window-session");
        PlayerTest::TearDown();
    }

    void DrawNow() override {
        table->Render();
        frames->Draw(table.get());
    }

    // Plays the script in the window's frame loop; the exit status.
    int Play(const std::string& lines) {
        auto parsed = SessionScript::Parse(lines, "window.txt");
        if (parsed.error) {
            ADD_FAILURE() << parsed.error->ToString();
            return -1;
        }
        fe::InputRouter input(*window, table.get());
        input.feedsEngine = false;
        fe::FrameLoop loop(*window, input);
        loop.paced = false;
        WindowSession session(*window, loop, std::move(*parsed.script));
        const int status = session.Run();
        failure = session.failure();
        frames_ = session.runner().frames();
        return status;
    }

    // Whether the PNG's pixel at (x, y) of the view is the augmentation's red; fails when the file
    // is missing or not the view's size.
    bool RedAt(const std::string& path, int x, int y) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded == nullptr) {
            ADD_FAILURE() << path << ": " << IMG_GetError();
            return false;
        }
        SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        EXPECT_EQ(png->w, window->viewWidth());
        EXPECT_EQ(png->h, window->viewHeight());
        const auto* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch + 4 * x;
        const bool red = p[0] > 200 && p[1] < 60 && p[2] < 60;
        SDL_FreeSurface(png);
        return red;
    }

    std::unique_ptr<fe::VirtualTable> table;
    std::string folder;
    std::string failure;
    long long frames_ = 0;
};

TEST_F(WindowSessionTest, AShownCardIsInTheScreenshotAndNotBeforeIt) {
    const std::string before = folder + "/before.png";
    const std::string after = folder + "/shots/after.png";
    ASSERT_EQ(Play("screenshot " + before + "\nshow NightStand\nwait 0.1\nscreenshot " + after + "\n"), 0)
        << failure;
    EXPECT_GE(frames_, 6);
    const int cx = window->viewWidth() / 2;
    const int cy = window->viewHeight() / 2;
    // Before any frame: the game as it stands, without the card.
    EXPECT_FALSE(RedAt(before, cx, cy));
    // The card faces the camera at 30 cm: its content covers the middle of the view, and the
    // view's corner still shows the table.
    EXPECT_TRUE(RedAt(after, cx, cy));
    EXPECT_TRUE(RedAt(after, cx + 60, cy - 60));
    EXPECT_FALSE(RedAt(after, 10, 10));
}

TEST_F(WindowSessionTest, AFailedExpectationEndsTheSessionWithItsLine) {
    EXPECT_EQ(Play("show NightStand\nwait 0.05\nexpect scene \"Elsewhere\"\nwait 5\n"), 1);
    EXPECT_NE(failure.find("window.txt:3:"), std::string::npos) << failure;
    // It stopped at the failing line: the five seconds after it were not played.
    EXPECT_LT(frames_, 60);
}

TEST_F(WindowSessionTest, ClosingTheWindowBeforeTheEndIsAFailure) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    EXPECT_EQ(Play("wait 5\n"), 1);
    EXPECT_EQ(failure, "the window was closed before the session ended");
    EXPECT_EQ(frames_, 0);
}

}  // namespace
}  // namespace lumora::session
