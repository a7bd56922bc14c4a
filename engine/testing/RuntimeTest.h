#pragma once
// The fixture of every engine and game test: a fresh runtime with test services, the log
// captured, and frame stepping in steps that add up exactly in binary.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/testing/LogCapture.h"

namespace engine::testing {

class RuntimeTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 64.0;

    void SetUp() override;
    void TearDown() override;

    Runtime& runtime() { return Runtime::Instance(); }
    void Tick(double dt = kFrame) { runtime().Tick(dt); }
    void Frames(int count, double dt = kFrame);
    void Advance(double seconds, double dt = kFrame) { runtime().Advance(seconds, dt); }

    // Registers a scene, loads it directly and runs the frame that builds it.
    Scene LoadScene(const std::string& name, SceneRecipe recipe, LoadSceneMode mode = LoadSceneMode::Single);

    LogCapture log;
};

}  // namespace engine::testing
