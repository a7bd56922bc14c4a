/*
 * Writes a play session to a text file and reads it back to drive the runtime the same way again.
 * The recorder appends lines as things happen, and a frame line closes the block, so a frame's
 * input, view and markers must be written before its Frame call. Load collects lines into one
 * pending frame in the same manner and stores it at each frame line. PlayFrame then puts one
 * stored frame in place and ticks the runtime with the recorded time.
 */
#include "frontend/input/Session.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/input/input.h"

namespace lumora::frontend {
namespace {

constexpr const char* kHeader = "lumora-session 1";

// Goes through strtod because stream extraction does not dependably read hexadecimal floats such
// as 0x1.8p+1, which is 3. The whole word must be consumed, so "1.5x" fails.
bool ReadNumber(std::istream& in, double& value) {
    std::string word;
    if (!(in >> word)) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end != nullptr && *end == '\0';
}

bool ReadFloat(std::istream& in, float& value) {
    double d = 0;
    const bool ok = ReadNumber(in, d);
    // Assigned even on failure, so callers must go by the result. A float widened to double and
    // written with %a comes back as the same float.
    value = static_cast<float>(d);
    return ok;
}

}  // namespace

SessionRecorder::SessionRecorder(const std::string& path, const std::string& lang) {
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        throw std::runtime_error("cannot write the session file " + path);
    }
    std::fprintf(file_, "%s\n", kHeader);
    if (!lang.empty()) {
        std::fprintf(file_, "lang %s\n", lang.c_str());
    }
}

SessionRecorder::~SessionRecorder() {
    std::fclose(file_);
}

void SessionRecorder::Input(const engine::InputEvent& e) {
    // The text's length in bytes goes before the colon, since the text itself may contain spaces
    // or line breaks: "hi" is written as 2:hi.
    std::fprintf(file_, "input %d %d %a %a %a %d %zu:", static_cast<int>(e.kind), e.code,
                 static_cast<double>(e.value.x), static_cast<double>(e.value.y),
                 static_cast<double>(e.value.z), e.gap, e.text.size());
    std::fwrite(e.text.data(), 1, e.text.size(), file_);
    std::fputc('\n', file_);
}

void SessionRecorder::View(const VirtualTable::View& v) {
    std::fprintf(file_, "view %a %a %a %a %a\n", static_cast<double>(v.target.x),
                 static_cast<double>(v.target.y), static_cast<double>(v.distance), static_cast<double>(v.yaw),
                 static_cast<double>(v.pitch));
}

void SessionRecorder::Markers(const std::vector<engine::ar::MarkerSighting>& markers) {
    for (const auto& m : markers) {
        const auto& p = m.pose.position;
        const auto& q = m.pose.rotation;
        // An empty name needs a placeholder: the reader splits on spaces and would otherwise take
        // the first coordinate for the name. Load turns "-" back into an empty name.
        std::fprintf(file_, "marker %d %s %a %a %a %a %a %a %a\n", m.id,
                     m.name.empty() ? "-" : m.name.c_str(), static_cast<double>(p.x),
                     static_cast<double>(p.y), static_cast<double>(p.z), static_cast<double>(q.w),
                     static_cast<double>(q.x), static_cast<double>(q.y), static_cast<double>(q.z));
    }
}

void SessionRecorder::Frame(double dt) {
    std::fprintf(file_, "frame %a\n", dt);
    // Flushed at each frame, so a run that ends abruptly still leaves its finished frames in the
    // file.
    std::fflush(file_);
}

std::vector<engine::ar::MarkerSighting> RecordingMarkerSource::Visible() const {
    const long long frame = engine::Runtime::Instance().frameCount();
    // The first call in a frame asks the inner source and records the answer; further calls in
    // that frame return the same list. Without this, a frame's markers would be written once per
    // caller. The cached members are mutable because Visible is const.
    if (frame != recordedFrame_) {
        recordedFrame_ = frame;
        last_ = inner_->Visible();
        recorder_.Markers(last_);
    }
    return last_;
}

