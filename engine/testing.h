#pragma once
// What tests use on top of the engine: the fresh-runtime fixture and log capture.

#include "engine/audio/RecordingAudioOutput.h"
#include "engine/engine.h"
#include "engine/input/InputSimulator.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RuntimeTest.h"
