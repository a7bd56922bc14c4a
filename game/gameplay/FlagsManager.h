#pragma once
// The progress of a game: a fixed set of named boolean flags held by one manager component, and the
// event that tells puzzles, narrative events and the dialog bar that one of them changed.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Tarvix::Lumora {

class FlagsManager : public engine::Behaviour {
  public:
    enum class Flag : int32_t {
        Drawer1Open = 0,
        Drawer2Open = 1,
        Drawer3Open = 2,
        Drawer3Unlocked = 3,
        RingsEnabled = 4,
        RingSelected = 5,
        HandEnigmaSolved = 6,
        InEnigma = 7,
        ClockRepaired = 8,
        MirrorEventDone = 9,
        PathACompleted = 10,
        PathBCompleted = 11,
        PathCCompleted = 12,
        PathDCompleted = 13,
        First4PathsCompleted = 14,
        PathECompleted = 15,
        MirrorEnigmaSolved = 16,
        ChamberOpenned = 17,
        ChamberLeverActivated = 18,
        ChamberDollHouseAtAlternatePos = 19,
        ChamberBedAtAlternatePos = 20,
        ChamberDressingTableAtAlternatePos = 21,
        ChamberChestAtAlternatePos = 22,
        ChamberRockingHorseAtAlternatePos = 23,
        ChamberDresserAtAlternatePos = 24,
        ChamberTeaSetAtAlternatePos = 25,
        DollObtained = 26,
        MusicBoxObtained = 27,
        PhoneAnswered = 28,
        PlanchetteOn = 29,
        OuijaEnigmaSolved = 30,
        DollExorcised = 31,
        MusicBoxUsed = 32,
        PathFCompleted = 33,
        HandHasDoneMoves = 34,
        TutorialEnigmaSolved = 35,
        CurtainOpened = 36,
        FireplaceEnigmaSolved = 37,
        ElizabethCinematicShown = 38,
        BookEnigmaCompleted = 39,
        TutorialFinished = 40,
        EventPlaying = 41,
        ClockDestroyed = 42,
        ResolvingBedroomEnigma = 43,
        PaintEnigmaSolved = 44,
    };

    // The manager of the running game: the first one created. Empty once it is destroyed, so the copy
    // that comes with the next scene takes over.
    static engine::Ref<FlagsManager> instance;
    static FlagsManager* Instance() { return instance.Get(); }

    std::map<Flag, bool> flagsDictionary;
    // (the manager, the flag, its new value); raised only when a value actually changes.
    engine::Event<FlagsManager&, Flag, bool> FlagUpdated;

    // Throws std::out_of_range for a flag missing from the dictionary, before changing anything.
    void SetFlag(Flag flag, bool value);
    void ToggleFlag(Flag flag);
    // Throws std::out_of_range ("Flag not in dictionary.", naming the flag) for a missing flag.
    bool IsFlagSet(Flag flag) const;
    // Clears every flag without telling the listeners.
    void ResetAllFlags();
    void ClearFlagsDictionary();

  protected:
    void Awake() override;

  private:
    bool& StoredValue(Flag flag);
};

// The flag's name ("ChamberOpenned"); "" for a value outside the enumeration.
const char* ToString(FlagsManager::Flag flag);

}  // namespace Tarvix::Lumora

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<Tarvix::Lumora::FlagsManager::Flag> TryParse<Tarvix::Lumora::FlagsManager::Flag>(
    std::string_view text);
}  // namespace engine
