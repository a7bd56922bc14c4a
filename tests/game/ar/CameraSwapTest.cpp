/*
 * Checks two jobs of the camera swapper. On start it adds its cameras to the frame renderer's
 * overlay stack, below the top overlay; later, NextCamera and PreviousCamera show one camera of
 * the list and hide the one before. Build creates the renderer, overlays and cameras in a single
 * scene load, so all of them exist when the swapper starts.
 */
#include "game/ar/CameraSwap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/testing.h"
#include "tests/game/ar/Live.h"

namespace Tarvix::Lumora {
namespace {

using engine::Camera;
using engine::Entity;
using engine::LogLevel;
using lumora_tests::Live;

// The AR camera's frame renderer with an overlay stack, three swappable cameras (only the first
// shown) and the swapper, which starts in the frame that builds the scene.
class CameraSwapTest : public engine::testing::RuntimeTest {
  protected:
    void Build(std::vector<std::string> overlays, bool withRenderer = true) {
        LoadScene("Orlith - MainScene", [&] {
            if (withRenderer) {
                renderer = &Entity::Create("Camera Frame Renderer").AddComponent<Camera>();
                for (const std::string& name : overlays) {
                    // Overlays are listed from bottom to top, so the last name is the one that
                    // must stay on top.
                    renderer->cameraStack.emplace_back(&Entity::Create(name).AddComponent<Camera>());
                }
            }
            swap = &Entity::Create("Camera Swap").AddComponent<CameraSwap>();
            for (const char* name : {"Camera A", "Camera B", "Camera C"}) {
                Entity& holder = Entity::Create(name);
                holder.AddComponent<Camera>();
                // The list is empty only for Camera A, which makes it the one shown. This has to
                // run before the holder is added below, or every camera would start hidden.
                holder.SetActive(swap->_cameras.empty());
                swap->_cameras.emplace_back(&holder);
            }
        });
    }
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        // Reads through renderer, which stays null when Build was told to leave it out.
        for (const auto& camera : renderer->cameraStack) {
            names.push_back(Live(camera).entity().name);
        }
        return names;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& holder : swap->_cameras) {
            shown.push_back(Live(holder).activeSelf());
        }
        return shown;
    }

    Camera* renderer = nullptr;
    CameraSwap* swap = nullptr;
};

TEST_F(CameraSwapTest, AddedCamerasGoBelowTheTopOverlay) {
    struct Case {
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{"Ui Camera"}, {"Camera C", "Camera A", "Camera B", "Ui Camera"}},
        {{"Puzzle Camera", "Ui Camera"}, {"Puzzle Camera", "Camera C", "Camera A", "Camera B", "Ui Camera"}},
        // With no overlay there is none to keep on top.
        {{}, {"Camera A", "Camera B", "Camera C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.size());
        Build(c.before);
        EXPECT_EQ(Stack(), c.after);
        // A second frame must not add the cameras again.
        Tick();
        EXPECT_EQ(Stack(), c.after) << "added once";
        EXPECT_TRUE(log.lines().empty());
        // Clears the scene, so the next case does not start with a second renderer of the same
        // name.
        runtime().Reset();
    }
}

TEST_F(CameraSwapTest, WithoutTheFrameRendererNothingIsAdded) {
    Build({}, false);
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        std::vector<std::string>{"[CameraSwap] No camera named Camera Frame Renderer: no camera is added."});
}

TEST_F(CameraSwapTest, NextAndPreviousWrapAroundTheList) {
    Build({"Ui Camera"});
    enum class Op { Next, Previous };
    struct Step {
        Op op;
        // The index before the step: going on from 2 logs "2" and ends at 0.
        std::string logged;
        int index;
        std::vector<bool> shown;
    };
    // The steps form one chain, each starting where the last one ended, so their order matters.
    // Three forward steps go 0, 1, 2, 0 and three backward steps go 0, 2, 1, 0.
    const Step steps[] = {
        {Op::Next, "0", 1, {false, true, false}},     {Op::Next, "1", 2, {false, false, true}},
        {Op::Next, "2", 0, {true, false, false}},     {Op::Previous, "0", 2, {false, false, true}},
        {Op::Previous, "2", 1, {false, true, false}}, {Op::Previous, "1", 0, {true, false, false}},
    };
    for (const Step& s : steps) {
        log.Clear();
        if (s.op == Op::Next) {
            swap->NextCamera();
        } else {
            swap->PreviousCamera();
        }
        EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{s.logged});
        EXPECT_EQ(swap->actualCamera, s.index);
        EXPECT_EQ(Shown(), s.shown);
    }
}

TEST_F(CameraSwapTest, AnEmptyListOrAnIndexOutsideItStaysSafe) {
    Build({"Ui Camera"});
    swap->actualCamera = 7;
    swap->PreviousCamera();
    // Stepping back from 7 gives the last index, 2, rather than 6; below, stepping on from -3
    // gives 0 rather than -2.
    EXPECT_EQ(swap->actualCamera, 2);
    swap->actualCamera = -3;
    swap->NextCamera();
    EXPECT_EQ(swap->actualCamera, 0);
    // No camera stands at 7 or -3, so neither step hides one: A is still shown from the start, and
    // C from the step back.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));

    swap->_cameras.clear();
    log.Clear();
    swap->NextCamera();
    swap->PreviousCamera();
    // With no cameras both calls leave the index as it was and log nothing.
    EXPECT_EQ(swap->actualCamera, 0);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace Tarvix::Lumora
