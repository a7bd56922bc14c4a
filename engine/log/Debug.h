#pragma once
// The engine's log: lines kept verbatim (colour mark-up included) and handed to every installed sink.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel : int { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// Receives every line written to the log.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

class Debug {
  public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message);

    // Sinks are owned by the log; the returned pointer stays valid until it is removed.
    static LogSink* AddSink(std::unique_ptr<LogSink> sink);
    static void RemoveSink(LogSink* sink);
    static void ClearSinks();
};

const char* ToString(LogLevel level);

}  // namespace engine
