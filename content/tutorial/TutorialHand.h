#pragma once
// The tutorial's mechanical hand and its rock-paper-scissors view: "Hand" (HandShifumi and its
// servo whirr) > "HandModel" (its animator, sounds and touch) under the tutorial content, and the
// view "HandTutorialEnigmaRoot" > "HandTutorialEnigma" whose three answers win the Ring.

#include "engine/core/Entity.h"
#include "game/tutorial/HandShifumi.h"
#include "game/tutorial/HandTutorialEnigma.h"

namespace lumora::content {

struct TutorialHand {
    HandShifumi* shifumi = nullptr;
    engine::Entity* model = nullptr;
};

// The hand under `content`; the view is tied to it with ConnectHandView once it exists.
TutorialHand BuildTutorialHand(engine::Entity& content);
// The view's root canvas, a root of the scene being built; the view itself starts hidden.
HandTutorialEnigma& BuildHandView();
// The hand's touch: opened once it has shown its moves and until its puzzle is solved; the Ring
// dropped on it once solved ends the tutorial's Ring state.
void ConnectHandView(TutorialHand& hand, HandTutorialEnigma& view);

}  // namespace lumora::content
