#pragma once
// One video capture device as the webcam reads it: opened at a size, then one RGB frame at a time.
// `LibV4l2Device` is the real one, through libv4l2 (which converts whatever the camera sends into
// RGB); tests put a device of their own in its place.

#include <cstdint>
#include <string>
#include <vector>

namespace lumora::frontend {

// A colour picture, 3 bytes a pixel (red, green, blue), row by row, no padding.
struct RgbFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

class V4l2Device {
  public:
    enum class Read { Frame, Timeout, Failed };

    virtual ~V4l2Device() = default;

    // Opens the device and starts it streaming frames of about `width` x `height` (the device may
    // choose another size: width() and height() say which). Empty when it streams, else why not.
    virtual std::string Open(int width, int height) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Waits at most `timeoutMs` for the next frame and puts it into `frame` (its storage reused).
    // Failed sets `error`; the device is then of no more use until it is opened again.
    virtual Read Next(RgbFrame& frame, int timeoutMs, std::string& error) = 0;
    // Stops streaming and lets the device go; safe to call more than once.
    virtual void Close() = 0;
};

class LibV4l2Device : public V4l2Device {
  public:
    explicit LibV4l2Device(std::string path) : path_(std::move(path)) {}
    ~LibV4l2Device() override;
    LibV4l2Device(const LibV4l2Device&) = delete;
    LibV4l2Device& operator=(const LibV4l2Device&) = delete;

    std::string Open(int width, int height) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    Read Next(RgbFrame& frame, int timeoutMs, std::string& error) override;
    void Close() override;

    const std::string& path() const { return path_; }

  private:
    struct Buffer {
        void* start = nullptr;
        std::size_t length = 0;
    };

    std::string Fail(const std::string& what);

    std::string path_;
    int fd_ = -1;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t bytesPerLine_ = 0;
    bool streaming_ = false;
    // Mapped driver buffers when the device streams, else frames come through read().
    std::vector<Buffer> buffers_;
    std::vector<std::uint8_t> readBuffer_;
};

}  // namespace lumora::frontend
