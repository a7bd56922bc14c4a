/*
 * Checks how dates are formatted, that the static Now call reads whichever clock the services
 * currently hold, and that the desktop clock agrees with the system's local time. Services are
 * shared by the whole process, so the test that sets the clock resets them before and after.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "engine/platform/Clock.h"
#include "engine/platform/Services.h"

namespace engine {
namespace {

TEST(ClockDateTime, FormatsMonthDayYearAndTwentyFourHourTime) {
    // Milliseconds are dropped, not rounded: 999 leaves the seconds at 03. Years are padded to
    // four digits, so 987 prints as 0987.
    const std::pair<DateTime, const char*> cases[] = {
        {{2026, 12, 23, 9, 5, 3, 999}, "12/23/2026 09:05:03"},
        {{2027, 1, 2, 23, 59, 59, 0}, "01/02/2027 23:59:59"},
        {{987, 7, 4, 0, 0, 0, 0}, "07/04/0987 00:00:00"},
    };
    for (const auto& [time, expected] : cases) {
        EXPECT_EQ(time.ToString(), expected);
    }
}

TEST(ClockService, NowComesFromTheCurrentClock) {
    Services::Reset();
    EXPECT_EQ(DateTime::Now(), TestClock::kDefaultTime);
    const DateTime set{2026, 12, 23, 9, 5, 3, 250};
    Services::testClock()->setNow(set);
    EXPECT_EQ(DateTime::Now(), set);
    Services::Reset();
    EXPECT_EQ(DateTime::Now(), TestClock::kDefaultTime);
}

std::tm LocalNow() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

bool SameMinute(const DateTime& time, const std::tm& local) {
    // std::tm counts years from 1900 and months from 0, hence the two offsets.
    return time.year == local.tm_year + 1900 && time.month == local.tm_mon + 1 && time.day == local.tm_mday &&
           time.hour == local.tm_hour && time.minute == local.tm_min;
}

TEST(ClockService, DesktopClockReadsTheLocalCalendar) {
    // Read on both sides of the call, because the minute may turn over in between; matching either
    // reading is enough.
    const std::tm before = LocalNow();
    const DateTime now = DesktopClock().Now();
    const std::tm after = LocalNow();
    EXPECT_TRUE(SameMinute(now, before) || SameMinute(now, after)) << now.ToString();
    EXPECT_GE(now.millisecond, 0);
    EXPECT_LT(now.millisecond, 1000);
}

}  // namespace
}  // namespace engine
