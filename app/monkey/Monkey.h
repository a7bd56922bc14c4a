#pragma once
// A seeded monkey: plays the real game from its start scene with a stream of random things a player
// could do (taps and drags, mostly on what can be touched; cards shown, moved, hidden and
// flickering; Escape; the language buttons; uneven frame times; long pauses) and checks the game's
// invariants after every frame. The same seed plays the same game: a failure names the seed and
// the event it happened in, and running the same seed that far plays it again.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/monkey/MonkeyInvariants.h"
#include "engine/core/Math.h"

namespace engine {
class Entity;
}

namespace lumora::monkey {

class Monkey {
  public:
    enum class Action {
        TapElement,
        TapAnywhere,
        DragElement,
        DragAnywhere,
        ShowCards,
        MoveCards,
        HideCards,
        Flicker,
        Escape,
        Language,
        Wait,
        LongPause,
    };

    struct Failure {
        std::uint64_t seed = 0;
        // 0-based: the event during which the invariant broke.
        long long event = 0;
        long long frame = 0;
        std::string what;

        // "seed 7, event 1234 (frame 5678): what"
        std::string ToString() const;
    };

    // Loads the game's start scene in the running runtime (its scenes already registered) and hears
    // the log from here on.
    explicit Monkey(std::uint64_t seed);

    // Plays events until `events` have been played in all, or until an invariant breaks.
    std::optional<Failure> Run(long long events);

    // What the game is checked against; a test may add its own rule there.
    MonkeyInvariants& invariants() { return invariants_; }

    long long events() const { return events_; }
    long long frames() const { return frames_; }
    double gameTime() const { return gameTime_; }
    // How many times each action was played, and every scene that was active at some frame.
    const std::map<Action, long long>& actionCounts() const { return actionCounts_; }
    const std::set<std::string>& scenesSeen() const { return scenesSeen_; }
    // Each event's action and the scene active after it, one number per event: equal traces mean
    // the same game was played.
    const std::vector<std::uint64_t>& trace() const { return trace_; }
    void KeepTrace(bool keep) { keepTrace_ = keep; }

    static const char* ToString(Action action);

  private:
    // Runs one frame of a random length and checks it; false when an invariant broke.
    bool Frame();
    // Frames until the queued input has all been latched (or a bound is reached).
    bool FramesUntilInputLatched();
    bool Frames(int count);
    bool Seconds(double seconds, double frameTime);

    bool Play(Action action);
    Action PickAction();
    // The entities on screen that take a touch or a drag: active, enabled pointer handlers (and
    // interactable buttons), in hierarchy order.
    std::vector<engine::Entity*> Touchable(bool draggableOnly) const;
    std::vector<engine::Entity*> LanguageButtons() const;
    engine::Vector2 AnywhereOnScreen();
    engine::Vector2 Jitter(engine::Vector2 at, float radius);
    void ShowCard(int id);

    int Int(int low, int high);
    double Real(double low, double high);

    std::uint64_t seed_;
    std::mt19937_64 random_;
    MonkeyInvariants invariants_;
    std::optional<Failure> failure_;
    long long events_ = 0;
    long long frames_ = 0;
    double gameTime_ = 0;
    std::map<Action, long long> actionCounts_;
    std::set<std::string> scenesSeen_;
    std::vector<std::uint64_t> trace_;
    bool keepTrace_ = false;
    // The cards the monkey holds in view.
    std::vector<int> shown_;
};

}  // namespace lumora::monkey
