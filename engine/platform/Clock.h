#pragma once
// Local wall-clock time, for time stamps in logs and saved games; tests set it by hand.

#include <string>

namespace engine {

struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    // "MM/dd/yyyy HH:mm:ss", e.g. "12/23/2026 09:05:03".
    std::string ToString() const;

    // The current clock service's local time.
    static DateTime Now();

    bool operator==(const DateTime&) const = default;
};

class ClockService {
  public:
    virtual ~ClockService() = default;
    virtual DateTime Now() const = 0;
};

class DesktopClock : public ClockService {
  public:
    DateTime Now() const override;
};

class TestClock : public ClockService {
  public:
    static constexpr DateTime kDefaultTime{2026, 1, 1, 12, 0, 0, 0};

    DateTime Now() const override { return now_; }
    void setNow(const DateTime& now) { now_ = now; }

  private:
    DateTime now_ = kDefaultTime;
};

}  // namespace engine
