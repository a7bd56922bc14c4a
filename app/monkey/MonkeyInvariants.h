#pragma once
// What must hold in every frame of the game, whatever the player does: checked by the monkey after
// each frame. Each check that fails gives one line saying what went wrong; the checks that follow
// the game over time (the timer, the loading screen, the event lock) keep what they saw last.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class LogSink;
}

namespace lumora::monkey {

class MonkeyInvariants {
  public:
    // How long the loading screen may stay up: scenes load over a few frames each, so a slow frame
    // rate stretches a load in game time; only a screen up for longer than both limits is stuck.
    static constexpr double kLoadingScreenSeconds = 5.0;
    static constexpr int kLoadingScreenFrames = 300;
    // How long the event lock may stay set with no event screen up, in seconds of game time.
    static constexpr double kLockWithoutScreenLimit = 1.0;

    // Starts hearing the log.
    MonkeyInvariants();
    ~MonkeyInvariants();
    MonkeyInvariants(const MonkeyInvariants&) = delete;
    MonkeyInvariants& operator=(const MonkeyInvariants&) = delete;

    // An error-level log line that content or code expects: a line holding one of these is allowed.
    static const std::vector<std::string>& AllowedErrors();

    // Checks the frame that has just run, `dt` seconds long. Empty when everything held.
    std::optional<std::string> Check(double dt);

    // Error lines this run expects besides the game's own (a fault it injected): a line holding one
    // of these is allowed too.
    std::vector<std::string> alsoAllowed;

    // An extra check run after the others (a test's own rule); empty when it holds.
    std::function<std::optional<std::string>()> extra;

  private:
    class ErrorRecorder;

    std::optional<std::string> CheckLog();
    std::optional<std::string> CheckInventory() const;
    std::optional<std::string> CheckEvents(double dt);
    std::optional<std::string> CheckLoading(double dt);
    std::optional<std::string> CheckTimer();

    std::shared_ptr<std::vector<std::string>> errors_;
    engine::LogSink* sink_ = nullptr;
    bool inventoryDisagreed_ = false;
    double loadingFor_ = 0;
    int loadingFrames_ = 0;
    double lockedWithoutScreenFor_ = 0;
    // The time manager seen last (by its object id) and the count it showed.
    long long timerId_ = -1;
    int timerElapsed_ = 0;
};

}  // namespace lumora::monkey
