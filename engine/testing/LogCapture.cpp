/*
 * Collects log lines through a sink that is registered with Debug for as long as the capture
 * lives. The constructor hands the sink over and keeps a plain pointer, through which the queries
 * read the stored lines, and the destructor uses that pointer to unregister it. Text is matched
 * whole, never as a part of a line.
 */
#include "engine/testing/LogCapture.h"

#include <algorithm>
#include <memory>

namespace engine::testing {

class LogCapture::Sink : public LogSink {
  public:
    void Write(const LogLine& line) override { lines.push_back(line); }
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() {
    auto sink = std::make_unique<Sink>();
    // Taken before the move, which leaves the unique_ptr empty.
    sink_ = sink.get();
    Debug::AddSink(std::move(sink));
}

LogCapture::~LogCapture() {
    Debug::RemoveSink(sink_);
}

// The reference is to the live list: later log lines show up in it, and Clear empties it.
const std::vector<LogLine>& LogCapture::lines() const {
    return sink_->lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& line : sink_->lines) {
        if (line.level == level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : sink_->lines) {
        texts.push_back(line.text);
    }
    return texts;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(sink_->lines.begin(), sink_->lines.end(),
                       [&](const LogLine& line) { return line.level == level && line.text == text; });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(sink_->lines.begin(), sink_->lines.end(),
                      [level](const LogLine& line) { return line.level == level; }));
}

void LogCapture::Clear() {
    sink_->lines.clear();
}

}  // namespace engine::testing
