#pragma once
// Lights, each time it is shown, the particle effect and the carved letter of every letter the
// player holds; once every letter is held, the mechanism opens (the animator's "Open").

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"

class LettersChecker : public engine::Behaviour {
  public:
    // Named `_particlesPrefix` + letter and `_lettersPrefix` + letter.
    std::vector<engine::Ref<engine::Entity>> _particles;
    std::vector<engine::Ref<engine::Entity>> _letters;
    std::string _lettersPrefix = "Letter";
    std::string _particlesPrefix = "TrapParticle";

    // Sets "Open" on the animator of the checker's entity.
    void IncreaseParticlesPower();

  protected:
    void OnEnable() override;

  private:
    static void ActivateFirstNamed(const std::vector<engine::Ref<engine::Entity>>& entities,
                                   const std::string& prefix, const std::string& identity);
};
