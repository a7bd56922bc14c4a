/*
 * Turns button clicks and named messages into scenario starts. The tutorial click loads directly,
 * while the two story clicks go through DisplayMarkersPopup, whose validate listener calls
 * LoadHaunted or LoadOrlith. Every start passes through Prepare, which sets the level before
 * handing back the scene loader.
 */
#include "game/ui/Menu.h"

#include <string>

#include "engine/log/Debug.h"
#include "game/core/GameManager.h"
#include "game/core/ScenesManager.h"

namespace {

constexpr const char* kTag = "<color=cyan>[Menu]</color> ";

// Sets the scenario and returns the loader; both managers must be there.
ScenesManager* Prepare(ARLevel level, const engine::Object* context) {
    GameManager* game = GameManager::Instance();
    ScenesManager* scenes = ScenesManager::Instance();
    // Both managers are checked before the level is touched, so a failed start leaves the level as
    // it was. Callers treat null as "do not load".
    if (game == nullptr || scenes == nullptr) {
        engine::Debug::LogError(std::string(kTag) + "No " + (game == nullptr ? "game" : "scenes") +
                                    " manager: the " + ToString(level) + " scenario cannot start.",
                                context);
        return nullptr;
    }
    game->SetLevel(level);
    return scenes;
}

}  // namespace

// Lets the listed methods be called by name; names the table does not handle go on to Behaviour.
// LoadOrlith and LoadHaunted called this way skip the markers pop-up.
bool Menu::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<Menu> messages{
        {"LoadOrlith", &Menu::LoadOrlith},
        {"LoadHaunted", &Menu::LoadHaunted},
        {"OnTutorialButtonClick", &Menu::OnTutorialButtonClick},
        {"OnHauntedButtonClick", &Menu::OnHauntedButtonClick},
        {"OnOrlithButtonClick", &Menu::OnOrlithButtonClick},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void Menu::OnEnable() {
    if (_tutorialButton) {
        _tutorialButton->onClick.AddListener(this, &Menu::OnTutorialButtonClick);
    }
    if (_hauntedMansionButton) {
        _hauntedMansionButton->onClick.AddListener(this, &Menu::OnHauntedButtonClick);
    }
    if (_orlithButton) {
        _orlithButton->onClick.AddListener(this, &Menu::OnOrlithButtonClick);
    }
}

// Mirrors OnEnable: a button connected there needs its matching removal here.
void Menu::OnDisable() {
    if (_tutorialButton) {
        _tutorialButton->onClick.RemoveListener(this, &Menu::OnTutorialButtonClick);
    }
    if (_hauntedMansionButton) {
        _hauntedMansionButton->onClick.RemoveListener(this, &Menu::OnHauntedButtonClick);
    }
    if (_orlithButton) {
        _orlithButton->onClick.RemoveListener(this, &Menu::OnOrlithButtonClick);
    }
}

void Menu::OnTutorialButtonClick() {
    if (ScenesManager* scenes = Prepare(ARLevel::Tutorial, this)) {
        scenes->LoadTutorial();
    }
}

void Menu::OnHauntedButtonClick() {
    // The pop-up keeps the listener, so it captures a Ref and looks the menu up at click time; if
    // the menu is gone, nothing loads. The empty cancel action means that cancelling just hides
    // the pop-up.
    engine::Ref<Menu> self(this);
    DisplayMarkersPopup(
        [self](PopUp&) {
            if (Menu* menu = self.Get()) {
                menu->LoadHaunted();
            }
        },
        {});
}

void Menu::OnOrlithButtonClick() {
    engine::Ref<Menu> self(this);
    DisplayMarkersPopup(
        [self](PopUp&) {
            if (Menu* menu = self.Get()) {
                menu->LoadOrlith();
            }
        },
        {});
}

void Menu::LoadHaunted() {
    if (ScenesManager* scenes = Prepare(ARLevel::Haunted, this)) {
        scenes->LoadHauntedIntro();
    }
}

void Menu::LoadOrlith() {
    if (ScenesManager* scenes = Prepare(ARLevel::Orlith, this)) {
        scenes->LoadOrlithIntro();
    }
}

void Menu::DisplayMarkersPopup(PopUpAction validateAction, PopUpAction cancelAction) {
    PopUp* popUp = _markersPopup.Get();
    // Without the pop-up there is no way to confirm, so the story scenario does not start.
    if (popUp == nullptr) {
        engine::Debug::LogError(std::string(kTag) + "No markers pop-up to show.", this);
        return;
    }
    if (validateAction) {
        popUp->ValidateButtonClicked.Add(std::move(validateAction));
    }
    if (cancelAction) {
        popUp->CancelButtonClicked.Add(std::move(cancelAction));
    }
    // The listeners are added before showing. PopUp clears its events when it is disabled, not
    // when it is enabled, so they survive until this showing ends.
    popUp->DisplayPopup();
}
