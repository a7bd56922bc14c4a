#pragma once
// A hollow that a letter lights up. Dropping a letter runs the slot's drop interaction (which may
// light it) and then tells every listener of the shared OnActivate event, so that a door can count
// its lit slots; anything that is not a letter is ignored.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Image.h"
#include "game/gameplay/Interactable.h"

class LetterSlot : public Tarvix::Lumora::Interactable {
  public:
    bool _isActive = false;
    // Taken from the slot's own entity when not configured.
    engine::Ref<engine::Image> _image;

    // Raised whenever any slot is activated.
    static engine::Event<> OnActivate;

    bool IsActive() const { return _isActive; }
    void SetIsActive(bool value) { _isActive = value; }

    using Interactable::Activate;
    // Lit (full opacity) or not, then OnActivate.
    void Activate(bool isActive);
    void Activate(Tarvix::Lumora::Item& item) override;

  protected:
    void Awake() override;

  private:
    static const engine::StaticReset _onActivateReset;
};
