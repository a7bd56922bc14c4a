#pragma once
// A recorded play session, so that whatever a person met can be played again exactly: for each
// frame, the input handed to the engine, the virtual table's view, the markers the AR layer saw
// and the frame's time. A small text file:
//
//   lumora-session 1
//   lang ko                                  (when the run overrode the language)
//   input <kind> <code> <x> <y> <z> <gap> <length>:<text>
//   view <x> <z> <distance> <yaw> <pitch>
//   marker <id> <name or -> <px> <py> <pz> <qw> <qx> <qy> <qz>
//   frame <dt>                               (ends the frame's block)
//
// Numbers are written exactly (hexadecimal floating point), so a replay ticks the same times.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ar/MarkerSource.h"
#include "engine/input/InputSystem.h"
#include "frontend/camera/VirtualTable.h"

namespace lumora::frontend {

struct SessionFrame {
    std::vector<engine::InputEvent> inputs;
    std::optional<VirtualTable::View> view;
    std::vector<engine::ar::MarkerSighting> markers;
    double dt = 0;
};

class SessionRecorder {
  public:
    // Throws std::runtime_error when the file cannot be written.
    SessionRecorder(const std::string& path, const std::string& lang);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    void Input(const engine::InputEvent& event);
    void View(const VirtualTable::View& view);
    void Markers(const std::vector<engine::ar::MarkerSighting>& markers);
    // Ends the frame.
    void Frame(double dt);

  private:
    std::FILE* file_ = nullptr;
};

// Records what the wrapped source reports, once per frame, and passes it on.
class RecordingMarkerSource : public engine::ar::MarkerSource {
  public:
    RecordingMarkerSource(std::unique_ptr<engine::ar::MarkerSource> inner, SessionRecorder& recorder)
        : inner_(std::move(inner)), recorder_(recorder) {}
    std::vector<engine::ar::MarkerSighting> Visible() const override;

  private:
    std::unique_ptr<engine::ar::MarkerSource> inner_;
    SessionRecorder& recorder_;
    mutable long long recordedFrame_ = -1;
    mutable std::vector<engine::ar::MarkerSighting> last_;
};

class SessionReplay {
  public:
    // Reads the whole session; empty with the reason in `error` when it is unreadable.
    static std::optional<SessionReplay> Load(const std::string& path, std::string& error);

    const std::string& lang() const { return lang_; }
    const std::vector<SessionFrame>& frames() const { return frames_; }

  private:
    std::string lang_;
    std::vector<SessionFrame> frames_;
};

// Reports the markers of the frame being replayed.
class ReplayMarkerSource : public engine::ar::MarkerSource {
  public:
    std::vector<engine::ar::MarkerSighting> Visible() const override { return current; }
    std::vector<engine::ar::MarkerSighting> current;
};

// The devices that appear while a person plays (a touchscreen at the first touch, the
// accelerometer at the first tilt), for the recorded input that needs them.
void AddDevicesFor(const SessionFrame& frame);

// Plays one recorded frame: queues its input, shows its markers, moves the table's view and ticks
// the runtime by its time.
void PlayFrame(const SessionFrame& frame, ReplayMarkerSource& markers, VirtualTable* table);

}  // namespace lumora::frontend
