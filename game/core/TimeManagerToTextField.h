#pragma once
// Shows the game clock on a label, "mm : ss": the time left, or once the allowed time has run out the
// time elapsed. The label changes only when a second is counted.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/timer/TimeManager.h"

namespace Tarvix::Lumora::Timer {

class TimeManagerToTextField : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> _textField;

    void UpdatedTextField(int timeInSeconds);

    // "{0:d2} : {1:d2}" of whole minutes and the seconds past them: "59 : 07", "125 : 03".
    static std::string Format(int seconds);

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    void Subscribe();

    engine::Ref<TimeManager> _timeManager;
};

}  // namespace Tarvix::Lumora::Timer
