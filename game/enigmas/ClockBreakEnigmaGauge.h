#pragma once
// The gauge of the break puzzle: each tap fills one level, and one level drains every
// `timeToDecrease` seconds; the gauge is full at `_maxStep` levels.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class ClockBreakEnigmaGauge : public engine::Behaviour {
  public:
    static constexpr const char* DEBUG_PREFIX = "<color=teal>[ClockBreaEnigma]</color>";

    // Only the entry at the current step is read, as the elapsed time when the gauge starts.
    std::vector<float> _timesBetweenLevels;
    // One per step, shown when filled.
    std::vector<engine::Ref<engine::Entity>> _levels;
    bool _startFull = false;
    int _maxStep = 0;
    float timeToDecrease = 3;
    // Commentary texts, hidden when the gauge starts.
    std::vector<engine::Ref<engine::Entity>> _texts;
    float _waitingTimeTexts = 0.75f;
    // The commentary text now shown, if any.
    engine::Ref<engine::Entity> _actualText;

    int ActualStep() const { return _actualStep; }

    void IncreaseStep();
    void DecreaseStep();
    // Whether the gauge is full.
    bool HasReachedTheLine();
    void HandleCommentary(bool hasReachedTheLine);

  protected:
    void Start() override;
    void Update() override;

  private:
    [[nodiscard]] engine::Routine HandleCommentaryCoroutine();
    void HideActualText();

    int _actualStep = 0;
    float _elapsedTime = 0;
};
