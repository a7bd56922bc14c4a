/*
 * Records a short scripted play to a file, loads it again and replays it on a freshly built scene,
 * expecting the same events in the same frames and the same engine time. Input and the view go to
 * the recorder directly, while marker sightings pass through a RecordingMarkerSource wrapped
 * around a scripted one. The runtime has to be reset between play and replay, since frame numbers
 * and time are compared exactly. Two smaller tests cover the loader's error messages and text that
 * holds line breaks.
 */
#include "frontend/input/Session.h"

#include <fstream>

#include "engine/ar/ar.h"
#include "engine/input/input.h"
#include "engine/testing.h"
#include "engine/ui/ui.h"

namespace lumora::frontend {
namespace {

using Kind = engine::InputEvent::Kind;

// A button and a tracked card; the journal says in which frame each click, recognition and loss came.
class SessionTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        const std::string folder = engine::Application::streamingAssetsPath() + "/session-tests";
        ASSERT_TRUE(engine::Files::CreateDirectory(folder));
        // The name and the id tie the test together: NightStand is what the trackable listens for,
        // and 1 is the marker id that the scripted source shows and hides.
        ASSERT_TRUE(engine::Files::WriteAllText(folder + "/targets.txt", "lumora-targets 1\nNightStand 1\n"));
        path = engine::Application::temporaryCachePath() + "/session.txt";
    }

