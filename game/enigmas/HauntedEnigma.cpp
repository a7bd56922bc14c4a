/*
 * Wraps a puzzle's showing and hiding with changes to the surrounding interface. Awake finds the
 * tracker and moves the parent canvas to the UI camera; OnEnable and OnDisable then mirror each
 * other over tracking, dialog text and buttons. Overrides in derived puzzles must call both, or
 * one of these stays switched the wrong way.
 */
#include "game/enigmas/HauntedEnigma.h"

#include <fmt/format.h>

#include "engine/camera/Camera.h"
#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameManager.h"
#include "game/enigmas/UiCamera.h"
#include "game/ui/DialogBar.h"
#include "game/ui/UiManager.h"

namespace Tarvix::Lumora {

void HauntedEnigma::Awake() {
    Enigma::Awake();
    trackerDisable = GetComponent<TrackerCanvas>();
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
    Tools::UiCamera* uiCamera = Tools::UiCamera::Instance();
    engine::Camera* camera = uiCamera != nullptr ? uiCamera->Camera() : nullptr;
    if (canvas != nullptr && camera != nullptr) {
        engine::Debug::Log("Change render canvas mode", this);
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
        // Places the canvas at the camera's far limit, behind nearer things that camera draws.
        canvas->planeDistance = camera->farClipPlane;
        canvas->UpdateLayout();
        engine::Debug::Log(fmt::format("[Plane distance]{}", canvas->planeDistance), this);
    }
}

void HauntedEnigma::OnEnable() {
    // Read before the dialog bar is touched, since `level` decides whether the bar is updated; the
    // tutorial's text is left alone.
    if (const GameManager* game = GameManager::Instance()) {
        level = game->Level();
    }
    if (trackerDisable) {
        trackerDisable->DisableTracking();
    }
    if (DialogBar* bar = DialogBar::Instance(); bar != nullptr && level != ARLevel::Tutorial) {
        bar->DialogUpdate(_sceneName);
    }
    if (UiManager* ui = UiManager::Instance(); ui != nullptr && ui->buttonsToHide) {
        ui->buttonsToHide->SetActive(false);
    }
    // May restart an interrupted resolution, so it comes once the interface is set up.
    Enigma::OnEnable();
}

void HauntedEnigma::OnDisable() {
    Enigma::OnDisable();
    if (trackerDisable) {
        trackerDisable->EnableTracking();
    }
    if (DialogBar* bar = DialogBar::Instance(); bar != nullptr && level != ARLevel::Tutorial) {
        // Uses the level stored at the last showing: Orlith gives "Orlith - MainScene".
        bar->DialogUpdate(std::string(::ToString(level)) + " - MainScene");
    }
    if (UiManager* ui = UiManager::Instance(); ui != nullptr && ui->buttonsToHide) {
        ui->buttonsToHide->SetActive(true);
    }
}

void HauntedEnigma::Resolve() {
    if (!isStandedBy) {
        isResolved = true;
    }
}

}  // namespace Tarvix::Lumora
