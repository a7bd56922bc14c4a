/*
 * Moves a token between three states: dragged, posed on a slot, and gliding home. The end of a
 * drag either claims a free slot or starts the return routine, and a click on a posed token
 * releases it and starts the same routine. The routine and the pointer handlers share _isDragged,
 * which is how a grab cuts the glide short. _tokenSlot and the slot's isOccupied have to change
 * together, or a slot would stay blocked.
 */
#include "game/enigmas/Token.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace Tarvix::Lumora {

namespace {

// The glide covers only a share of the remaining distance each frame, so it needs a distance at
// which it counts as home and snaps there.
constexpr float kHomeDistance = 0.3f;
constexpr float kReturnRate = 5.0f;

}  // namespace

void Token::Start() {
    _player = GetComponent<Audio::AudioPlayer>();
    // Home is wherever the token is when Start runs, in world space.
    _initialPosition = transform().position();
    // The token lies in a tray of a panel of the puzzle view: the canvas is above the panel.
    const engine::Entity* parent = entity().parent();
    const engine::Entity* grandparent = parent != nullptr ? parent->parent() : nullptr;
    if (grandparent != nullptr) {
        if (engine::Canvas* canvas = grandparent->GetComponentInParent<engine::Canvas>(true)) {
            _canvas = canvas;
            _canvasRect = canvas->rectTransform().rect();
        }
    }
}

void Token::Unpose() {
    _isPosed = false;
    if (_tokenSlot) {
        // Only the occupancy is cleared; the slot's ActualNumber remains, so puzzles must also ask
        // IsPosed.
        _tokenSlot->isOccupied = false;
    }
    _tokenSlot = nullptr;
}

void Token::OnBeginDrag(engine::PointerEventData&) {
    if (_isDragged) {
        return;
    }
    if (_isPosed) {
        Unpose();
    }
    _isDragged = true;
}

void Token::OnEndDrag(engine::PointerEventData&) {
    const engine::Vector3 at = transform().position();
    // The test point is the token's own position, not the pointer's, and the first free slot found
    // there wins.
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll({at.x, at.y})) {
        if (collider == nullptr || !collider->CompareTag(TokenSlot::TAG)) {
            continue;
        }
        _tokenSlot = collider->GetComponent<TokenSlot>();
        if (!_tokenSlot || _tokenSlot->isOccupied) {
            // An occupied slot must be let go at once: if it stayed in _tokenSlot, the return
            // routine would mark it free under the token that lies on it.
            _tokenSlot = nullptr;
            continue;
        }
        TokenSlot& slot = *_tokenSlot;
        transform().SetPosition(slot.transform().position());
        slot.isOccupied = true;
        _isDragged = false;
        _isPosed = true;
        slot.SetActualNumber(_tokenNumber);
        if (_player) {
            if (slot.SoluceNumber() == _tokenNumber) {
                if (_good) {
                    _player->PlayClipFX(_good.Get(), false);
                }
            } else if (_wrong) {
                _player->PlayClipFX(_wrong.Get(), false);
            }
        }
        // Raised last, because listeners such as RepairClockEnigma::CheckSolution read IsPosed and
        // ActualNumber during the call.
        slot.CheckResolutionEvent.Invoke();
        return;
    }
    // The drag is over: the token glides home, and a new grab on the way puts it there at once.
    _isDragged = false;
    StartRoutine(ReturnToInitialPositionCoroutine());
}

void Token::OnPointerClick(engine::PointerEventData&) {
    _isDragged = false;
    if (_isPosed) {
        Unpose();
        StartRoutine(ReturnToInitialPositionCoroutine());
    }
}

engine::Routine Token::ReturnToInitialPositionCoroutine() {
    // The puzzle may run this routine for its tokens: it ends should the token go first.
    const engine::Ref<Token> self(this);
    // A token that is held when the routine starts gets one frame to be released; if it is still
    // held then, the loop puts it home at once.
    if (_isDragged) {
        co_await engine::NextFrame();
        if (!self) {
            co_return;
        }
    }
    while (true) {
        const engine::Vector3 position = transform().position();
        if (glm::distance(position, _initialPosition) <= kHomeDistance || _isDragged) {
            transform().SetPosition(_initialPosition);
            _isDragged = false;
            _isPosed = false;
            if (_tokenSlot) {
                _tokenSlot->isOccupied = false;
                _tokenSlot = nullptr;
            }
            co_await engine::NextFrame();
            co_return;
        }
        // With a frame of 0.02 s the fraction is 0.1, so a distance of 2 shrinks to 1.8. The cap
        // takes effect from 0.2 s on and keeps a long frame from overshooting home.
        const float fraction = std::min(1.0f, static_cast<float>(engine::Time::deltaTime()) * kReturnRate);
        transform().SetPosition(position + (_initialPosition - position) * fraction);
        co_await engine::EndOfFrame();
        if (!self) {
            co_return;
        }
    }
}

}  // namespace Tarvix::Lumora
