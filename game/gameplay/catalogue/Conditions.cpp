/*
 * Answers yes-or-no questions by looking up the caller's components, children or items anew at
 * each check, changing none of them. The item tests rest on Interactable's ItemUsed: UseItem
 * requires the caller itself to be the interactable, while the letter tests look for one on the
 * caller's entity. FlagChecker ignores the caller and asks the flags manager.
 */
#include "game/gameplay/catalogue/Conditions.h"

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/log/Debug.h"
#include "game/gameplay/Interactable.h"

namespace Tarvix::Lumora {
namespace {

// The item last dropped on the interactable of the caller's entity.
Item* UsedItemOnEntity(const engine::Behaviour& caller) {
    const Interactable* interactable = caller.GetComponent<Interactable>();
    return interactable != nullptr ? interactable->ItemUsed() : nullptr;
}

// `text` with every occurrence of `part` removed.
std::string RemoveAll(std::string text, std::string_view part) {
    // The search resumes where the last piece was cut out, so "LetterLetterE" becomes "E". Text
    // before that point is not searched again: "LetLetterter" becomes "Letter" and stays so.
    // `part` must not be empty, since an empty one is found everywhere, erases nothing and would
    // keep the loop running for ever.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

}  // namespace

bool AnimatorCheckBool::CheckCondition(engine::Behaviour& caller) {
    const engine::Animator* animator = caller.GetComponent<engine::Animator>();
    return animator != nullptr && animator->GetBool(boolName) == isTrue;
}

bool EntityChecker::CheckCondition(engine::Behaviour& caller) {
    const engine::Entity* tested = &caller.entity();
    if (checkChild) {
        if (tested->childCount() == 0) {
            return false;
        }
        tested = &tested->GetChild(0);
    }
    return tested->name == entityName;
}

bool GetAChild::CheckCondition(engine::Behaviour& caller) {
    // With isTrue false, the condition holds for an entity without children.
    return (caller.entity().childCount() > 0) == isTrue;
}

bool IsAnimationPlaying::CheckCondition(engine::Behaviour& caller) {
    const engine::Animator* animator = caller.GetComponent<engine::Animator>();
    if (animator == nullptr) {
        return false;
    }
    const float time = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // A time of 0.5 is mid-run and gives false at once; 0, or 1 and above, goes on to the
    // transition test. Both tests look at layer 0 only.
    if (time > 0 && time < 1) {
        return false;
    }
    return !animator->IsInTransition(0);
}

bool UseItem::CheckCondition(engine::Behaviour& caller) {
    const auto* interactable = dynamic_cast<const Interactable*>(&caller);
    // When no item is configured and none has been dropped, both sides are null and the condition
    // holds.
    return interactable != nullptr && interactable->ItemUsed() == Item.Get();
}

bool IsALetter::CheckCondition(engine::Behaviour& caller) {
    const ::Tarvix::Lumora::Item* used = UsedItemOnEntity(caller);
    return used != nullptr && used->type == ItemType::LETTER;
}

bool IsCorrectLetter::CheckCondition(engine::Behaviour& caller) {
    const Item* used = UsedItemOnEntity(caller);
    // An item named "LetterE" is reduced to "E" and matches the default. The item's type is not
    // tested here, only its name.
    return used != nullptr && RemoveAll(used->itemName, "Letter") == _correctLetter;
}

bool FlagChecker::CheckCondition(engine::Behaviour&) {
    const FlagsManager* flags = FlagsManager::Instance();
    if (flags == nullptr) {
        engine::Debug::LogError(std::string("<color=orange>[FlagChecker]</color> No flags manager: flag ") +
                                Lumora::ToString(flag) + " cannot be checked.");
        // A missing manager fails the check whatever was expected, so a condition waiting for
        // False does not pass by accident.
        return false;
    }
    const bool expected = FlagValue::ValueToBool(expectedValue);
    const bool actual = flags->IsFlagSet(flag);
    const bool matching = actual == expected;
    engine::Debug::Log(std::string("Expected: ") + engine::ToString(expected) + ". Flag " +
                       Lumora::ToString(flag) + " is: " + engine::ToString(actual) +
                       ". Matching: " + engine::ToString(matching) + ".");
    return matching;
}

}  // namespace Tarvix::Lumora
