#pragma once
// Plays a session script against the running game, one frame at a time, so that a headless loop
// and a window's frame loop drive it the same way. Every gesture goes through the engine's input
// simulator and every marker through the scripted marker source, as a player's would.
//
// Commands that need no game time (expect, screenshot) run at once; the others advance frames of
// `frameTime` seconds: show and hide one frame (the tracker sees the change), a gesture, a key or
// typed text until its input has all been latched, wait its seconds (in frames of its own step when
// it gives one), until frames until the condition holds, lang until the new language has loaded.
// One card is in view at a time: show puts away the marker shown before it. The runner hears the log from its
// construction on (expect log).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/session/SessionScript.h"
#include "engine/ar/Pose.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/localisation/LocalizationManager.h"

namespace engine {
class LogSink;
}

namespace lumora::session {

class SessionRunner {
  public:
    enum class Outcome { Running, Passed, Failed };

    struct Options {
        double frameTime = 1.0 / 60.0;
        // Where a shown marker lies: facing the camera, 30 cm in front of it.
        engine::ar::Pose markerPose{engine::Vector3{0, 0, 0.3f}, engine::Quaternion(1, 0, 0, 0)};
        int dragSteps = 8;
        // Takes a picture of the frame into the file; false when that failed. Without it a
        // screenshot line is skipped with a note in the log.
        std::function<bool(const std::string&)> screenshot;
    };

    explicit SessionRunner(SessionScript script);
    SessionRunner(SessionScript script, Options options);
    ~SessionRunner();
    SessionRunner(const SessionRunner&) = delete;
    SessionRunner& operator=(const SessionRunner&) = delete;

    // Runs what needs no frame, then at most one frame. False once the session is over.
    bool Step();
    // Steps until the session is over; returns the outcome.
    Outcome Run();

    Outcome outcome() const { return outcome_; }
    // Why the session failed: "file:line: reason".
    const std::string& failure() const { return failure_; }
    // 0 when every expectation held, 1 when one failed.
    int ExitCode() const { return outcome_ == Outcome::Failed ? 1 : 0; }
    // The frames this runner has advanced.
    long long frames() const { return frames_; }

  private:
    class LogRecorder;

    // Starting and continuing the current command: true when it is finished.
    bool Begin(const SessionCommand& command);
    bool Continue(const SessionCommand& command);
    bool BeginDialDigit(const SessionCommand& command);
    void Tick();
    void Fail(const SessionCommand& command, const std::string& reason);
    // Empty when it holds, else why not.
    std::string Check(const SessionCondition& condition) const;
    static void EnsurePointer();
    void StopListeningToLanguage();

    SessionScript script_;
    Options options_;
    Outcome outcome_ = Outcome::Running;
    std::string failure_;
    std::size_t index_ = 0;
    bool started_ = false;
    long long frames_ = 0;
    // Frames left for the command under way (wait, until's time-out, lang's time-out).
    long long framesLeft_ = 0;
    // The frame length of the command under way when it asks for its own (wait ... step).
    double step_ = 0;
    std::size_t dialDigit_ = 0;
    bool languageLoaded_ = false;
    engine::Ref<Tarvix::Lumora::Tools::Localisation::LocalizationManager> languageManager_;
    engine::ListenerId languageListener_ = 0;
    std::shared_ptr<std::vector<std::string>> log_;
    engine::LogSink* sink_ = nullptr;
};

}  // namespace lumora::session
