#pragma once
// Captures the log lines written while it is installed, to compare them exactly.

#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Debug.h"

namespace engine::testing {

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    std::vector<std::string> Texts() const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

  private:
    class Sink;
    Sink* sink_;
};

}  // namespace engine::testing
