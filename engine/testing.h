#pragma once
// What tests use on top of the engine: the fresh-runtime fixture, log capture, the journal of timed
// steps and the event watcher.

#include "engine/audio/RecordingAudioOutput.h"
#include "engine/engine.h"
#include "engine/input/InputSimulator.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Journal.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/RuntimeTest.h"