    // Called once for the play and again after the reset, so both runs start from the same devices
    // and entities. Anything added here reaches both; anything added in a test's body reaches only
    // one.
    void Build() {
        engine::InputSimulator::AddMouse();
        LoadScene("Session", [this] {
            engine::Entity::Create("EventSystem").AddComponent<engine::EventSystem>();
            engine::Entity::Create("AR Camera").AddComponent<engine::ar::TrackerSdk>();
            auto& tracker = engine::Entity::Create("Tracker").AddComponent<engine::ar::ImageTracker>();
            tracker.targetCollectionResource.targetPath = "session-tests/targets.txt";
            auto& trackable =
                engine::Entity::Create("Cards", &tracker.entity()).AddComponent<engine::ar::ImageTrackable>();
            trackable.targetNames = {"NightStand"};
            trackable.OnImageRecognized.AddListener(
                [this](engine::ar::ImageTarget& t) { Note("+" + t.name); });
            trackable.OnImageLost.AddListener([this](engine::ar::ImageTarget& t) { Note("-" + t.name); });
            engine::Entity& canvas = engine::Entity::Create("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            canvas.AddComponent<engine::GraphicRaycaster>();
            engine::Entity& e = engine::Entity::Create("Button", &canvas);
            e.AddComponent<engine::RectTransform>().sizeDelta = {300, 300};
            e.AddComponent<engine::Image>();
            e.AddComponent<engine::Button>().onClick.AddListener([this] { Note("click"); });
        });
    }

    // An entry reads like "click@7". With the frame number in the text, comparing two journals
    // compares timing as well as order.
    void Note(const std::string& what) {
        journal.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
    }

    engine::Vector2 Centre() const {
        return {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    }

    std::string path;
    std::vector<std::string> journal;
};

TEST_F(SessionTest, AReplayReachesTheSameStateAsTheRecordedPlay) {
    Build();
    // Drops whatever was noted while the scene was loading, so the journal holds only what the
    // frames below cause. The replay does the same after its own Build.
    journal.clear();
    {
        // The enclosing block ends the recorder's life before the file is loaded further down.
        SessionRecorder recorder(path, "ko");
        engine::ar::ScriptedMarkerSource* scripted = nullptr;
        {
            auto inner = std::make_unique<engine::ar::ScriptedMarkerSource>();
            // Ownership moves into the recording wrapper and then to the installed source, so this
            // plain pointer is kept to steer the script. It is good only while that source stays
            // installed.
            scripted = inner.get();
            engine::ar::MarkerSource::Install(
                std::make_unique<RecordingMarkerSource>(std::move(inner), recorder));
        }
        auto& input = runtime().System<engine::InputSystem>();
        auto send = [&](Kind kind, engine::Vector2 at, int code = 0) {
            engine::InputEvent e;
            e.kind = kind;
            e.code = code;
            e.value = {at.x, at.y, 0};
            // The recorder and the engine get the same event before the tick, so it is filed under
            // the frame in which the engine sees it.
            recorder.Input(e);
            input.Enqueue(e);
        };
        // The steps are uneven on purpose of the check: 1/64 is exact in binary, but 1/30 and
        // 0.0171 are not, so digits lost in the file would change the summed time.
        const double steps[] = {1.0 / 64, 1.0 / 30, 0.0171,   1.0 / 64, 0.05,
                                1.0 / 64, 0.02,     1.0 / 60, 1.0 / 64, 0.01};
        for (int frame = 0; frame < 10; ++frame) {
            if (frame == 2) {
                // Journal frames run two ahead of this loop's index: shown at 2 gives
                // "+NightStand@4", released at 5 gives "click@7", hidden at 7 gives
                // "-NightStand@9".
                scripted->ShowId(1, {{0.01f, -0.02f, 0.3f}, engine::math::Euler(10, 20, 0)});
            }
            if (frame == 3) {
                send(Kind::MouseMove, Centre());
                send(Kind::MouseDown, Centre());
            }
            if (frame == 5) {
                send(Kind::MouseUp, Centre());
            }
            if (frame == 7) {
                scripted->HideId(1);
            }
            recorder.View(VirtualTable::View{{0.1f, 0.2f}, 0.3f, 40, 50});
            runtime().Tick(steps[frame]);
            // Frame closes the record, so it follows the tick; whatever is recorded during the
            // tick then belongs to the same frame as its inputs, view and step.
            recorder.Frame(steps[frame]);
        }
    }
    const std::vector<std::string> played = journal;
    // Both results are taken before the reset, which would otherwise wipe the time, and the
    // journal is cleared for the replay.
    const double playedTime = engine::Time::time();
    ASSERT_EQ(played, (std::vector<std::string>{"+NightStand@4", "click@7", "-NightStand@9"}));

    runtime().Reset();
    journal.clear();
    Build();
    journal.clear();
    std::string error;
    const auto replay = SessionReplay::Load(path, error);
    ASSERT_TRUE(replay.has_value()) << error;
    EXPECT_EQ(replay->lang(), "ko");
    ASSERT_EQ(replay->frames().size(), 10u);
    ASSERT_TRUE(replay->frames()[0].view.has_value());
    EXPECT_EQ(*replay->frames()[0].view, (VirtualTable::View{{0.1f, 0.2f}, 0.3f, 40, 50}));
    // Install hands back a reference to the source it now owns, and PlayFrame needs that reference
    // to feed it the recorded markers.
    auto& markers = engine::ar::MarkerSource::Install(std::make_unique<ReplayMarkerSource>());
    for (const SessionFrame& frame : replay->frames()) {
        PlayFrame(frame, markers, nullptr);
    }
    EXPECT_EQ(journal, played);
    // An exact comparison of doubles: it holds only if each step came back from the file bit for
    // bit and they were added in the same order.
    EXPECT_EQ(engine::Time::time(), playedTime);
}

TEST_F(SessionTest, UnreadableSessionsSayWhereTheyBreak) {
    std::string error;
    EXPECT_FALSE(SessionReplay::Load(path + ".missing", error).has_value());
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    // The number in each expected message is the line, counted from 1, where reading stops: the
    // bad input line follows a header and a good frame, hence ":3:". Only a part of the message is
    // matched.
    const std::pair<const char*, const char*> cases[] = {
        {"hello\n", ":1: not a lumora session"},
        {"lumora-session 1\nframe 0x1p-6\ninput 3 0 1 2\n", ":3: a broken input line"},
        {"lumora-session 1\nmarker 1 - 0 0\n", ":2: a broken marker line"},
        {"lumora-session 1\nframe -1\n", ":2: a broken frame line"},
        {"lumora-session 1\nwobble\n", ":2: an unknown line"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before Load opens it.
        std::ofstream(path) << text;
        EXPECT_FALSE(SessionReplay::Load(path, error).has_value());
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST_F(SessionTest, TypedTextWithLineBreaksSurvivesTheFile) {
    {
        SessionRecorder recorder(path, "");
        engine::InputEvent e;
        e.kind = Kind::Text;
        // The file is read line by line, so a raw line break here would split the entry in two;
        // the colon and the space are kept in the check as well.
        e.text = "ab\ncd: e";
        recorder.Input(e);
        // Without a Frame call the input would belong to no finished frame. The loaded frame 0
        // must hold both the text and this step.
        recorder.Frame(0.25);
    }
    std::string error;
    const auto replay = SessionReplay::Load(path, error);
    ASSERT_TRUE(replay.has_value()) << error;
    ASSERT_EQ(replay->frames().size(), 1u);
    ASSERT_EQ(replay->frames()[0].inputs.size(), 1u);
    EXPECT_EQ(replay->frames()[0].inputs[0].text, "ab\ncd: e");
    EXPECT_EQ(replay->frames()[0].dt, 0.25);
}

}  // namespace
}  // namespace lumora::frontend
