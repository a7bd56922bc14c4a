/*
 * Decides whether the player sees the webcam or the virtual table. Open starts the webcam and
 * TakeFailure asks it whether capture has ended by itself; an error from either goes through
 * FallBack, which switches to the table, keeps the message and shows it. The switch is one-way,
 * since nothing here sets onTable_ back to false. The owner has to keep calling TakeFailure,
 * because a failure on the capture thread changes nothing here until then.
 */
#include "frontend/camera/V4l2CameraService.h"

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/ui/ui.h"
#include "frontend/camera/V4l2Camera.h"
#include "frontend/camera/VirtualTable.h"

namespace lumora::frontend {

namespace {

// Uses the entity's own RectTransform or adds one. Offset and size delta are zeroed so that the
// anchors alone place the rectangle.
engine::RectTransform& Anchored(engine::Entity& entity, engine::Vector2 min, engine::Vector2 max) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&entity.transform());
    if (rect == nullptr) {
        rect = &entity.AddComponent<engine::RectTransform>();
    }
    rect->anchorMin = min;
    rect->anchorMax = max;
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 0};
    return *rect;
}

// A band near the top of the view with the message, over every other canvas, gone after a while.
void ShowNotice(const std::string& message) {
    engine::Entity& root = engine::Entity::Create(V4l2CameraService::kNoticeName);
    Anchored(root, {0, 0}, {1, 1});
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 32000;
    engine::Entity& panel = engine::Entity::Create("CameraNoticePanel", &root);
    Anchored(panel, {0.04f, 0.77f}, {0.96f, 0.895f});
    panel.AddComponent<engine::CanvasRenderer>();
    auto& fill = panel.AddComponent<engine::Image>();
    fill.color = {0.08f, 0.05f, 0.04f, 0.85f};
    fill.raycastTarget = false;
    engine::Entity& label = engine::Entity::Create("CameraNoticeText", &panel);
    Anchored(label, {0.04f, 0.05f}, {0.96f, 0.95f});
    label.AddComponent<engine::CanvasRenderer>();
    auto& text = label.AddComponent<engine::Text>();
    text.text = message;
    text.supportRichText = false;
    text.color = {1, 0.9f, 0.7f, 1};
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 18;
    text.resizeTextMaxSize = 40;
    text.raycastTarget = false;
    engine::DontDestroyOnLoad(root);
    engine::Destroy(&root, V4l2CameraService::kNoticeSeconds);
}

}  // namespace

V4l2CameraService::~V4l2CameraService() {
    webcam_.Stop();
}

std::optional<engine::ar::Error> V4l2CameraService::Open() {
    // After a fallback the webcam is not tried again, so opening succeeds at once.
    if (onTable_) {
        open_ = true;
        return std::nullopt;
    }
    if (const std::string error = webcam_.Start(); !error.empty()) {
        const std::string message = "The camera " + webcam_.name() + " could not be opened (" + error +
                                    "); playing on the virtual table.";
        // The caller still gets the error although the table takes over, and open_ is not set
        // here; a further Open then succeeds on the table.
        FallBack(message);
        return engine::ar::Error{engine::ar::Error::kCameraOpenFailed, message};
    }
    open_ = true;
    return std::nullopt;
}

void V4l2CameraService::Close() {
    if (!onTable_) {
        webcam_.Stop();
    }
    open_ = false;
}

std::optional<engine::ar::Error> V4l2CameraService::TakeFailure() {
    // A failure is reported once: the fallback below clears open_ and sets onTable_, so the next
    // call ends here.
    if (!open_ || onTable_) {
        return std::nullopt;
    }
    const std::optional<std::string> failure = webcam_.failure();
    if (!failure) {
        return std::nullopt;
    }
    // The thread has returned by itself but still needs joining, and the device closing. The
    // reason was copied out before this.
    webcam_.Stop();
    open_ = false;
    const std::string message = "The camera stopped (" + *failure + "); playing on the virtual table.";
    FallBack(message);
    return engine::ar::Error{engine::ar::Error::kCameraFailed, message};
}

bool V4l2CameraService::SetTorch(bool on) {
    if (!onTable_) {
        return false;
    }
    table_.SetTorch(on);
    return true;
}

bool V4l2CameraService::torchOn() const {
    return onTable_ && table_.torch();
}

CameraPicture& V4l2CameraService::picture() {
    if (onTable_) {
        return table_;
    }
    return webcam_;
}

void V4l2CameraService::FallBack(const std::string& message) {
    onTable_ = true;
    notice_ = message;
    ShowNotice(message);
}

}  // namespace lumora::frontend
