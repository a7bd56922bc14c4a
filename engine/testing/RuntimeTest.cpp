/*
 * Resets the shared runtime before and after each test, and steps frames for it.
 */
#include "engine/testing/RuntimeTest.h"

namespace engine::testing {

void RuntimeTest::SetUp() {
    Runtime::Instance().Reset();
    // Cleared after the reset, so that lines logged by the reset do not reach the test.
    log.Clear();
}

void RuntimeTest::TearDown() {
    Runtime::Instance().Reset();
}

void RuntimeTest::Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) {
        Tick(dt);
    }
}

Scene RuntimeTest::LoadScene(const std::string& name, SceneRecipe recipe, LoadSceneMode mode) {
    SceneCatalog::Register(name, std::move(recipe));
    SceneManager::LoadScene(name, mode);
    Tick();
    return SceneManager::GetSceneByName(name);
}

}  // namespace engine::testing
