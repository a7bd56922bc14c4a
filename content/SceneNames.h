/*
 * Holds the scene names as text constants, so that registering, testing for and loading a scene
 * use the same spelling. Single scenes are plain pointers, while the place scenes are arrays that
 * SceneCatalogue.cpp copies into the dependency lists of the two main scenes. Being inline
 * constexpr, the constants can be included by several source files without duplicate definitions.
 */
#pragma once
// The names of the game's scenes, as the scene catalogue registers them.

#include <array>

namespace lumora::content {

inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kLoadingScreenScene = "LoadingScreen";
inline constexpr const char* kTutorialScene = "Tutorial - MainScene";
inline constexpr const char* kOrlithIntroScene = "Orlith - Intro";
inline constexpr const char* kOrlithMainScene = "Orlith - MainScene";
inline constexpr const char* kOrlithEpilogueScene = "Orlith - Epilogue";
inline constexpr const char* kHauntedIntroScene = "Haunted - Intro";
inline constexpr const char* kHauntedMainScene = "Haunted - MainScene";
inline constexpr const char* kHauntedEpilogueScene = "Haunted - Epilogue";

// The place scenes loaded beside each main scene, in load order.
inline constexpr std::array<const char*, 17> kOrlithPlaceScenes{
    "Orlith - Nightstand",  "Orlith - Paint",      "Orlith - Fireplace", "Orlith - Mirror",
    "Orlith - Clock",       "Orlith - Books",      "Orlith - Wall",      "Orlith - ExitDoor",
    "Orlith - Candlestick", "Orlith - JewelryBox", "Orlith - Phone",     "Orlith - Trapdoor",
    "Orlith - Book",        "Orlith - Typewriter", "Orlith - Sink",      "Orlith - Hand",
    "Orlith - Bedroom"};
// Two shorter than the Orlith list: there is no ExitDoor and no Bedroom. Keep the size equal to
// the names listed, since a larger one would pad the array with null pointers.
inline constexpr std::array<const char*, 15> kHauntedPlaceScenes{
    "Haunted - Nightstand", "Haunted - Paint", "Haunted - Fireplace", "Haunted - Mirror",
    "Haunted - Clock",      "Haunted - Books", "Haunted - Wall",      "Haunted - Candlestick",
    "Haunted - JewelryBox", "Haunted - Phone", "Haunted - Trapdoor",  "Haunted - Book",
    "Haunted - Typewriter", "Haunted - Sink",  "Haunted - Hand"};

}  // namespace lumora::content
