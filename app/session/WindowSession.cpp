/*
 * Drives a SessionRunner from the window's frame loop, one step per tick, while the runner's
 * screenshot hook leads back to Screenshot here. Both paths share `drawn_`, which tells whether
 * the window already holds a frame to save.
 */
#include "app/session/WindowSession.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Runtime.h"
#include "engine/log/Debug.h"
#include "frontend/draw/DrawPhase.h"
#include "frontend/window/FrameLoop.h"
#include "frontend/window/Window.h"

namespace lumora::session {

SessionRunner::Options WindowSession::WithScreenshots(SessionRunner::Options options, WindowSession& self) {
    options.screenshot = [&self](const std::string& path) { return self.Screenshot(path); };
    return options;
}

WindowSession::WindowSession(frontend::Window& window, frontend::FrameLoop& loop, SessionScript script,
                             SessionRunner::Options options)
    : window_(window), loop_(loop), runner_(std::move(script), WithScreenshots(std::move(options), *this)) {}

int WindowSession::Run() {
    // The loop's own time is ignored; the runner advances by the script's frame time.
    loop_.tick = [this](double) {
        const long long before = runner_.frames();
        const bool more = runner_.Step();
        // A step can end without advancing a frame, so the frame count decides.
        drawn_ = drawn_ || runner_.frames() > before;
        return more;
    };
    loop_.Run();
    // The callback holds `this`, so it mustn't stay in a loop that outlives the session.
    loop_.tick = nullptr;
    // Tested first because ExitCode gives 0 for a session still running.
    if (runner_.outcome() == SessionRunner::Outcome::Running) {
        failure_ = "the window was closed before the session ended";
        return 1;
    }
    failure_ = runner_.failure();
    return runner_.ExitCode();
}

bool WindowSession::Screenshot(const std::string& path) {
    if (!drawn_) {
        // Nothing has been drawn yet: the picture is the game as it stands.
        window_.BeginFrame();
        engine::Runtime::Instance().System<frontend::DrawPhase>().Draw();
        drawn_ = true;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!folder.empty()) {
        // A failure here is ignored, since writing the picture then fails and logs the reason.
        std::filesystem::create_directories(folder, ignored);
    }
    std::string error;
    if (!window_.WriteFramePng(path, error)) {
        engine::Debug::LogWarning("[Session] could not write the screenshot " + path + ": " + error);
        return false;
    }
    engine::Debug::Log("[Session] screenshot " + path);
    return true;
}

}  // namespace lumora::session
