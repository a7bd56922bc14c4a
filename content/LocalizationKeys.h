/*
 * Holds the text keys as compile-time arrays, one for each group of users, and joins them into a
 * single list that can be walked without knowing the groups. The data flows one way: the group
 * sizes add up to the length of the joined list, and a lambda run by the compiler copies the
 * groups into it one after another. Each group states its own size, so adding a key means raising
 * that number too, or the compiler rejects the extra entry. Removing a key without lowering the
 * number does compile, but leaves an empty key at the group's end, which is then copied into the
 * joined list.
 */
#pragma once
// Every text key the game's scenes, data assets and code look up, grouped by who uses them. Each of
// the eight language files holds each of these keys exactly once, with a non-empty text.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace lumora::content {

// The dialog bar's table: place texts of both scenarios, letters and the words passed through as
// they are (tutorial steps, items, chamber remarks, letter voice-overs).
inline constexpr std::array<std::string_view, 71> kDialogBarKeys = {
    // Orlith places (the brick wall's key is shared with Haunted)
    "BookText", "BooksPileText", "CandlestickText", "ClockText", "DoorText", "ExitDoorText", "FireplaceText",
    "FireplaceText2", "HandText", "JewelryBoxText", "MirrorText", "NightstandText2", "PortraitText",
    "PhoneText", "SinkText", "HatchText", "TypewriterText", "HauntedBrickWallText", "Nothing",
    // Haunted places
    "HauntedBookText", "HauntedBooksPileText", "HauntedCandlestickText", "HauntedClockText",
    "HauntedFireplaceText", "HauntedHandText", "HauntedJewelryBoxText", "HauntedMirrorText",
    "HauntedNightstandText", "HauntedPortraitText", "HauntedPhoneText", "HauntedSinkText", "HauntedHatchText",
    "HauntedTypewriterText",
    // Letters
    "LetterEText", "LetterSText", "LetterCText", "LetterAText", "LetterPText", "LetterE2Text",
    // Words the bar shows under their own name
    "TutorialPrint", "TutorialScan", "TutorialMove", "TutorialEnlighten", "TutorialObserve", "TutorialTouch",
    "TutorialEnigma", "TutorialInventory1", "TutorialInventory2", "EvilDoll", "MusicBox", "Ring", "OldKey",
    "SilverKey", "ChamberKey", "Scissors", "Plunger", "Match", "Paper", "PlanchetteOuija", "ChamberEnlight",
    "ChamberMoveObjects", "ChamberCantMove", "ChamberArmoire", "ChamberHole", "ChamberScissors",
    "VoiceLetter1", "VoiceLetter2", "VoiceLetter3", "VoiceLetter4", "VoiceLetter5", "VoiceLetter6"};

// Menus, pop-ups, loading screen, tutorial overlay and shared buttons.
inline constexpr std::array<std::string_view, 26> kInterfaceKeys = {"MenuTitle",
                                                                    "MenuTutorial",
                                                                    "MenuHaunted",
                                                                    "MenuOrlith",
                                                                    "MenuLanguage",
                                                                    "MenuBack",
                                                                    "MarkersPopupTitle",
                                                                    "MarkersPopupText",
                                                                    "PopupStart",
                                                                    "PopupCancel",
                                                                    "LoadingText",
                                                                    "SkipButton",
                                                                    "ItemCollectedHint",
                                                                    "QuitPopupTitle",
                                                                    "QuitPopupText",
                                                                    "QuitYes",
                                                                    "QuitNo",
                                                                    "GameOverTitle",
                                                                    "GameOverText",
                                                                    "GameOverContinue",
                                                                    "GameOverMenu",
                                                                    "TutorialPrintNext",
                                                                    "TutorialSuccessTitle",
                                                                    "TutorialSuccessText",
                                                                    "TutorialQuit",
                                                                    "ViewClose"};

// Puzzle views, diaries, hints written in the places, and the scare screens.
inline constexpr std::array<std::string_view, 61> kPuzzleViewKeys = {"HandTutorialInstruction",
                                                                     "MoveRock",
                                                                     "MovePaper",
                                                                     "MoveScissors",
                                                                     "PaintEnigmaInstruction",
                                                                     "HauntedPaintInstruction",
                                                                     "PaintGoodAnswer",
                                                                     "PaintBadAnswer",
                                                                     "ClockEnigmaInstruction",
                                                                     "RepairClockInstruction",
                                                                     "RepairClockHint",
                                                                     "BreakClockInstruction",
                                                                     "BreakClockComment1",
                                                                     "BreakClockComment2",
                                                                     "BreakClockComment3",
                                                                     "JewelryBoxInstruction",
                                                                     "MirrorEnigmaInstruction",
                                                                     "OuijaInstruction",
                                                                     "OuijaDollHint",
                                                                     "PhoneInstruction",
                                                                     "PhoneClear",
                                                                     "TypewriterInstruction",
                                                                     "OrlithTypewriterPage",
                                                                     "HauntedTypewriterPage",
                                                                     "TypewriterNext",
                                                                     "TypewriterBack",
                                                                     "TypewriterDelete",
                                                                     "FireplaceCharade",
                                                                     "FireplaceInputPlaceholder",
                                                                     "FireplaceValidate",
                                                                     "FireplaceGoodAnswer",
                                                                     "FireplaceBadAnswer",
                                                                     "FireplaceTips",
                                                                     "BookNext",
                                                                     "BookPrevious",
                                                                     "TornPageText",
                                                                     "OrlithDiary1L",
                                                                     "OrlithDiary1R",
                                                                     "OrlithDiary2L",
                                                                     "OrlithDiary2R",
                                                                     "OrlithDiary3L",
                                                                     "OrlithDiary3R",
                                                                     "HauntedDiary1L",
                                                                     "HauntedDiary1R",
                                                                     "HauntedDiary2L",
                                                                     "HauntedDiary2R",
                                                                     "HauntedDiary3L",
                                                                     "HauntedDiary3R",
                                                                     "ExitDoorInstruction",
                                                                     "OrlithExitDoorInstruction",
                                                                     "TrapdoorFinalText",
                                                                     "TrapdoorClimbDown",
                                                                     "OrlithTrapdoorFinalText",
                                                                     "OrlithBooksHint",
                                                                     "HauntedBooksHint",
                                                                     "HauntedFlameWord",
                                                                     "HauntedWaxNumbers",
                                                                     "ScareMirrorText",
                                                                     "ScareClockText",
                                                                     "ScarePhoneText",
                                                                     "ScareClose"};

