#pragma once
// A numbered token the player drags over its puzzle canvas onto a free slot. A placement answers
// with a sound (right or wrong slot) and asks the slot's puzzle to check; a token dropped away
// from every free slot, or clicked on its slot, glides back to where it started.

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/DraggableEnigmaObject.h"
#include "game/enigmas/TokenSlot.h"

namespace Tarvix::Lumora {

class Token : public DraggableEnigmaObject {
  public:
    std::uint32_t _tokenNumber = 0;
    // Played on a placement on the slot expecting this token, or on another slot; optional.
    engine::Ref<engine::AudioClip> _good;
    engine::Ref<engine::AudioClip> _wrong;

    bool IsPosed() const { return _isPosed; }
    bool IsDragged() const { return _isDragged; }
    TokenSlot* Slot() const { return _tokenSlot.Get(); }
    engine::Vector3 InitialPosition() const { return _initialPosition; }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Glides the token home; grabbing it on the way puts it home at once. Its puzzle may run it.
    [[nodiscard]] engine::Routine ReturnToInitialPositionCoroutine();

  protected:
    void Start() override;

  private:
    void Unpose();

    engine::Ref<TokenSlot> _tokenSlot;
    engine::Ref<Audio::AudioPlayer> _player;
    engine::Vector3 _initialPosition{0, 0, 0};
    bool _isDragged = false;
    bool _isPosed = false;
};

}  // namespace Tarvix::Lumora
