/*
 * Captures RGB frames from a V4L2 device through libv4l2. Open checks the device node, agrees on a
 * format and then either maps and queues driver buffers or, for a device that cannot stream, sizes
 * one read buffer; streaming_ records which way was taken. Next waits with poll, copies one frame
 * out without row padding and, when streaming, gives the buffer back to the driver. Close undoes
 * whatever Open got done, so a failing Open can call it at several stages through Fail.
 */
#include "frontend/camera/V4l2Device.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lumora::frontend {

namespace {

// The driver may grant another number, so Open loops over the count it returns.
constexpr unsigned kBufferCount = 4;

// An ioctl through libv4l2, tried again when a signal cut it short.
int Control(int fd, unsigned long request, void* argument) {
    int result = 0;
    do {
        result = v4l2_ioctl(fd, request, argument);
    } while (result == -1 && errno == EINTR);
    return result;
}

// Has to run before another call can change errno.
std::string Reason() {
    return std::strerror(errno);
}

}  // namespace

LibV4l2Device::~LibV4l2Device() {
    Close();
}

// The message is complete before this runs, so the calls made by Close cannot change the errno
// text in it.
std::string LibV4l2Device::Fail(const std::string& what) {
    Close();
    return what;
}

std::string LibV4l2Device::Open(int width, int height) {
    Close();
    // Non-blocking, so that neither opening a strange file nor waiting for a frame can hang.
    // Only a character device is handed to libv4l2.
    const int fd = open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return "cannot open " + path_ + ": " + Reason();
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode)) {
        close(fd);
        return path_ + " is not a video device";
    }
    // Asked directly first, so that libv4l2 only ever sees video devices (it complains of others).
    v4l2_capability probe{};
    if (ioctl(fd, VIDIOC_QUERYCAP, &probe) != 0) {
        close(fd);
        return path_ + " is not a video device";
    }
    fd_ = v4l2_fd_open(fd, 0);
    if (fd_ < 0) {
        // fd_ is negative here, so Close would do nothing and the plain descriptor has to be
        // closed directly. Once libv4l2 has taken it over, v4l2_close releases it.
        close(fd);
        return path_ + " is not a video device";
    }
    v4l2_capability capability{};
    if (Control(fd_, VIDIOC_QUERYCAP, &capability) != 0) {
        return Fail(path_ + " is not a video device");
    }
    // The capabilities field covers the whole physical device, while device_caps covers just this
    // node when the driver fills it in. One camera can have several nodes, and not all of them
    // capture video.
    const std::uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) != 0
                                   ? capability.device_caps
                                   : capability.capabilities;
    if ((caps & V4L2_CAP_VIDEO_CAPTURE) == 0) {
        return Fail(path_ + " does not capture video");
    }
    if ((caps & (V4L2_CAP_STREAMING | V4L2_CAP_READWRITE)) == 0) {
        return Fail(path_ + " can neither stream nor be read");
    }
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<std::uint32_t>(width);
    format.fmt.pix.height = static_cast<std::uint32_t>(height);
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    // The driver may change the request and writes back what it chose, so a success still needs
    // the check below, and the size is taken from the answer.
    if (Control(fd_, VIDIOC_S_FMT, &format) != 0) {
        return Fail("cannot set the picture format of " + path_ + ": " + Reason());
    }
    if (format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24 || format.fmt.pix.width == 0 ||
        format.fmt.pix.height == 0) {
        return Fail(path_ + " gives no picture this program can read");
    }
    width_ = static_cast<int>(format.fmt.pix.width);
    height_ = static_cast<int>(format.fmt.pix.height);
    // A row takes at least three bytes a pixel, so a smaller or zero value from the driver is
    // raised: at a width of 1280, to 3840.
    bytesPerLine_ = std::max<std::uint32_t>(format.fmt.pix.bytesperline, format.fmt.pix.width * 3);

    // No buffers are mapped for reading; streaming_ stays false and sends Next to v4l2_read.
    if ((caps & V4L2_CAP_STREAMING) == 0) {
        readBuffer_.resize(std::max<std::size_t>(
            format.fmt.pix.sizeimage, static_cast<std::size_t>(bytesPerLine_) * format.fmt.pix.height));
        return {};
    }
    v4l2_requestbuffers request{};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (Control(fd_, VIDIOC_REQBUFS, &request) != 0 || request.count == 0) {
        return Fail("cannot get capture buffers from " + path_ + ": " + Reason());
    }
    for (std::uint32_t i = 0; i < request.count; ++i) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        if (Control(fd_, VIDIOC_QUERYBUF, &buffer) != 0) {
            return Fail("cannot get capture buffers from " + path_ + ": " + Reason());
        }
        void* start =
            v4l2_mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buffer.m.offset);
        if (start == MAP_FAILED) {
            return Fail("cannot map the capture buffers of " + path_ + ": " + Reason());
        }
        // Recorded before it is queued, so that Close also unmaps this buffer if queueing fails.
        buffers_.push_back({start, buffer.length});
        if (Control(fd_, VIDIOC_QBUF, &buffer) != 0) {
            return Fail("cannot queue the capture buffers of " + path_ + ": " + Reason());
        }
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Control(fd_, VIDIOC_STREAMON, &type) != 0) {
        return Fail("cannot start " + path_ + ": " + Reason());
    }
    // Set after the stream has started, so Close does not send a stop for one that never ran.
    streaming_ = true;
    return {};
}

