/*
 * Integer division and remainder by 60: 125 gives 2 and 5, -125 gives -2 and -5.
 */
#include "game/timer/TimeManipulation.h"

namespace Tarvix::Lumora::Timer {

int TimeManipulation::SecondsToMinutes(int seconds) {
    return seconds / 60;
}

int TimeManipulation::SecondsToInnerSeconds(int seconds) {
    return seconds % 60;
}

}  // namespace Tarvix::Lumora::Timer
