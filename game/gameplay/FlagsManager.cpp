/*
 * Stores one bool per flag in a map that Awake fills with false, and raises FlagUpdated when
 * SetFlag or ToggleFlag changes one. Reads and writes throw for a flag missing from the map, so
 * the manager must have gone through Awake before use. Names for logs and parsing come from a
 * table indexed by the enumeration's values.
 */
#include "game/gameplay/FlagsManager.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/StaticReset.h"
#include "engine/log/Debug.h"

namespace Tarvix::Lumora {
namespace {

constexpr const char* kLogPrefix = "<color=orange>[FlagManager]</color> ";

// The position in this table is the flag's number: entry 17, "ChamberOpenned", is
// Flag::ChamberOpenned = 17. A new flag must be added at the same place in both, with the array
// size raised, because Awake and TryParse also rely on this order.
constexpr std::array<const char*, 45> kFlagNames = {
    "Drawer1Open",
    "Drawer2Open",
    "Drawer3Open",
    "Drawer3Unlocked",
    "RingsEnabled",
    "RingSelected",
    "HandEnigmaSolved",
    "InEnigma",
    "ClockRepaired",
    "MirrorEventDone",
    "PathACompleted",
    "PathBCompleted",
    "PathCCompleted",
    "PathDCompleted",
    "First4PathsCompleted",
    "PathECompleted",
    "MirrorEnigmaSolved",
    "ChamberOpenned",
    "ChamberLeverActivated",
    "ChamberDollHouseAtAlternatePos",
    "ChamberBedAtAlternatePos",
    "ChamberDressingTableAtAlternatePos",
    "ChamberChestAtAlternatePos",
    "ChamberRockingHorseAtAlternatePos",
    "ChamberDresserAtAlternatePos",
    "ChamberTeaSetAtAlternatePos",
    "DollObtained",
    "MusicBoxObtained",
    "PhoneAnswered",
    "PlanchetteOn",
    "OuijaEnigmaSolved",
    "DollExorcised",
    "MusicBoxUsed",
    "PathFCompleted",
    "HandHasDoneMoves",
    "TutorialEnigmaSolved",
    "CurtainOpened",
    "FireplaceEnigmaSolved",
    "ElizabethCinematicShown",
    "BookEnigmaCompleted",
    "TutorialFinished",
    "EventPlaying",
    "ClockDestroyed",
    "ResolvingBedroomEnigma",
    "PaintEnigmaSolved",
};

}  // namespace

engine::Ref<FlagsManager> FlagsManager::instance;

namespace {
const engine::StaticReset resetInstance([] { FlagsManager::instance.Reset(); });
}  // namespace

const char* ToString(FlagsManager::Flag flag) {
    const auto index = static_cast<int32_t>(flag);
    if (index < 0 || index >= static_cast<int32_t>(kFlagNames.size())) {
        return "";
    }
    return kFlagNames[static_cast<std::size_t>(index)];
}

// A second manager returns before filling its map, so the first one keeps the progress and the
// other holds no flags.
void FlagsManager::Awake() {
    if (instance) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    for (std::size_t i = 0; i < kFlagNames.size(); ++i) {
        // emplace leaves an entry that already exists untouched, so only missing flags start as
        // false.
        flagsDictionary.emplace(static_cast<Flag>(i), false);
    }
}

// Returns a reference into the map, so callers write through it; it stays valid until that entry
// is removed.
bool& FlagsManager::StoredValue(Flag flag) {
    const auto found = flagsDictionary.find(flag);
    if (found == flagsDictionary.end()) {
        throw std::out_of_range(std::string("The given key '") + Lumora::ToString(flag) +
                                "' was not present in the dictionary.");
    }
    return found->second;
}

void FlagsManager::SetFlag(Flag flag, bool value) {
    bool& stored = StoredValue(flag);
    // The new value is stored before the event, so listeners that call IsFlagSet already see it,
    // and one that sets the same value again raises no further event. The log line is written even
    // when nothing changed.
    if (stored != value) {
        stored = value;
        FlagUpdated.InvokeGuarded("FlagsManager.FlagUpdated", *this, flag, value);
    }
    engine::Debug::Log(std::string(kLogPrefix) + Lumora::ToString(flag) + " set to " +
                       engine::ToString(value));
}

void FlagsManager::ToggleFlag(Flag flag) {
    bool& stored = StoredValue(flag);
    stored = !stored;
    // Copied before the event, so a listener that changes the flag again does not alter what the
    // log reports for this toggle.
    const bool toggled = stored;
    FlagUpdated.InvokeGuarded("FlagsManager.FlagUpdated", *this, flag, toggled);
    engine::Debug::Log(std::string(kLogPrefix) + Lumora::ToString(flag) + " Toggled to " +
                       engine::ToString(toggled));
}

bool FlagsManager::IsFlagSet(Flag flag) const {
    const auto found = flagsDictionary.find(flag);
    if (found == flagsDictionary.end()) {
        throw std::out_of_range(std::string("Flag not in dictionary. (Parameter '") + Lumora::ToString(flag) +
                                "')");
    }
    return found->second;
}

// Keeps the keys, so later reads return false instead of throwing.
void FlagsManager::ResetAllFlags() {
    for (auto& [flag, value] : flagsDictionary) {
        value = false;
    }
}

// Removes the keys as well: SetFlag, ToggleFlag and IsFlagSet then throw for each flag until the
// map is filled again.
void FlagsManager::ClearFlagsDictionary() {
    flagsDictionary = {};
}

}  // namespace Tarvix::Lumora

namespace engine {

template <>
std::optional<Tarvix::Lumora::FlagsManager::Flag> TryParse<Tarvix::Lumora::FlagsManager::Flag>(
    std::string_view text) {
    // Compares exact, case-sensitive names and turns the matching position into the flag:
    // "Drawer3Open" is found at 2 and gives Flag::Drawer3Open.
    for (std::size_t i = 0; i < Tarvix::Lumora::kFlagNames.size(); ++i) {
        if (text == Tarvix::Lumora::kFlagNames[i]) {
            return static_cast<Tarvix::Lumora::FlagsManager::Flag>(i);
        }
    }
    return std::nullopt;
}

}  // namespace engine