V4l2Device::Read LibV4l2Device::Next(RgbFrame& frame, int timeoutMs, std::string& error) {
    if (fd_ < 0) {
        error = path_ + " is not open";
        return Read::Failed;
    }
    pollfd waiting{fd_, POLLIN, 0};
    const int ready = poll(&waiting, 1, timeoutMs);
    // A signal counts as an empty wait, not as a broken device; the caller simply asks again.
    if (ready == 0 || (ready < 0 && errno == EINTR)) {
        return Read::Timeout;
    }
    if (ready < 0 || (waiting.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        error = path_ + " stopped: " + (ready < 0 ? Reason() : std::string("the device went away"));
        return Read::Failed;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 3;
    // Copies row by row, because the source may pad its rows and RgbFrame has no padding. With
    // rows of 4000 bytes and 3840 of pixels, row 2 is read from byte 8000 and written at 7680.
    // Copying stops at the first row the data does not fully hold, so it does not read past the
    // source.
    const auto copyRows = [&](const std::uint8_t* source, std::size_t length) {
        frame.width = width_;
        frame.height = height_;
        frame.rgb.resize(rowBytes * static_cast<std::size_t>(height_));
        for (int y = 0; y < height_; ++y) {
            const std::size_t from = static_cast<std::size_t>(y) * bytesPerLine_;
            if (from + rowBytes > length) {
                break;
            }
            std::memcpy(frame.rgb.data() + static_cast<std::size_t>(y) * rowBytes, source + from, rowBytes);
        }
    };
    if (!streaming_) {
        const ssize_t got = v4l2_read(fd_, readBuffer_.data(), readBuffer_.size());
        if (got < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                return Read::Timeout;
            }
            error = path_ + " stopped: " + Reason();
            return Read::Failed;
        }
        copyRows(readBuffer_.data(), static_cast<std::size_t>(got));
        return Read::Frame;
    }
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Control(fd_, VIDIOC_DQBUF, &buffer) != 0) {
        // The descriptor is non-blocking, so the driver may have no filled buffer even after poll
        // woke up.
        if (errno == EAGAIN) {
            return Read::Timeout;
        }
        error = path_ + " stopped: " + Reason();
        return Read::Failed;
    }
    // A skipped frame is reported as Timeout, which the webcam counts as an empty wait.
    Read result = Read::Timeout;
    // A frame the driver marks as damaged is skipped; the buffer goes back either way.
    if (buffer.index < buffers_.size() && (buffer.flags & V4L2_BUF_FLAG_ERROR) == 0) {
        const Buffer& mapped = buffers_[buffer.index];
        copyRows(static_cast<const std::uint8_t*>(mapped.start),
                 std::min<std::size_t>(buffer.bytesused, mapped.length));
        result = Read::Frame;
    }
    // Queued again after the copy, since the driver may then overwrite the buffer. If this fails,
    // the result is Failed even when a frame was copied.
    if (Control(fd_, VIDIOC_QBUF, &buffer) != 0) {
        error = path_ + " stopped: " + Reason();
        return Read::Failed;
    }
    return result;
}

void LibV4l2Device::Close() {
    if (fd_ < 0) {
        return;
    }
    // The stream stops before its buffers are unmapped, and the descriptor they came from is
    // closed last.
    if (streaming_) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Control(fd_, VIDIOC_STREAMOFF, &type);
        streaming_ = false;
    }
    for (const Buffer& buffer : buffers_) {
        v4l2_munmap(buffer.start, buffer.length);
    }
    buffers_.clear();
    readBuffer_.clear();
    v4l2_close(fd_);
    fd_ = -1;
}

}  // namespace lumora::frontend
