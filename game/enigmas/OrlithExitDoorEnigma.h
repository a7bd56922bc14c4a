#pragma once
// The Orlith exit door: a row of letter slots that the letters already held light by themselves
// when the door is shown; once every slot is lit it opens and the scenario ends with success. It
// hears the slots for its whole life, shown or not.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/enigmas/HauntedEnigma.h"
#include "game/enigmas/LetterSlot.h"

class OrlithExitDoorEnigma : public Tarvix::Lumora::HauntedEnigma {
  public:
    std::vector<engine::Ref<LetterSlot>> _letterSlots;
    // "LetterA" lights the slot named "LetterSlotA".
    std::string _lettersPrefix = "Letter";
    std::string _slotsPrefix = "LetterSlot";

    void CheckSolution() override;
    void Resolve() override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
