#pragma once
// A capture device for the webcam's tests: it opens or refuses to, gives frames of one flat colour
// that tells their number, then fails, stalls or waits for the test, as told. Its state outlives the
// camera that owns it, so a test can still read it.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "frontend/camera/V4l2Device.h"

namespace lumora::frontend::testing {

class FakeV4l2Device : public V4l2Device {
  public:
    // What happens once the frames are given; WaitThenFail fails once the test releases it.
    enum class After { Fail, Stall, Wait, WaitThenFail };

    struct State {
        std::string openError;
        int width = 64;
        int height = 48;
        int frames = 3;
        After after = After::Wait;
        std::string failure = "fake0 stopped: No such device";
        // Set by the device: the size asked at the last open, the frames given, opens and closes.
        int askedWidth = 0;
        int askedHeight = 0;
        int given = 0;
        int opens = 0;
        int closes = 0;
        // With After::Wait and WaitThenFail, Next blocks (whatever its time-out) until `released`.
        bool waiting = false;
        bool released = false;
        std::mutex mutex;
        std::condition_variable changed;

        void Release() {
            const std::lock_guard lock(mutex);
            released = true;
            changed.notify_all();
        }
        // Blocks until the device sits in a wait.
        void AwaitWaiting() {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return waiting; });
        }
    };

    // The colour of frame `n` (from 1).
    static std::uint8_t Red(int n) { return static_cast<std::uint8_t>(40 * n); }
    static std::uint8_t Green(int n) { return static_cast<std::uint8_t>(200 - 30 * n); }
    static std::uint8_t Blue(int n) { return static_cast<std::uint8_t>(10 + 5 * n); }

    explicit FakeV4l2Device(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::string Open(int width, int height) override {
        const std::lock_guard lock(state_->mutex);
        state_->askedWidth = width;
        state_->askedHeight = height;
        ++state_->opens;
        return state_->openError;
    }
    int width() const override { return state_->width; }
    int height() const override { return state_->height; }
    Read Next(RgbFrame& frame, int, std::string& error) override {
        std::unique_lock lock(state_->mutex);
        if (state_->given < state_->frames) {
            const int n = ++state_->given;
            frame.width = state_->width;
            frame.height = state_->height;
            frame.rgb.resize(static_cast<std::size_t>(frame.width * frame.height * 3));
            for (std::size_t i = 0; i < frame.rgb.size(); i += 3) {
                frame.rgb[i] = Red(n);
                frame.rgb[i + 1] = Green(n);
                frame.rgb[i + 2] = Blue(n);
            }
            return Read::Frame;
        }
        switch (state_->after) {
            case After::Fail:
                error = state_->failure;
                return Read::Failed;
            case After::Stall:
                return Read::Timeout;
            case After::Wait:
            case After::WaitThenFail:
                state_->waiting = true;
                state_->changed.notify_all();
                state_->changed.wait(lock, [this] { return state_->released; });
                state_->waiting = false;
                if (state_->after == After::WaitThenFail) {
                    error = state_->failure;
                    return Read::Failed;
                }
                return Read::Timeout;
        }
        return Read::Timeout;
    }
    void Close() override {
        const std::lock_guard lock(state_->mutex);
        ++state_->closes;
    }

  private:
    std::shared_ptr<State> state_;
};

}  // namespace lumora::frontend::testing