std::optional<SessionReplay> SessionReplay::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the session file " + path;
        return std::nullopt;
    }
    SessionReplay replay;
    std::string line;
    int number = 0;
    // Captures the line number by reference, so the message names the line reached when it is
    // called.
    auto fail = [&](const std::string& why) {
        error = path + ":" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    if (!std::getline(in, line) || line != kHeader) {
        number = 1;
        return fail("not a lumora session (expected \"" + std::string(kHeader) + "\")");
    }
    number = 1;
    // The pending frame. Lines after the last frame line stay in it and are not returned.
    SessionFrame frame;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) {
            continue;
        }
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "lang") {
            words >> replay.lang_;
        } else if (kind == "input") {
            engine::InputEvent e;
            int k = 0;
            std::size_t length = 0;
            char colon = 0;
            // get does not skip spaces, so the colon must directly follow the length. The kind is
            // range-checked before it is cast to the enum.
            if (!(words >> k >> e.code) || !ReadFloat(words, e.value.x) || !ReadFloat(words, e.value.y) ||
                !ReadFloat(words, e.value.z) || !(words >> e.gap >> length) || !words.get(colon) ||
                colon != ':' || k < 0 || k > static_cast<int>(engine::InputEvent::Kind::Acceleration)) {
                return fail("a broken input line");
            }
            e.kind = static_cast<engine::InputEvent::Kind>(k);
            // The text may hold line breaks: read exactly its length.
            std::string rest;
            // With a zero byte as delimiter this takes the rest of the line, spaces included. For
            // "a", a line break and "b", the length is 3: the first read yields 1 byte, and the
            // loop adds the break and "b" to reach 3.
            std::getline(words, rest, '\0');
            while (rest.size() < length && in) {
                std::string more;
                if (!std::getline(in, more)) {
                    break;
                }
                ++number;
                rest += "\n" + more;
            }
            // Catches both a file that ends inside the text and a line longer than its stated
            // length.
            if (rest.size() != length) {
                return fail("an input text of the wrong length");
            }
            e.text = rest;
            frame.inputs.push_back(std::move(e));
        } else if (kind == "view") {
            VirtualTable::View v;
            if (!ReadFloat(words, v.target.x) || !ReadFloat(words, v.target.y) ||
                !ReadFloat(words, v.distance) || !ReadFloat(words, v.yaw) || !ReadFloat(words, v.pitch)) {
                return fail("a broken view line");
            }
            frame.view = v;
        } else if (kind == "marker") {
            engine::ar::MarkerSighting m;
            if (!(words >> m.id >> m.name) || !ReadFloat(words, m.pose.position.x) ||
                !ReadFloat(words, m.pose.position.y) || !ReadFloat(words, m.pose.position.z) ||
                !ReadFloat(words, m.pose.rotation.w) || !ReadFloat(words, m.pose.rotation.x) ||
                !ReadFloat(words, m.pose.rotation.y) || !ReadFloat(words, m.pose.rotation.z)) {
                return fail("a broken marker line");
            }
            if (m.name == "-") {
                m.name.clear();
            }
            frame.markers.push_back(std::move(m));
        } else if (kind == "frame") {
            if (!ReadNumber(words, frame.dt) || frame.dt < 0) {
                return fail("a broken frame line");
            }
            replay.frames_.push_back(std::move(frame));
            // The old value was moved from, so a fresh one is needed; it also keeps the view from
            // carrying over into the next block.
            frame = SessionFrame{};
        } else {
            return fail("an unknown line \"" + kind + "\"");
        }
    }
    return replay;
}

void AddDevicesFor(const SessionFrame& frame) {
    using Kind = engine::InputEvent::Kind;
    for (const engine::InputEvent& e : frame.inputs) {
        // Checked against the current device, so a device is added only when none exists, however
        // many events need it.
        const bool touch = e.kind == Kind::TouchBegin || e.kind == Kind::TouchMove ||
                           e.kind == Kind::TouchEnd || e.kind == Kind::TouchCancel;
        if (touch && engine::Touchscreen::current() == nullptr) {
            engine::InputSimulator::AddTouchscreen();
        }
        if (e.kind == Kind::Acceleration && engine::Accelerometer::current() == nullptr) {
            engine::InputSimulator::AddAccelerometer();
        }
    }
}

// The order matters: devices exist before their events are queued, and input, markers and view are
// all set before Tick runs the frame.
void PlayFrame(const SessionFrame& frame, ReplayMarkerSource& markers, VirtualTable* table) {
    auto& input = engine::Runtime::Instance().System<engine::InputSystem>();
    AddDevicesFor(frame);
    for (const engine::InputEvent& e : frame.inputs) {
        input.Enqueue(e);
    }
    // Replaced even when empty, so markers that went out of sight disappear.
    markers.current = frame.markers;
    // A frame without a view line leaves the table's view as it was.
    if (table != nullptr && frame.view) {
        table->view() = *frame.view;
    }
    engine::Runtime::Instance().Tick(frame.dt);
}

}  // namespace lumora::frontend
