#pragma once
// Cogs of three sizes dragged from a container onto slots of the matching size; a cog that no
// slot takes goes back to where it started, and the container shows how many cogs it holds.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/enigmas/DraggableEnigmaObject.h"

enum class CogSize : std::int32_t { Small = 0, Medium = 1, Huge = 2 };

// The value's name ("Huge"); "" for a value outside the enumeration.
const char* ToString(CogSize value);

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<CogSize> TryParse<CogSize>(std::string_view text);
}  // namespace engine

class CogContainer;

class Cog : public Tarvix::Lumora::DraggableEnigmaObject {
  public:
    // Every live cog.
    static inline std::vector<engine::Ref<Cog>> list;

    CogSize _size = CogSize::Medium;
    // The container it is taken from and given back to.
    engine::Ref<CogContainer> _container;
    // Its world position when it starts.
    engine::Vector2 initialPosition{0, 0};
    bool isDragged = false;

    CogSize Size() const { return _size; }
    bool IsPosed() const { return isPosed; }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    [[nodiscard]] engine::Routine ReturnToInitialPositionCoroutine();

    bool isPosed = false;
};

class CogSlot : public engine::Behaviour {
  public:
    static constexpr const char* TAG = "CogSlot";
    using CheckResolutionEventHandler = engine::Event<>::Listener;

    // Every live slot.
    static inline std::vector<engine::Ref<CogSlot>> list;

    CogSize _matchingSize = CogSize::Medium;
    // The cog the slot accepted; empty when none.
    engine::Ref<Cog> linkedCog;
    // Raised whenever a cog is set.
    engine::Event<> CheckResolutionEvent;

    bool IsOccupied() const { return static_cast<bool>(linkedCog); }
    // Takes the cog if it has the slot's size, and forgets any cog otherwise.
    void SetCog(Cog* cog);

  protected:
    void Awake() override;
    void OnDestroy() override;
};

class CogContainer : public engine::Behaviour {
  public:
    // Shows how many cogs are in the container.
    engine::Ref<engine::Text> _remainingCogs;
    std::vector<engine::Ref<engine::Entity>> _cogs;

    void AddCog(engine::Entity* cog);
    void RemoveCog(engine::Entity* cog);

  protected:
    void Start() override;

  private:
    void UpdateText();
};
