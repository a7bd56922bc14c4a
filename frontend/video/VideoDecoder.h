#pragma once
// Decodes a video file's pictures with libavformat and libavcodec, in order, into 32-bit pixels
// (libswscale): the picture shown at a given time is the last one whose time has come.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace lumora::frontend {

class VideoDecoder {
  public:
    // Empty, with the reason in `error`, when the file cannot be read or has no video stream.
    static std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Seconds, as the file says; 0 when it does not.
    double duration() const { return duration_; }

    // Moves the picture on to the one shown at `seconds` (decoding from the start again when that
    // is before the current picture). True when the picture changed.
    bool ShowAt(double seconds);
    // The current picture, bytes B, G, R, A (0xAARRGGBB words, the frame's own format), `width() * 4`
    // per row; empty before the first.
    std::span<const std::uint8_t> pixels() const {
        return {pixels_.data(), pixels_.empty() ? 0 : static_cast<std::size_t>(width_) * height_ * 4};
    }
    // The current picture's time in seconds; negative before the first.
    double pictureTime() const { return pictureTime_; }

  private:
    struct Codec;
    VideoDecoder();
    // The next picture in the file into `next_`; false at the end or on a broken file.
    bool DecodeNext();
    void Rewind();
    void Convert();

    std::unique_ptr<Codec> codec_;
    int width_ = 0;
    int height_ = 0;
    double duration_ = 0;
    double pictureTime_ = -1;
    // A decoded picture waiting for its time, and its time.
    bool hasNext_ = false;
    double nextTime_ = 0;
    bool ended_ = false;
    // The picture, with room after it for the scaler's wide writes.
    std::vector<std::uint8_t> pixels_;
};

}  // namespace lumora::frontend
