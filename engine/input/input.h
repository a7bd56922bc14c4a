#pragma once
// The input devices, the latch that fills them each frame, and the simulator that feeds them.

#include "engine/input/Accelerometer.h"
#include "engine/input/ButtonControl.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
