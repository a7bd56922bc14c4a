/*
 * Builds pinhole intrinsics from a focal length, a field of view or a calibration text, and
 * rescales them to other picture sizes. Load reads a file whole and hands it to Parse, which cuts
 * it into lines and words and fills a local value that reaches the result only after every check
 * has passed. A result therefore holds either intrinsics or an error message, and the first
 * problem met ends the parsing.
 */
#include "frontend/tracking/CameraIntrinsics.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

namespace lumora::frontend {
namespace {

// Splits at blanks, tabs and carriage returns, so runs of them yield no empty words and CRLF line
// ends do no harm. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) {
            ++at;
        }
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') {
            ++end;
        }
        if (end > at) {
            words.push_back(line.substr(at, end - at));
        }
        at = end;
    }
    return words;
}

template <class T>
bool Number(std::string_view word, T& out) {
    const char* end = word.data() + word.size();
    // The whole word has to be used up: '12px' stops early and is refused, as is '1280.5' read
    // into an int or a value out of range for T.
    const auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

CameraIntrinsics CameraIntrinsics::FromFocalLength(int width, int height, double focalLength) {
    return {width, height, focalLength, focalLength, width / 2.0, height / 2.0};
}

// Half the height over the tangent of half the angle; dividing by 360 halves the degrees while
// turning them into radians. A height of 720 and 90 degrees give 360 / tan(45 degrees) = 360
// pixels.
CameraIntrinsics CameraIntrinsics::FromFieldOfView(int width, int height, double fieldOfView) {
    return FromFocalLength(width, height, height / 2.0 / std::tan(fieldOfView * std::numbers::pi / 360));
}

std::optional<CameraIntrinsics> CameraIntrinsics::ScaledTo(int newWidth, int newHeight) const {
    if (newWidth == width && newHeight == height) {
        return *this;
    }
    if (width <= 0 || height <= 0 || newWidth <= 0 || newHeight <= 0) {
        return std::nullopt;
    }
    const double sx = static_cast<double>(newWidth) / width;
    const double sy = static_cast<double>(newHeight) / height;
    // Allows 1% between the two scales, which leaves room for sizes rounded to whole pixels:
    // 1280x720 to 854x480 gives 0.6672 and 0.6667 and passes, to 640x480 gives 0.5 and 0.6667 and
    // is refused.
    if (std::abs(sx - sy) > 0.01 * std::max(sx, sy)) {
        return std::nullopt;
    }
    return CameraIntrinsics{newWidth, newHeight, fx * sx, fy * sy, cx * sx, cy * sy};
}

CameraIntrinsics::ParseResult CameraIntrinsics::Parse(std::string_view text, std::string_view fileName) {
    ParseResult result;
    auto fail = [&](int line, const std::string& message) {
        result.error =
            std::string(fileName) + (line > 0 ? " line " + std::to_string(line) : "") + ": " + message;
        return result;
    };
    CameraIntrinsics made;
    bool header = false;
    bool size = false;
    bool focal = false;
    bool centre = false;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        // Steps past the newline, or past the end of the text after the last line, which ends the
        // loop. Even empty text makes one pass and then fails the header check below.
        at = end + 1;
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            continue;
        }
        if (!header) {
            int version = 0;
            if (words.size() != 2 || words[0] != "lumora-calibration" || !Number(words[1], version)) {
                return fail(lineNumber, "expected the header 'lumora-calibration 1'");
            }
            if (version != 1) {
                return fail(lineNumber, "unknown calibration version " + std::string(words[1]));
            }
            header = true;
            continue;
        }
        const std::string key(words[0]);
        bool* seen = key == "size" ? &size : key == "focal" ? &focal : key == "centre" ? &centre : nullptr;
        if (seen == nullptr) {
            return fail(lineNumber, "unknown entry '" + key + "' (expected size, focal or centre)");
        }
        if (*seen) {
            return fail(lineNumber, "'" + key + "' is given twice");
        }
        if (words.size() != 3) {
            return fail(lineNumber, "expected '" + key + "' and two numbers");
        }
        *seen = true;
        if (key == "size") {
            if (!Number(words[1], made.width) || !Number(words[2], made.height) || made.width <= 0 ||
                made.height <= 0) {
                return fail(lineNumber, "the size is two whole numbers of pixels above 0");
            }
        } else {
            double a = 0;
            double b = 0;
            // from_chars accepts 'inf' and 'nan', and comparisons with NaN are false, so the range
            // checks alone would let it through.
            if (!Number(words[1], a) || !Number(words[2], b) || !std::isfinite(a) || !std::isfinite(b)) {
                return fail(lineNumber, "expected '" + key + "' and two numbers");
            }
            if (key == "focal") {
                if (a <= 0 || b <= 0) {
                    return fail(lineNumber, "focal lengths are above 0");
                }
                made.fx = a;
                made.fy = b;
            } else {
                made.cx = a;
                made.cy = b;
            }
        }
    }
    if (!header) {
        return fail(0, "empty: expected the header 'lumora-calibration 1'");
    }
    if (!size || !focal || !centre) {
        return fail(0, std::string("missing '") + (!size ? "size" : !focal ? "focal" : "centre") + "'");
    }
    // Waits until the loop is over because size and centre may come in either order. A centre
    // exactly on an edge passes.
    if (made.cx < 0 || made.cy < 0 || made.cx > made.width || made.cy > made.height) {
        return fail(0, "the centre lies outside the picture");
    }
    result.intrinsics = made;
    return result;
}

CameraIntrinsics::ParseResult CameraIntrinsics::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ParseResult result;
        result.error = "cannot read the calibration file " + path;
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace lumora::frontend
