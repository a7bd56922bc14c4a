/*
 * Checks where a dragged piece ends up on an overlay canvas, on a canvas drawn through a camera,
 * and when it has been given no canvas. Build makes the scene for one of these setups, DragTo
 * plays the drag and returns the final world position, and ExpectNear compares it with the
 * expected point.
 */
#include "game/enigmas/DraggableEnigmaObject.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/testing.h"
#include "engine/ui/ui.h"

namespace {

using Tarvix::Lumora::DraggableEnigmaObject;

class DraggableEnigmaObjectTest : public engine::testing::RuntimeTest {
  protected:
    void Build(bool cameraMode, bool withCanvas = true) {
        engine::Entity::Create("EventSystem").AddComponent<engine::EventSystem>();
        auto& mainCamera = engine::Entity::Create("Main Camera");
        mainCamera.tag = "MainCamera";
        mainCamera.AddComponent<engine::Camera>();
        auto& uiCameraEntity = engine::Entity::Create("UI Camera");
        // Away from the origin, this camera maps a screen point to another world point than one
        // left at the origin, so converting through the wrong camera shows up in the result.
        uiCameraEntity.transform().SetPosition({3, -2, 5});
        uiCamera = &uiCameraEntity.AddComponent<engine::Camera>();

        auto& canvasEntity = engine::Entity::Create("Puzzle Canvas");
        canvasEntity.AddComponent<engine::RectTransform>();
        canvas = &canvasEntity.AddComponent<engine::Canvas>();
        canvasEntity.AddComponent<engine::GraphicRaycaster>();
        if (cameraMode) {
            canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
            canvas->worldCamera = uiCamera;
            // The expected point in the camera case is computed at this same depth, so the two
            // numbers must change together.
            canvas->planeDistance = 40;
        }
        auto& pieceEntity = engine::Entity::Create("Cog", &canvasEntity);
        auto& rect = pieceEntity.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = {-200, 300};
        rect.sizeDelta = {120, 120};
        pieceEntity.AddComponent<engine::CanvasRenderer>();
        pieceEntity.AddComponent<engine::Image>();
        piece = &pieceEntity.AddComponent<DraggableEnigmaObject>();
        if (withCanvas) {
            piece->_canvas = canvas;
            piece->_canvasRect = canvas->rectTransform().rect();
        }
    }
    engine::Vector3 DragTo(engine::Vector2 screen) {
        // An ASSERT cannot be used in a function that returns a value, so a drag that does not
        // start is reported here and the position is still returned.
        EXPECT_TRUE(engine::InputSimulator::Drag(piece->entity(), screen, 4));
        Frames(engine::InputSimulator::DragFrames(4));
        return piece->transform().position();
    }

    engine::Camera* uiCamera = nullptr;
    engine::Canvas* canvas = nullptr;
    DraggableEnigmaObject* piece = nullptr;
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(DraggableEnigmaObjectTest, ADragPutsThePieceUnderThePointerOnItsCanvas) {
    for (const engine::Vector2 to : {engine::Vector2{700, 500}, engine::Vector2{120.5f, 1800}}) {
        // Each setup gets a fresh runtime, as a second Build would otherwise add its cameras and
        // canvas to the first scene. The framework also calls SetUp before the body and TearDown
        // after it, so both have to bear being repeated.
        SetUp();
        Build(false);
        // An overlay canvas's world is the screen's pixels.
        ExpectNear(DragTo(to), {to, 0});
        TearDown();

        SetUp();
        Build(true);
        ExpectNear(DragTo(to), uiCamera->ScreenToWorldPoint({to, 40}));
        TearDown();
    }
}

TEST_F(DraggableEnigmaObjectTest, APieceWithoutItsCanvasStaysWhereItIs) {
    Build(false, false);
    // The position is read after a frame, so that a shift made by the first layout is not mistaken
    // for a drag.
    Tick();
    const engine::Vector3 before = piece->transform().position();
    ExpectNear(DragTo({700, 500}), before);
}

}  // namespace
