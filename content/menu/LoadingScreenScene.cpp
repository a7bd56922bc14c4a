/*
 * Registers a builder that lays out the loading screen: a background, a framed progress bar and a
 * localized text on one canvas. The bar is a horizontally filled image handed to the LoadingScreen
 * component, which is given nothing else to show progress with.
 */
#include "content/menu/LoadingScreenScene.h"

#include "content/SceneNames.h"
#include "content/builders/Ui.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/core/LoadingScreen.h"

namespace lumora::content {
namespace {

// Menu, loading, intro and epilogue screens draw over the dialog bar.
constexpr int kFullScreenSortingOrder = 20;

void BuildLoadingScreen() {
    engine::Entity& canvas = MakeCanvas("LoadingCanvas", kFullScreenSortingOrder).entity();
    MakeImage("LoadingBackground", canvas, engine::Color{0.05f, 0.04f, 0.06f, 1});

    engine::Entity& screenEntity = engine::Entity::Create("LoadingScreen", &canvas);
    Stretch(screenEntity);
    auto& screen = screenEntity.AddComponent<LoadingScreen>();

    engine::Entity& bar = engine::Entity::Create("LoadingBar", &screenEntity);
    // The outer bar is the dark track; the fill is its child and is a separate image, so that the
    // track keeps its full width.
    Place(bar, {0, -200}, {800, 40});
    bar.AddComponent<engine::CanvasRenderer>();
    bar.AddComponent<engine::Image>().color = engine::Color{0.2f, 0.18f, 0.16f, 1};
    engine::Image& fill = MakeImage("LoadingBarFill", bar, engine::Color{0.95f, 0.75f, 0.35f, 1}, false);
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    // Starts empty, so no full bar shows before the first progress arrives.
    fill.SetFillAmount(0);
    screen._loadingBar = &fill;

    Place(MakeLocalizedLabel("LoadingText", screenEntity, "LoadingText", 56).entity(), {0, -80}, {800, 100});
}

}  // namespace

void RegisterLoadingScreen() {
    // Passes the builder itself without calling it, so registering creates no entities.
    engine::SceneCatalog::Register(kLoadingScreenScene, BuildLoadingScreen);
}

}  // namespace lumora::content
