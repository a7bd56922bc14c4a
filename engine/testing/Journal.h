#pragma once
// A journal of timed steps for tests: each step is written as "<step>@<frame>", so a test reads in
// which frame each thing happened.

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Time.h"

namespace engine::testing {

class Journal {
  public:
    // "<step>@<frame>", the frame being Time::frameCount().
    void Note(std::string_view step) {
        entries_.push_back(std::string(step) + "@" + std::to_string(Time::frameCount()));
    }
    const std::vector<std::string>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::string& back() const { return entries_.back(); }
    void clear() { entries_.clear(); }
    // What was written since the last Take.
    std::vector<std::string> Take() { return std::exchange(entries_, {}); }

    friend bool operator==(const Journal& journal, const std::vector<std::string>& expected) {
        return journal.entries_ == expected;
    }
    friend void PrintTo(const Journal& journal, std::ostream* out) {
        *out << "{";
        for (std::size_t i = 0; i < journal.entries_.size(); ++i) {
            *out << (i == 0 ? " \"" : ", \"") << journal.entries_[i] << "\"";
        }
        *out << " }";
    }

  private:
    std::vector<std::string> entries_;
};

}  // namespace engine::testing
