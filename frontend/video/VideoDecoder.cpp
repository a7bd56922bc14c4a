/*
 * Plays a file's video stream forward on demand. ShowAt pulls pictures through DecodeNext until
 * the next one lies in the future, leaves that one waiting, and has Convert turn the last one due
 * into BGRA pixels. Two frames carry the pictures: the decoder fills one, the other holds what is
 * shown, and hasNext_ marks the first as taken so that nothing decodes over it. Going back in time
 * means Rewind and decoding forward from the start again.
 */
#include "frontend/video/VideoDecoder.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace lumora::frontend {

// Owns the FFmpeg objects of one open file. The free calls accept null, so a decoder dropped
// halfway through Open releases just what it had made.
struct VideoDecoder::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* context = nullptr;
    AVPacket* packet = nullptr;
    // The picture being decoded, and the one shown.
    AVFrame* frame = nullptr;
    AVFrame* shown = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    // Seconds per tick of the stream's time stamps: at 1/90000, a stamp of 180000 is 2 seconds.
    double timeBase = 0;
    // The stream's first time stamp, in seconds: pictures are timed from it.
    double start = 0;

    ~Codec() {
        sws_freeContext(scaler);
        av_frame_free(&shown);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
        avformat_close_input(&format);
    }
};

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

VideoDecoder::VideoDecoder() : codec_(std::make_unique<Codec>()) {}

// Defined here because the unique_ptr needs the complete Codec to destroy it.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, std::string& error) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder());
    Codec& c = *decoder->codec_;
    if (const int code = avformat_open_input(&c.format, path.c_str(), nullptr, nullptr); code < 0) {
        error = path + ": " + AvError(code);
        return nullptr;
    }
    if (const int code = avformat_find_stream_info(c.format, nullptr); code < 0) {
        error = path + ": " + AvError(code);
        return nullptr;
    }
    const AVCodec* found = nullptr;
    c.stream = av_find_best_stream(c.format, AVMEDIA_TYPE_VIDEO, -1, -1, &found, 0);
    if (c.stream < 0 || found == nullptr) {
        error = path + ": no video stream";
        return nullptr;
    }
    AVStream* stream = c.format->streams[c.stream];
    c.context = avcodec_alloc_context3(found);
    if (c.context == nullptr || avcodec_parameters_to_context(c.context, stream->codecpar) < 0 ||
        avcodec_open2(c.context, found, nullptr) < 0) {
        error = path + ": the video cannot be decoded";
        return nullptr;
    }
    c.packet = av_packet_alloc();
    c.frame = av_frame_alloc();
    c.shown = av_frame_alloc();
    if (c.packet == nullptr || c.frame == nullptr || c.shown == nullptr) {
        error = path + ": out of memory";
        return nullptr;
    }
    c.timeBase = av_q2d(stream->time_base);
    c.start = stream->start_time != AV_NOPTS_VALUE ? static_cast<double>(stream->start_time) * c.timeBase : 0;
    decoder->width_ = c.context->width;
    decoder->height_ = c.context->height;
    if (stream->duration != AV_NOPTS_VALUE) {
        decoder->duration_ = static_cast<double>(stream->duration) * c.timeBase;
    } else if (c.format->duration != AV_NOPTS_VALUE) {
        // The container counts its duration in AV_TIME_BASE units, not in the stream's own time
        // base.
        decoder->duration_ = static_cast<double>(c.format->duration) / AV_TIME_BASE;
    }
    if (decoder->width_ <= 0 || decoder->height_ <= 0) {
        error = path + ": the video has no picture size";
        return nullptr;
    }
    return decoder;
}

