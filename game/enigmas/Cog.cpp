/*
 * Handles the life of a cog from container to slot and back. Starting a drag takes the cog out of
 * its container; ending it offers the cog to the slots under its position. A slot that accepts it
 * holds it in place, otherwise a routine glides it home and returns it to the container. Cogs and
 * slots enter their static lists in Awake and leave them in OnDestroy.
 */
#include "game/enigmas/Cog.h"

#include <algorithm>
#include <string>

#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

engine::StaticReset resetCogs([] {
    Cog::list.clear();
    CogSlot::list.clear();
});

// The distance, in world units, at which a returning cog snaps home, and the share of the
// remaining way it covers per second.
constexpr float kHomeDistance = 0.3f;
constexpr float kReturnRate = 3.0f;

template <class T>
void Forget(std::vector<engine::Ref<T>>& list, const T* gone) {
    std::erase_if(list, [gone](const engine::Ref<T>& item) { return !item || item.Get() == gone; });
}

}  // namespace

const char* ToString(CogSize value) {
    switch (value) {
        case CogSize::Small:
            return "Small";
        case CogSize::Medium:
            return "Medium";
        case CogSize::Huge:
            return "Huge";
    }
    return "";
}

namespace engine {
template <>
std::optional<CogSize> TryParse<CogSize>(std::string_view text) {
    // The match is exact and case-sensitive: "Huge" is found, "huge" gives nullopt.
    for (const CogSize size : {CogSize::Small, CogSize::Medium, CogSize::Huge}) {
        if (text == ToString(size)) {
            return size;
        }
    }
    return std::nullopt;
}
}  // namespace engine

void Cog::Awake() {
    list.emplace_back(this);
}

void Cog::OnDestroy() {
    Forget(list, this);
}

void Cog::Start() {
    const engine::Vector3 position = transform().position();
    initialPosition = {position.x, position.y};
}

void Cog::OnBeginDrag(engine::PointerEventData&) {
    // The flag stays set while a cog dropped outside any slot glides home; that cog has already
    // left the container.
    if (isDragged) {
        return;
    }
    if (_container) {
        _container->RemoveCog(&entity());
    }
    isDragged = true;
}

void Cog::OnEndDrag(engine::PointerEventData&) {
    const engine::Vector3 at = transform().position();
    // The test uses the cog's own position, not the pointer's, and several slots may overlap
    // there. A slot that refuses the cog is passed over and the next one is tried.
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll({at.x, at.y})) {
        if (collider == nullptr || !collider->CompareTag(CogSlot::TAG)) {
            continue;
        }
        isDragged = false;
        isPosed = true;
        CogSlot* slot = collider->GetComponent<CogSlot>();
        if (slot == nullptr) {
            continue;
        }
        // SetCog raises its event before the cog is moved onto the slot, so listeners must rely on
        // linkedCog and not on positions. The event is raised for a refused cog too.
        slot->SetCog(this);
        if (slot->IsOccupied()) {
            transform().SetPosition(slot->transform().position());
            return;
        }
    }
    StartRoutine(ReturnToInitialPositionCoroutine());
}

void Cog::OnPointerClick(engine::PointerEventData&) {
    // Cleared first, so the return below starts without its one-frame wait.
    isDragged = false;
    if (isPosed) {
        isPosed = false;
        StartRoutine(ReturnToInitialPositionCoroutine());
    }
}

engine::Routine Cog::ReturnToInitialPositionCoroutine() {
    if (isDragged) {
        co_await engine::NextFrame();
    }
    while (true) {
        const engine::Vector3 position = transform().position();
        const engine::Vector2 at{position.x, position.y};
        // Each step covers only part of the remaining way, so the cog would creep towards home
        // without quite arriving; the snap ends the glide and sets the exact place.
        if (glm::distance(at, initialPosition) <= kHomeDistance) {
            transform().SetPosition({initialPosition, 0});
            isDragged = false;
            isPosed = false;
            if (_container) {
                _container->AddCog(&entity());
            }
            co_await engine::NextFrame();
            co_return;
        }
        // At 0.02 s per frame the fraction is 0.06, so a distance of 2 shrinks to 1.88. The cap at
        // 1 prevents overshooting when a frame lasts more than a third of a second.
        const float fraction = std::min(1.0f, static_cast<float>(engine::Time::deltaTime()) * kReturnRate);
        transform().SetPosition({at + (initialPosition - at) * fraction, 0});
        co_await engine::EndOfFrame();
    }
}

void CogSlot::Awake() {
    list.emplace_back(this);
}

void CogSlot::OnDestroy() {
    Forget(list, this);
}

void CogSlot::SetCog(Cog* cog) {
    if (cog != nullptr && cog->Size() == _matchingSize) {
        linkedCog = cog;
    } else {
        linkedCog = nullptr;
    }
    CheckResolutionEvent.Invoke();
}

void CogContainer::Start() {
    UpdateText();
}

void CogContainer::AddCog(engine::Entity* cog) {
    if (cog == nullptr) {
        return;
    }
    // Adding a cog twice must not count it twice, for instance when two return routines of the
    // same cog both reach home.
    const bool present =
        std::any_of(_cogs.begin(), _cogs.end(),
                    [cog](const engine::Ref<engine::Entity>& held) { return held.Get() == cog; });
    if (!present) {
        _cogs.emplace_back(cog);
    }
    UpdateText();
}

void CogContainer::RemoveCog(engine::Entity* cog) {
    std::erase_if(_cogs, [cog](const engine::Ref<engine::Entity>& held) { return held.Get() == cog; });
    UpdateText();
}

void CogContainer::UpdateText() {
    if (_remainingCogs) {
        _remainingCogs->text = std::to_string(_cogs.size());
    }
}
