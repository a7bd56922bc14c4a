#pragma once
// The volume in front of the mirror that the phone's camera enters when it comes close. It reacts
// only once its entity has been hidden and shown again, and once per approach until reset.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

namespace Tarvix::Lumora {

class SilhouetteTrigger : public engine::Behaviour {
  public:
    static constexpr const char* kCameraTag = "MainCamera";

    engine::Event<SilhouetteTrigger&> OnTrigger;
    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    engine::Ref<engine::BoxCollider> _boxCollider;
};

}  // namespace Tarvix::Lumora
