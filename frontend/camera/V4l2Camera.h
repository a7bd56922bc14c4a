#pragma once
// A webcam as the player's camera: a capture thread reads the device and hands over the newest
// frame; the game's thread takes whatever frame is newest when it draws or detects, and never waits
// for the device. A device that fails, or gives no picture for a while, leaves the camera failed with
// the reason.

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frontend/camera/CameraPicture.h"
#include "frontend/camera/V4l2Device.h"

namespace lumora::frontend {

class V4l2Camera : public CameraPicture {
  public:
    // The size asked of the device (it may give another).
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    // Horizontal field of view assumed for a webcam without a calibration, in degrees.
    static constexpr float kFieldOfView = 70;
    // How long each wait for a frame lasts, and how many empty waits in a row count as a stall.
    static constexpr int kWaitMs = 100;
    static constexpr int kStalledWaits = 30;

    // `renderer` may be null (no window): frames are still taken, for GreyFrame().
    V4l2Camera(SDL_Renderer* renderer, std::unique_ptr<V4l2Device> device, std::string name);
    ~V4l2Camera() override;
    V4l2Camera(const V4l2Camera&) = delete;
    V4l2Camera& operator=(const V4l2Camera&) = delete;

    // Opens the device and starts capturing; empty when it runs, else why not. Starting a running
    // camera does nothing.
    std::string Start();
    // Stops the capture thread and closes the device; the last frame stays shown.
    void Stop();
    bool running() const { return thread_.joinable(); }
    // Why the capture stopped on its own; nullopt while it runs (or was stopped on purpose).
    std::optional<std::string> failure() const;
    // The device path or name, as messages show it.
    const std::string& name() const { return name_; }
    // Frames handed over by the capture thread so far.
    std::uint64_t framesCaptured() const { return captured_.load(); }

    // The newest frame, uploaded when it is newer than the one shown; nullptr before the first.
    SDL_Texture* Picture() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    float focalLength() const override;
    void SetFocalLength(float pixels) { focalLength_ = pixels; }
    // The newest frame in 8-bit grey, width() x height(), row by row; black before the first.
    std::vector<std::uint8_t> GreyFrame() override;

  private:
    void Capture();
    // Moves a frame newer than the one shown into `shown_`; true when there was one.
    bool TakeNewest();

    SDL_Renderer* renderer_;
    std::unique_ptr<V4l2Device> device_;
    std::string name_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> captured_{0};

    // Shared with the capture thread: the newest frame not yet taken, and a failure.
    mutable std::mutex mutex_;
    RgbFrame pending_;
    bool fresh_ = false;
    std::optional<std::string> failure_;

    // The game thread's own: the frame shown and its picture.
    RgbFrame shown_;
    bool uploaded_ = false;
    SDL_Texture* texture_ = nullptr;
    int width_ = kWidth;
    int height_ = kHeight;
    float focalLength_ = 0;
};

}  // namespace lumora::frontend
