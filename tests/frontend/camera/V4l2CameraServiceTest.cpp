#include "frontend/camera/V4l2CameraService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/ar/ar.h"
#include "engine/testing.h"
#include "engine/ui/ui.h"
#include "frontend/camera/V4l2Camera.h"
#include "frontend/camera/V4l2MarkerSource.h"
#include "frontend/camera/VirtualTable.h"
#include "frontend/camera/VirtualTableMarkers.h"
#include "game/ar/TrackerLogEvents.h"
#include "tests/frontend/camera/FakeV4l2Device.h"

namespace lumora::frontend {
namespace {

using testing::FakeV4l2Device;
using After = FakeV4l2Device::After;

class V4l2CameraServiceTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Prepare();
    }
    // A fake webcam (told what to do by `state`) and a small table behind the camera service, and
    // the player's marker source: one sighting from the webcam, the table's known cards after it.
    void Prepare() {
        state = std::make_shared<FakeV4l2Device::State>();
        webcam = std::make_unique<V4l2Camera>(nullptr, std::make_unique<FakeV4l2Device>(state), "fake0");
        table = std::make_unique<VirtualTable>(
            nullptr, std::vector<VirtualTable::Card>{{1, "NightStand", {}, 0}, {2, "Paint", {}, 0}});
        service = &engine::ar::CameraService::Install(std::make_unique<V4l2CameraService>(*webcam, *table));
        auto seen = std::make_unique<engine::ar::ScriptedMarkerSource>();
        seen->ShowId(5);
        webcamSeen = seen->Visible();
        engine::ar::MarkerSource::Install(std::make_unique<V4l2MarkerSource>(
            *service, std::move(seen), std::make_unique<KnownPoseMarkerSource>(*table)));
    }
    void TearDown() override {
        state->Release();
        runtime().Reset();
        webcam.reset();
        table.reset();
        RuntimeTest::TearDown();
    }

    // The AR camera rig with the game's log lines bound to the SDK, as the scenes bind them.
    engine::Entity& MakeRig() {
        engine::Entity& rig = engine::Entity::Create("AR Camera");
        auto& sdk = rig.AddComponent<engine::ar::TrackerSdk>();
        auto& sdkLog = rig.AddComponent<TrackerSdkEvents>();
        sdk.OnSdkInitialized.AddPersistentListener(&sdkLog, &TrackerSdkEvents::OnSdkInitialized);
        sdk.OnCameraOpened.AddPersistentListener(&sdkLog, &TrackerSdkEvents::OnCameraOpened);
        sdk.OnCameraError.AddPersistentListener(&sdkLog, &TrackerSdkEvents::OnCameraError);
        return rig;
    }

    static bool Eventually(const std::function<bool()>& reached) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!reached()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            std::this_thread::yield();
        }
        return true;
    }

    static std::string NoticeText() {
        engine::Entity* notice = engine::Entity::Find(V4l2CameraService::kNoticeName);
        if (notice == nullptr) {
            return {};
        }
        auto* text = notice->GetComponentInChildren<engine::Text>();
        return text == nullptr ? "(no text)" : text->text;
    }

    std::shared_ptr<FakeV4l2Device::State> state;
    std::unique_ptr<V4l2Camera> webcam;
    std::unique_ptr<VirtualTable> table;
    V4l2CameraService* service = nullptr;
    std::vector<engine::ar::MarkerSighting> webcamSeen;
};

// A webcam that cannot be opened, or fails in the middle of a game, goes through the SDK's camera
// error (the game's log lines); the player then plays on the virtual table, whose cards are found,
// whose lamp is the torch, with the reason on screen for a while. A later SDK opens the table
// without trying the webcam again.
TEST_F(V4l2CameraServiceTest, AFailingWebcamFallsBackToTheVirtualTable) {
    struct Case {
        const char* label;
        std::function<void(FakeV4l2Device::State&)> setUp;
        std::string message;
    };
    const Case cases[] = {
        {"cannot be opened",
         [](FakeV4l2Device::State& s) { s.openError = "cannot open fake0: Device or resource busy"; },
         "The camera fake0 could not be opened (cannot open fake0: Device or resource busy); playing on the "
         "virtual table."},
        {"unplugged mid-game",
         [](FakeV4l2Device::State& s) {
             // Unplugged once the test has seen it play, however slowly the frames come.
             s.frames = 3;
             s.after = After::WaitThenFail;
         },
         "The camera stopped (fake0 stopped: No such device); playing on the virtual table."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        state->Release();
        runtime().Reset();
        Prepare();
        c.setUp(*state);
        log.Clear();
        engine::Entity& rig = MakeRig();
        Frames(2);
        if (state->openError.empty()) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Lumora AR - Camera successfully opened."));
            EXPECT_TRUE(webcam->running());
            EXPECT_EQ(&service->picture(), webcam.get());
            EXPECT_EQ(engine::ar::MarkerSource::Current().Visible(), webcamSeen);
            EXPECT_FALSE(service->hasTorch()) << "a webcam has no torch to switch";
            EXPECT_EQ(NoticeText(), "");
            state->Release();
            ASSERT_TRUE(Eventually([&] { return webcam->failure().has_value(); }));
            Frames(2);
        }
        EXPECT_EQ(
            log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Lumora AR - Couldn't open camera.", "Lumora AR - " + c.message}));
        EXPECT_FALSE(engine::ar::TrackerSdk::Instance()->isCameraOpen());
        EXPECT_TRUE(service->onTable());
        EXPECT_FALSE(webcam->running());
        EXPECT_EQ(&service->picture(), table.get());
        const auto tableSeen = KnownPoseMarkerSource(*table).Visible();
        ASSERT_FALSE(tableSeen.empty());
        EXPECT_EQ(engine::ar::MarkerSource::Current().Visible(), tableSeen);
        EXPECT_TRUE(service->hasTorch());
        EXPECT_TRUE(service->SetTorch(true));
        EXPECT_TRUE(table->torch());
        EXPECT_EQ(NoticeText(), c.message);
        EXPECT_EQ(service->notice(), c.message);

        Frames(static_cast<int>(V4l2CameraService::kNoticeSeconds) - 1, 1.0);
        EXPECT_EQ(NoticeText(), c.message) << "still shown";
        Frames(2, 1.0);
        EXPECT_EQ(NoticeText(), "") << "gone after a while";

        const int opens = state->opens;
        engine::DestroyImmediate(&rig);
        log.Clear();
        MakeRig();
        Frames(2);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Lumora AR - Camera successfully opened."));
        EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
        EXPECT_EQ(state->opens, opens) << "the webcam is not tried again";
        EXPECT_EQ(&service->picture(), table.get());
    }
}

// The webcam captures only while the SDK holds the camera open.
TEST_F(V4l2CameraServiceTest, TheWebcamRunsWhileTheSdkHoldsItOpen) {
    engine::Entity& rig = MakeRig();
    EXPECT_FALSE(webcam->running());
    Frames(2);
    EXPECT_TRUE(webcam->running());
    EXPECT_TRUE(service->isOpen());
    state->AwaitWaiting();
    state->Release();
    engine::DestroyImmediate(&rig);
    EXPECT_FALSE(webcam->running());
    EXPECT_FALSE(service->isOpen());
    EXPECT_GE(state->closes, 1);
    EXPECT_FALSE(service->onTable());
}

}  // namespace
}  // namespace lumora::frontend
