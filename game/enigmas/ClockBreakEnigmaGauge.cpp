/*
 * Keeps a step count between 0 and _maxStep and mirrors it in the level entities: level i is
 * switched on when the count rises from i and off when it falls back to i. Update drains one step
 * each time the elapsed time reaches timeToDecrease. Once the gauge is full, Update returns before
 * adding time, so it no longer drains by itself.
 */
#include "game/enigmas/ClockBreakEnigmaGauge.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/log/Debug.h"

void ClockBreakEnigmaGauge::Start() {
    if (!_startFull) {
        for (const auto& level : _levels) {
            if (level) {
                level->SetActive(false);
            }
        }
    }
    for (const auto& text : _texts) {
        if (text) {
            text->SetActive(false);
        }
    }
    const auto step = static_cast<std::size_t>(_actualStep);
    // A head start on the first drain: with an entry of 1 and timeToDecrease at 3, the first level
    // drains after 2 s.
    _elapsedTime = step < _timesBetweenLevels.size() ? _timesBetweenLevels[step] : 0.0f;
}

void ClockBreakEnigmaGauge::Update() {
    if (_actualStep >= _maxStep) {
        HandleCommentary(false);
        return;
    }
    _elapsedTime += static_cast<float>(engine::Time::deltaTime());
    if (_elapsedTime >= timeToDecrease) {
        // Subtracting instead of zeroing keeps the remainder, so 3.02 s leaves 0.02 s towards the
        // next drain and the pace does not drift.
        _elapsedTime -= timeToDecrease;
        DecreaseStep();
    }
}

void ClockBreakEnigmaGauge::IncreaseStep() {
    if (_actualStep < _maxStep) {
        const auto step = static_cast<std::size_t>(_actualStep);
        if (step < _levels.size() && _levels[step]) {
            _levels[step]->SetActive(true);
        }
        ++_actualStep;
        engine::Debug::Log(fmt::format("{0} increase {1}", DEBUG_PREFIX, _actualStep), this);
    } else {
        _actualStep = _maxStep;
    }
}

void ClockBreakEnigmaGauge::DecreaseStep() {
    if (_actualStep <= 0) {
        _actualStep = 0;
        return;
    }
    // The count drops before it is used as an index, the reverse of IncreaseStep: going from 2 to
    // 3 shows level 2, and going from 3 to 2 hides the same level 2.
    --_actualStep;
    const auto step = static_cast<std::size_t>(_actualStep);
    if (step < _levels.size() && _levels[step]) {
        _levels[step]->SetActive(false);
    }
    engine::Debug::Log(fmt::format("{0} decrease {1}", DEBUG_PREFIX, _actualStep), this);
}

bool ClockBreakEnigmaGauge::HasReachedTheLine() {
    HandleCommentary(false);
    return _actualStep >= _maxStep;
}

void ClockBreakEnigmaGauge::HideActualText() {
    if (_actualText) {
        _actualText->SetActive(false);
    }
}

void ClockBreakEnigmaGauge::HandleCommentary(bool) {
    HideActualText();
    StartRoutine(HandleCommentaryCoroutine());
}

engine::Routine ClockBreakEnigmaGauge::HandleCommentaryCoroutine() {
    co_await engine::WaitForSeconds(_waitingTimeTexts);
    co_await engine::WaitForSeconds(_waitingTimeTexts);
    HideActualText();
    _actualText = nullptr;
}
