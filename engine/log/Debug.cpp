/*
 * Sends each log line to the installed sinks in the order they were added; Log, LogWarning and
 * LogError only pick the level and ignore the context object.
 */
#include "engine/log/Debug.h"

#include <algorithm>

namespace engine {
namespace {

// Built on first use, so static initialisers in other files can already log or add sinks.
std::vector<std::unique_ptr<LogSink>>& Sinks() {
    static std::vector<std::unique_ptr<LogSink>> sinks;
    return sinks;
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    const LogLine line{level, std::string(message)};
    // A sink may add or remove sinks while writing; walk by index over what is there now.
    auto& sinks = Sinks();
    // The size is read again on each pass, so a sink added during the walk gets this line too.
    for (std::size_t i = 0; i < sinks.size(); ++i) {
        sinks[i]->Write(line);
    }
}

void Debug::Log(std::string_view message, const Object*) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message, const Object*) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message, const Object*) {
    Write(LogLevel::Error, message);
}

LogSink* Debug::AddSink(std::unique_ptr<LogSink> sink) {
    Sinks().push_back(std::move(sink));
    // The vector may move its unique_ptrs as it grows, but the sink object stays put, so this
    // pointer holds.
    return Sinks().back().get();
}

void Debug::RemoveSink(LogSink* sink) {
    auto& sinks = Sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [sink](const auto& s) { return s.get() == sink; }),
                sinks.end());
}

void Debug::ClearSinks() {
    Sinks().clear();
}

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "Info";
}

}  // namespace engine
