#pragma once
// The application-wide holder of the game's top-level state: the scenario being played, the
// finishing time of the last success, and whether the allowed time of this game has run out.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"
#include "game/core/ARLevel.h"

class GameManager : public engine::Behaviour {
  public:
    // The registered manager; empty when none lives.
    static GameManager* Instance();

    ARLevel level = ARLevel::Orlith;

    ARLevel Level() const { return level; }
    void SetLevel(ARLevel value) { level = value; }
    const std::string& EndTime() const { return _endTime; }
    bool HasExceededAllowedGameTime() const { return _hasExceededAllowedGameTime; }

  protected:
    void Awake() override;

    std::string _endTime;
    bool _hasExceededAllowedGameTime = false;

  private:
    static inline engine::Ref<GameManager> _instance;
    static engine::StaticReset resetInstance_;
};