bool VideoDecoder::DecodeNext() {
    Codec& c = *codec_;
    while (!ended_) {
        // One packet may yield no picture or several, so the decoder is asked for pictures before
        // it is fed more of the file.
        const int received = avcodec_receive_frame(c.context, c.frame);
        if (received == 0) {
            const std::int64_t stamp = c.frame->best_effort_timestamp != AV_NOPTS_VALUE
                                           ? c.frame->best_effort_timestamp
                                           : c.frame->pts;
            // A picture without a time stamp follows the one before it.
            nextTime_ = stamp != AV_NOPTS_VALUE ? static_cast<double>(stamp) * c.timeBase - c.start
                                                : std::max(pictureTime_, 0.0);
            hasNext_ = true;
            return true;
        }
        if (received == AVERROR_EOF) {
            ended_ = true;
            break;
        }
        // Other errors count as the end of the video, so the last picture shown stays.
        if (received != AVERROR(EAGAIN)) {
            ended_ = true;
            break;
        }
        // The decoder wants more of the file.
        const int read = av_read_frame(c.format, c.packet);
        if (read < 0) {
            // A null packet tells the decoder that no more input comes. It then hands out the
            // pictures it held back for reordering and reports AVERROR_EOF, which ends the loop
            // above.
            avcodec_send_packet(c.context, nullptr);
            continue;
        }
        if (c.packet->stream_index == c.stream) {
            avcodec_send_packet(c.context, c.packet);
        }
        // Packets of other streams hold a reference too, so it is dropped whether or not the
        // packet was sent.
        av_packet_unref(c.packet);
    }
    return false;
}

void VideoDecoder::Convert() {
    Codec& c = *codec_;
    AVFrame* frame = c.shown;
    // The scaler is kept while the picture's size and format stay the same and remade when they
    // change. The output keeps the size read in Open, so a caller's texture of that size goes on
    // fitting.
    c.scaler =
        sws_getCachedContext(c.scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                             width_, height_, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (c.scaler == nullptr) {
        return;
    }
    // libswscale's vector code may write a little past the last pixel.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_ + 1) * 4 + 64);
    std::uint8_t* planes[4] = {pixels_.data(), nullptr, nullptr, nullptr};
    int pitches[4] = {width_ * 4, 0, 0, 0};
    sws_scale(c.scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches);
}

void VideoDecoder::Rewind() {
    Codec& c = *codec_;
    av_seek_frame(c.format, c.stream,
                  c.format->streams[c.stream]->start_time != AV_NOPTS_VALUE
                      ? c.format->streams[c.stream]->start_time
                      : 0,
                  AVSEEK_FLAG_BACKWARD);
    // Clears pictures left from before the seek and takes the decoder out of its drained state;
    // without this it would go on reporting the end after a full play.
    avcodec_flush_buffers(c.context);
    ended_ = false;
    hasNext_ = false;
    // Below 0 means no picture yet, so ShowAt takes the next one whatever its time.
    pictureTime_ = -1;
}

// With pictures at 0, 0.04 and 0.08, asking for 0.05 passes over the first, shows the second and
// leaves the third waiting; asking for 0.08 next shows it without decoding it again.
bool VideoDecoder::ShowAt(double seconds) {
    if (pictureTime_ >= 0 && seconds < pictureTime_ - 1e-6) {
        Rewind();
    }
    bool changed = false;
    for (;;) {
        if (!hasNext_ && !DecodeNext()) {
            break;
        }
        // The first picture shows from the start; later ones once their time has come.
        if (pictureTime_ >= 0 && nextTime_ > seconds + 1e-6) {
            break;
        }
        // av_frame_move_ref overwrites its target without freeing it, so the old picture is
        // released first. The source is left blank for the next decode.
        av_frame_unref(codec_->shown);
        av_frame_move_ref(codec_->shown, codec_->frame);
        hasNext_ = false;
        // A stamp before the stream's start would give a negative time, which is kept for "no
        // picture yet".
        pictureTime_ = std::max(nextTime_, 0.0);
        changed = true;
    }
    // Only the last picture due is converted: the ones passed over are never seen.
    if (changed) {
        Convert();
    }
    return changed;
}

}  // namespace lumora::frontend
