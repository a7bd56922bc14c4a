#pragma once
// The Haunted exit door: a row of letter slots. While the door is shown it hears every slot that
// is activated; once all of its slots are lit it opens and the scenario ends with success.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/enigmas/HauntedEnigma.h"
#include "game/enigmas/LetterSlot.h"

class ExitDoorEnigma : public Tarvix::Lumora::HauntedEnigma {
  public:
    std::vector<engine::Ref<LetterSlot>> _letterSlots;
    // Used by the Orlith door only.
    std::string _lettersPrefix = "Letter";
    std::string _slotsPrefix = "LetterSlot";

    // Counts the lit slots; all of them start the cool-down.
    void CheckSolution() override;
    // Closes the door's view and ends the scenario with success.
    void Resolve() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// How many of `slots` are lit.
std::size_t CountActiveSlots(const std::vector<engine::Ref<LetterSlot>>& slots);
