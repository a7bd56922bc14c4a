#pragma once
// Splitting a count of seconds into whole minutes and the seconds left over.

namespace Tarvix::Lumora::Timer {

class TimeManipulation {
  public:
    TimeManipulation() = delete;

    // Truncates toward zero.
    static int SecondsToMinutes(int seconds);
    // The remainder of that division, so it takes the sign of `seconds`.
    static int SecondsToInnerSeconds(int seconds);
};

}  // namespace Tarvix::Lumora::Timer
