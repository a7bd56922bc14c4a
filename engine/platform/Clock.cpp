/*
 * Formats a DateTime and reads the local time, either from the installed clock service or, in
 * DesktopClock, from the system clock.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "engine/platform/Services.h"

namespace engine {

std::string DateTime::ToString() const {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", month, day, year, hour, minute, second);
}

DateTime DateTime::Now() {
    return Services::clock().Now();
}

DateTime DesktopClock::Now() const {
    // One reading feeds both the calendar fields and the milliseconds, so they cannot straddle a
    // second boundary.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0: December 2026 arrives as 126 and 11.
    return DateTime{local.tm_year + 1900,
                    local.tm_mon + 1,
                    local.tm_mday,
                    local.tm_hour,
                    local.tm_min,
                    local.tm_sec,
                    static_cast<int>(sinceEpoch.count() % 1000)};
}

}  // namespace engine
