#pragma once
// The conditions designers combine into interactions: tests of the touched entity, its animator,
// the item dropped on it, and the progress flags. A lookup that finds nothing makes a condition
// false.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/Condition.h"
#include "game/gameplay/FlagValue.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Item.h"

namespace Tarvix::Lumora {

// Whether a bool parameter of the caller's animator has the expected value.
class AnimatorCheckBool : public Condition {
  public:
    std::string boolName;
    bool isTrue = false;

    bool CheckCondition(engine::Behaviour& caller) override;
};

// Whether the caller's entity, or its first child, has the expected name.
class EntityChecker : public Condition {
  public:
    std::string entityName;
    bool checkChild = false;

    bool CheckCondition(engine::Behaviour& caller) override;
};

// Whether the caller's entity has children, compared with `isTrue`.
class GetAChild : public Condition {
  public:
    bool isTrue = false;

    bool CheckCondition(engine::Behaviour& caller) override;
};

// True when the current animation of the caller's animator has finished or not begun, outside a
// transition.
class IsAnimationPlaying : public Condition {
  public:
    bool CheckCondition(engine::Behaviour& caller) override;
};

// Whether the item last dropped on the caller is the expected one.
class UseItem : public Condition {
  public:
    // The field is named like its type, hence the qualified spelling of the type.
    engine::Ref<::Tarvix::Lumora::Item> Item;

    bool CheckCondition(engine::Behaviour& caller) override;
};

// Whether the item last dropped on the caller's interactable is a letter.
class IsALetter : public Condition {
  public:
    bool CheckCondition(engine::Behaviour& caller) override;
};

// Whether the letter last dropped on the caller's interactable is the expected one: its item name
// without "Letter" is the letter's identity.
class IsCorrectLetter : public Condition {
  public:
    std::string _correctLetter = "E";

    bool CheckCondition(engine::Behaviour& caller) override;
};

// Whether a progress flag has the expected value; every check is written to the log.
class FlagChecker : public Condition {
  public:
    FlagsManager::Flag flag = FlagsManager::Flag::Drawer1Open;
    FlagValue::Value expectedValue = FlagValue::Value::False;

    bool CheckCondition(engine::Behaviour& caller) override;
};

}  // namespace Tarvix::Lumora
