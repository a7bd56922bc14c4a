#pragma once
// Fixture of the tests that build a game scene's AR rig: the packaged target collection and a test
// camera are in place before each test, and the written files are removed after it.

#include <memory>

#include "engine/ar/ar.h"
#include "engine/testing.h"
#include "tests/game/ar/TrackingRig.h"

namespace lumora_tests {

class TrackingRigTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        WritePackagedTargets();
        engine::ar::CameraService::Install(std::make_unique<engine::ar::TestCameraService>());
    }
    void TearDown() override {
        RemoveTestFiles();
        RuntimeTest::TearDown();
    }

    TrackingRig rig;
};

}  // namespace lumora_tests
