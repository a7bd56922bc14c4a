#pragma once
// Runs the player's drawing in the drawing phase of the frame, after animation and before the
// end-of-frame routines, as the engine's frame order has it.

#include <functional>

#include "engine/core/Runtime.h"

namespace lumora::frontend {

class DrawPhase : public engine::RuntimeSystem {
  public:
    std::function<void()> draw;

    void Draw() override {
        if (draw) {
            draw();
        }
    }
};

}  // namespace lumora::frontend
