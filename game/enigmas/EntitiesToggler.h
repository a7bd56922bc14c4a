#pragma once
// Shows its entities while it is enabled and hides them while it is disabled.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"

class EntitiesToggler : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Entity>> _entities;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetAll(bool active);
};
