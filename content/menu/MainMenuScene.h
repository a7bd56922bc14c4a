#pragma once
// "MainMenu": the title, the tutorial and the two scenarios (each behind the markers pop-up), the
// language options and the menu music.

namespace lumora::content {

// Registers "MainMenu" with the scene catalogue.
void RegisterMainMenu();

}  // namespace lumora::content