// Card subtitles of the intros and epilogues, and the epilogues' finishing-time texts ({0}: the time).
inline constexpr std::array<std::string_view, 13> kNarrativeKeys = {
    "OrlithIntroCard1",      "OrlithIntroCard2",  "OrlithIntroCard3",      "OrlithIntroCard4",
    "HauntedIntroCard1",     "HauntedIntroCard2", "OrlithEpilogueCard1",   "OrlithEpilogueCard2",
    "OrlithEpilogueCard3",   "OrlithEpilogueEnd", "OrlithEpilogueEndLate", "HauntedEpilogueEnd",
    "HauntedEpilogueEndLate"};

// The spoken lines that have no subtitle key of their own elsewhere: each voice clip is spoken from the
// text of its key, so voice and text agree in every language.
inline constexpr std::array<std::string_view, 6> kVoiceKeys = {"VoiceFireplace",    "VoiceFireplaceAnswer",
                                                               "VoiceGhost",        "VoicePhoneOrlith",
                                                               "VoicePhoneHaunted", "VoiceWhisper"};

// The length of the joined list, taken from the arrays so that it follows when a group grows or
// shrinks: 71 + 26 + 61 + 13 + 6 = 177 at present. A new group has to be added both to this sum
// and to the list of spans in the lambda below. If it is added only to the spans, the copy runs
// past the end of the array and compilation fails. If it is added only to this sum, the code
// compiles and the joined list ends in as many empty keys as the new group has entries.
inline constexpr std::size_t kKeyCount = kDialogBarKeys.size() + kInterfaceKeys.size() +
                                         kPuzzleViewKeys.size() + kNarrativeKeys.size() + kVoiceKeys.size();

// Every key above, in the order the language files list them.
inline constexpr std::array<std::string_view, kKeyCount> kAllLocalizationKeys = [] {
    // Every slot starts as an empty view and is then overwritten. The function's result
    // initialises a constexpr variable, so the whole copy happens during compilation and costs
    // nothing at start-up. Only views are copied, not characters: they point at string literals,
    // which live as long as the program, so the joined list stays valid without owning any text.
    std::array<std::string_view, kKeyCount> all{};
    // The next free slot in the joined list. It is declared outside both loops because it must
    // carry on from one group to the next: the dialog bar's keys take slots 0 to 70, so the
    // interface keys start at 71, the puzzle views at 97, the narrative keys at 158 and the voice
    // keys at 171.
    std::size_t i = 0;
    // The arrays have different lengths and are therefore different types, which a braced list
    // cannot mix. Wrapping each one in a span of the same type, which carries its length at run
    // time instead of in the type, lets one loop visit them all. The spans refer to the arrays
    // above and copy nothing. Their order here decides the order of the joined list, so swapping
    // two of them moves every key in both groups and in those between them.
    for (const auto& group :
         {std::span<const std::string_view>(kDialogBarKeys),
          std::span<const std::string_view>(kInterfaceKeys),
          std::span<const std::string_view>(kPuzzleViewKeys),
          std::span<const std::string_view>(kNarrativeKeys), std::span<const std::string_view>(kVoiceKeys)}) {
        // Keeps the order written in the group, so a key's place in the joined list is its group's
        // start plus its index within the group. MenuBack, at index 5 of the interface keys, lands
        // in slot 71 + 5 = 76. The view is taken by value, being no more than a pointer and a
        // length.
        for (std::string_view key : group) {
            // The increment comes after the write, so i equals the number of keys copied so far
            // and ends at kKeyCount when the sum and the spans name the same groups. Writing
            // beyond the last slot is not allowed in a constant expression, so an overrun stops
            // the build instead of damaging memory. Keys are not compared with each other: one
            // listed in two groups would take two slots and appear twice in the result.
            all[i++] = key;
        }
    }
    // Returned by value into kAllLocalizationKeys, which is inline, so the source files that
    // include this header share one array instead of each holding a copy. With the present groups
    // the last slot, 176, holds VoiceWhisper.
    return all;
}();

}  // namespace lumora::content
