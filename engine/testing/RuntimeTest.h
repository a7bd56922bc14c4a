#pragma once
// The fixture of every engine and game test: a fresh runtime with test services, the log
// captured, and frame stepping in steps that add up exactly in binary.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/testing/LogCapture.h"

namespace engine::testing {

template <class Case>
std::string CaseTrace(const Case& c, std::size_t index) {
    if constexpr (requires { std::string(c.name); }) {
        return std::string(c.name);
    } else if constexpr (requires(std::ostream & out) { out << c; }) {
        std::ostringstream out;
        out << std::boolalpha << c;
        return out.str();
    } else {
        return "case " + std::to_string(index + 1);
    }
}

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

    // Runs `body` once per case, each on a fresh fixture (the first on the test's own set-up, the
    // others after TearDown and SetUp), with the case traced in every failure: its `name` when it
    // has one, else the case itself when it prints, else its position.
    template <class Cases, class Body>
    void ForEachCase(const Cases& cases, Body body) {
        std::size_t index = 0;
        for (const auto& c : cases) {
            if (index > 0) {
                TearDown();
                SetUp();
            }
            SCOPED_TRACE(CaseTrace(c, index++));
            body(c);
        }
    }
    template <class Case, class Body>
    void ForEachCase(std::initializer_list<Case> cases, Body body) {
        ForEachCase<std::initializer_list<Case>, Body>(cases, std::move(body));
    }

    LogCapture log;
};

}  // namespace engine::testing
