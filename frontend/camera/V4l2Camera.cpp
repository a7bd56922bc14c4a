/*
 * Runs a webcam on two threads. Start opens the device and launches Capture, which swaps finished
 * frames into pending_ under mutex_; Picture and GreyFrame, on the game's thread, swap the newest
 * one into shown_ through TakeNewest and then work on it without the lock. There is no queue: a
 * frame not taken in time is replaced by the next. When Capture gives up it leaves a reason in
 * failure_ and returns, and its thread stays joinable until Stop joins it.
 */
#include "frontend/camera/V4l2Camera.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace lumora::frontend {

V4l2Camera::V4l2Camera(SDL_Renderer* renderer, std::unique_ptr<V4l2Device> device, std::string name)
    : renderer_(renderer), device_(std::move(device)), name_(std::move(name)) {}

V4l2Camera::~V4l2Camera() {
    Stop();
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
}

std::string V4l2Camera::Start() {
    // A thread that ended on a failure is still joinable, so the failure has to be checked as well
    // before calling the camera running.
    if (thread_.joinable() && !failure()) {
        return {};
    }
    // Joins a thread that has already failed; assigning a new std::thread over a joinable one
    // would end the program.
    Stop();
    {
        const std::lock_guard lock(mutex_);
        failure_.reset();
        fresh_ = false;
    }
    if (std::string error = device_->Open(kWidth, kHeight); !error.empty()) {
        device_->Close();
        return error;
    }
    if (device_->width() != width_ || device_->height() != height_) {
        width_ = device_->width();
        height_ = device_->height();
        shown_ = {};
        uploaded_ = false;
    }
    // Cleared before the thread starts, or Capture would leave its loop at once.
    stopping_ = false;
    thread_ = std::thread([this] { Capture(); });
    return {};
}

void V4l2Camera::Stop() {
    if (thread_.joinable()) {
        stopping_ = true;
        thread_.join();
    }
    // Closed after the join, because Capture uses the device until it returns.
    device_->Close();
}

std::optional<std::string> V4l2Camera::failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
}

void V4l2Camera::Capture() {
    RgbFrame frame;
    int emptyWaits = 0;
    std::string error;
    while (!stopping_) {
        switch (device_->Next(frame, kWaitMs, error)) {
            case V4l2Device::Read::Frame: {
                emptyWaits = 0;
                {
                    const std::lock_guard lock(mutex_);
                    // The swap hands the previous buffer back to this loop, so Next can reuse its
                    // storage and the lock is held briefly.
                    std::swap(frame, pending_);
                    fresh_ = true;
                }
                ++captured_;
                break;
            }
            case V4l2Device::Read::Timeout:
                // 30 empty waits of 100 ms make a stall of 3 seconds; a frame in between starts
                // the count again.
                if (++emptyWaits >= kStalledWaits) {
                    const std::lock_guard lock(mutex_);
                    failure_ = name_ + " gave no picture for " +
                               std::to_string(kStalledWaits * kWaitMs / 1000) + " seconds";
                    return;
                }
                break;
            case V4l2Device::Read::Failed: {
                const std::lock_guard lock(mutex_);
                failure_ = error.empty() ? name_ + " stopped" : error;
                return;
            }
        }
    }
}

bool V4l2Camera::TakeNewest() {
    const std::lock_guard lock(mutex_);
    if (!fresh_) {
        return false;
    }
    std::swap(pending_, shown_);
    fresh_ = false;
    uploaded_ = false;
    return true;
}

SDL_Texture* V4l2Camera::Picture() {
    TakeNewest();
    if (renderer_ == nullptr || shown_.rgb.empty() || uploaded_) {
        return texture_;
    }
    int textureW = 0;
    int textureH = 0;
    if (texture_ != nullptr) {
        SDL_QueryTexture(texture_, nullptr, nullptr, &textureW, &textureH);
    }
    if (texture_ == nullptr || textureW != shown_.width || textureH != shown_.height) {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     shown_.width, shown_.height);
        if (texture_ == nullptr) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(texture_, nullptr, shown_.rgb.data(), shown_.width * 3);
    uploaded_ = true;
    return texture_;
}

float V4l2Camera::focalLength() const {
    if (focalLength_ > 0) {
        return focalLength_;
    }
    const float half = kFieldOfView / 2 * std::numbers::pi_v<float> / 180;
    // At a width of 1280 and 70 degrees this is 640 / tan(35°), about 914 pixels.
    return static_cast<float>(width_) / 2 / std::tan(half);
}

std::vector<std::uint8_t> V4l2Camera::GreyFrame() {
    TakeNewest();
    const std::size_t pixels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    std::vector<std::uint8_t> grey(pixels, 0);
    if (shown_.width != width_ || shown_.height != height_ || shown_.rgb.size() < pixels * 3) {
        return grey;
    }
    const std::uint8_t* rgb = shown_.rgb.data();
    for (std::size_t i = 0; i < pixels; ++i, rgb += 3) {
        // The weights add up to 256, so white stays 255 after the shift.
        grey[i] = static_cast<std::uint8_t>((rgb[0] * 77u + rgb[1] * 150u + rgb[2] * 29u) >> 8);
    }
    return grey;
}

}  // namespace lumora::frontend
