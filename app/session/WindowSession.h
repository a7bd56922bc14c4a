#pragma once
// Plays a scripted session in the player's window: each shown frame is one step of the runner at
// the script's own frame time, so a person watches the session as it plays, and the script's
// screenshots are the window's pictures (PNG, folders made as needed).

#include <string>

#include "app/session/SessionRunner.h"

namespace lumora::frontend {
class FrameLoop;
class Window;
}  // namespace lumora::frontend

namespace lumora::session {

class WindowSession {
  public:
    // The runner's own screenshot hook is replaced by the window's.
    WindowSession(frontend::Window& window, frontend::FrameLoop& loop, SessionScript script,
                  SessionRunner::Options options = {});

    // Runs the frame loop until the session is over or the window closes. 0 when every expectation
    // held, 1 when one failed or the window closed before the end (failure() says which).
    int Run();

    const std::string& failure() const { return failure_; }
    const SessionRunner& runner() const { return runner_; }

    // Writes the window's last drawn frame to `path` (drawing the game's current state first
    // when no frame has been drawn yet); false with the reason logged when it cannot.
    bool Screenshot(const std::string& path);

  private:
    static SessionRunner::Options WithScreenshots(SessionRunner::Options options, WindowSession& self);

    frontend::Window& window_;
    frontend::FrameLoop& loop_;
    SessionRunner runner_;
    std::string failure_;
    bool drawn_ = false;
};

}  // namespace lumora::session
