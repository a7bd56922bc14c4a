#pragma once
// Watches engine events for tests: how many times they were raised, with what, and the game time
// of the last raise. The watcher must outlive the events it watches, or their owners must go first
// (the fixture's reset destroys every object before its watchers).

#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Time.h"

namespace engine::testing {

template <class... Args>
class EventWatcher {
  public:
    using Raised = std::tuple<std::decay_t<Args>...>;

    EventWatcher() = default;
    explicit EventWatcher(Event<Args...>& event) { Watch(event); }
    EventWatcher(const EventWatcher&) = delete;
    EventWatcher& operator=(const EventWatcher&) = delete;

    // Listens to one more event; every raise of any of them counts.
    void Watch(Event<Args...>& event) {
        event.Add([this](Args... args) {
            raised_.emplace_back(args...);
            lastAt_ = Time::time();
        });
    }

    // Forgets what was raised, and goes on watching.
    void Clear() {
        raised_.clear();
        lastAt_ = -1;
    }

    int count() const { return static_cast<int>(raised_.size()); }
    // The game time of the last raise; -1 before the first.
    double lastAt() const { return lastAt_; }
    // The arguments of every raise, in order.
    const std::vector<Raised>& raised() const { return raised_; }

  private:
    std::vector<Raised> raised_;
    double lastAt_ = -1;
};

}  // namespace engine::testing
