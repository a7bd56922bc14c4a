/*
 * One index, _actualStep, selects both the step object and its dialog text. DisplayStepObject
 * shows the step and sets up what it waits for: a timer, a flag change or a call from outside.
 * IncreaseStepTutorial moves the index and displays again, which drives the chain onward. Init has
 * to fill the step list before any of this can show an object. ShowSuccessScreen leaves the chain,
 * and SuccessScreen_OnClick resets the index and raises OnFinished.
 */
#include "game/tutorial/TutorialScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Find.h"
#include "engine/log/Debug.h"
#include "game/tutorial/HandShifumi.h"
#include "game/ui/DialogBar.h"
#include "game/ui/UiManager.h"

namespace {

using Tarvix::Lumora::FlagsManager;

// These are positions in the list built by Init, as are the bare numbers in DisplayStepObject's
// switch; reordering that list means changing them too.
constexpr std::int32_t kObserveStep = 4;
constexpr std::int32_t kTouchStep = 5;

void ShowDialog(const std::string& key) {
    if (DialogBar* bar = DialogBar::Instance()) {
        bar->DialogUpdate(key);
    }
}

}  // namespace

bool TutorialScreen::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<TutorialScreen> messages{
        {"PlaySteps", &TutorialScreen::PlaySteps},
        {"IncreaseStepTutorial", &TutorialScreen::IncreaseStepTutorial},
        {"UpdateTutorial", &TutorialScreen::UpdateTutorial},
        {"ShowSuccessScreen", &TutorialScreen::ShowSuccessScreen},
        {"SuccessScreen_OnClick", &TutorialScreen::SuccessScreen_OnClick},
        {"MarkerScanned", &TutorialScreen::MarkerScanned},
        {"MarkerLost", &TutorialScreen::MarkerLost},
        {"LaunchShifumi", &TutorialScreen::LaunchShifumi},
        {"HideStepObject", &TutorialScreen::HideStepObject},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void TutorialScreen::Awake() {
    StartRoutine(Init());
}

engine::Routine TutorialScreen::Init() {
    // DisplayStepObject uses shared instances such as the dialog bar, so the first display is put
    // off until the frame's other objects have had their Awake.
    co_await engine::EndOfFrame();
    for (const auto& step : {_markerScreen, _scanObject, _arrowsContainer, _flashLightFinger,
                             _observeContainer, _touchFinger, _inventory1Step, _inventory2Step}) {
        _stepsObjects.push_back(step);
    }
    // A mismatch is only logged, because DisplayStepObject checks the index against each list
    // separately.
    if (_stepsObjects.size() != _localizationIDs.size()) {
        engine::Debug::Log(
            "<color=red>[TutorialScreen]</color> not the same collection size between steps objects and "
            "their "
            "localizations",
            this);
    }
    DisplayStepObject();
    if (QuitButton* quit = _quitButton.Get()) {
        quit->OnQuit.Add(this, &TutorialScreen::QuitButton_OnQuit);
        // Remembers which button was subscribed to, so that QuitButton_OnQuit unsubscribes from
        // that same one.
        _quitListened = quit;
    }
}

void TutorialScreen::DisplayStepObject() {
    const std::int32_t s = _actualStep;
    // The clamp in IncreaseStepTutorial yields -1 while the step list is still empty; there is
    // nothing to show then.
    if (s < 0) {
        return;
    }
    const auto step = static_cast<std::size_t>(s);
    if (step < _localizationIDs.size()) {
        ShowDialog(_localizationIDs[step]);
    }
    // Exactly the object at the index is active. An index past the end matches none and so hides
    // them all, which ShowSuccessScreen makes use of.
    for (std::size_t i = 0; i < _stepsObjects.size(); ++i) {
        if (engine::Entity* object = _stepsObjects[i].Get()) {
            object->SetActive(i == step);
        }
    }
    // Steps 2 and 6 move on by timer, while steps 4 and 5 lead to listening for flags. Steps
    // without a case wait for a call from outside.
    switch (s) {
        case 2:
        case 6:
            StartRoutine(StepCoroutine(1));
            break;
        case kObserveStep:
            StartRoutine(WaitBeforeLaunchFirstShifumiCoroutine());
            break;
        case kTouchStep:
            ListenToFlags();
            break;
        case 7:
            if (UiManager* ui = UiManager::Instance(); ui != nullptr && ui->InventoryScreen() != nullptr) {
                ui->InventoryScreen()->RingSlotEnlight();
            }
            break;
        default:
            break;
    }
}

void TutorialScreen::UpdateTutorial() {
    DisplayStepObject();
}

void TutorialScreen::PlaySteps(int nbOfSteps) {
    StartRoutine(StepCoroutine(nbOfSteps));
}

void TutorialScreen::IncreaseStepTutorial(int stepInParticular) {
    if (stepInParticular != 0) {
        // At step 3 a request for 4 is granted; the same request again is dropped, since 5 would
        // be next by then. Repeated events therefore cannot push the tutorial ahead.
        if (stepInParticular != _actualStep + 1) {
            return;
        }
        _actualStep = stepInParticular;
    } else if (_markerScanned && _actualStep <= 1) {
        // The marker is already in view: the scan step is passed over.
        _actualStep = 1;
        // Setting the index to 1 first lets the request for step 2 pass the next-step test, even
        // when coming from step 0.
        IncreaseStepTutorial(2);
    } else {
        ++_actualStep;
    }
    // With eight step objects the index stops at 7.
    _actualStep = std::min(_actualStep, static_cast<std::int32_t>(_stepsObjects.size()) - 1);
    engine::Debug::Log("actualStep : " + std::to_string(_actualStep), this);
    DisplayStepObject();
}

engine::Routine TutorialScreen::StepCoroutine(int nbOfSteps) {
    // The goal is fixed at the start, so steps taken by others during the waits count towards it.
    // It is clamped like the index itself: at step 6 a request for 3 gives min(9, 7) = 7. Without
    // that the loop would never reach its goal.
    const std::int32_t target =
        std::min(_actualStep + nbOfSteps, static_cast<std::int32_t>(_stepsObjects.size()) - 1);
    while (_actualStep < target) {
        co_await engine::WaitForSeconds(_timeToWait);
        IncreaseStepTutorial(0);
    }
}

engine::Routine TutorialScreen::WaitBeforeLaunchFirstShifumiCoroutine() {
    co_await engine::WaitForSeconds(_firstShifumiDelay);
    LaunchShifumi();
}

void TutorialScreen::LaunchShifumi() {
    // The hand may be out of view (its marker lost): it still gets the order and starts its game
    // when it is shown again.
    if (HandShifumi* hand = engine::FindObjectOfType<HandShifumi>(true)) {
        hand->LaunchShifumi();
    } else {
        engine::Debug::LogWarning(
            "<color=red>[TutorialScreen]</color> No HandShifumi in the scene to launch.", this);
    }
    // Listening starts only after the order is given, and also when no hand was found.
    ListenToFlags();
}

void TutorialScreen::ListenToFlags() {
    // Steps 4 and 5 both come here; the stored reference keeps it to one subscription at a time.
    if (_flagsListened) {
        return;
    }
    if (FlagsManager* flags = FlagsManager::Instance()) {
        flags->FlagUpdated.Add(this, &TutorialScreen::FlagsManager_FlagUpdated);
        _flagsListened = flags;
    }
}

void TutorialScreen::StopListeningToFlags() {
    if (FlagsManager* flags = _flagsListened.Get()) {
        flags->FlagUpdated.Remove(this, &TutorialScreen::FlagsManager_FlagUpdated);
    }
    _flagsListened.Reset();
}

// The flag's new value is not looked at: the key and the current step decide.
void TutorialScreen::FlagsManager_FlagUpdated(FlagsManager&, FlagsManager::Flag flagKey, bool) {
    // Each step waits for its own flag; any other change leaves it waiting.
    if (flagKey == FlagsManager::Flag::HandHasDoneMoves && _actualStep == kObserveStep) {
        // This has to come before the advance: displaying step 5 subscribes again, and a later
        // removal would take that new subscription away.
        StopListeningToFlags();
        IncreaseStepTutorial(0);
        if (UiManager* ui = UiManager::Instance()) {
            // Removing first keeps a single registration when the tutorial is run through again
            // without the click having come.
            ui->ItemCollectedScreenClicked.Remove(this,
                                                  &TutorialScreen::UiManager_OnItemCollectedScreenClicked);
            ui->ItemCollectedScreenClicked.Add(this, &TutorialScreen::UiManager_OnItemCollectedScreenClicked);
        }
    } else if (flagKey == FlagsManager::Flag::InEnigma && _actualStep == kTouchStep) {
        StopListeningToFlags();
        // The index stays at 5 here; only the finger and the text change. The click on the
        // collected item's screen is what moves on.
        if (engine::Entity* finger = _touchFinger.Get()) {
            finger->SetActive(false);
        }
        ShowDialog("TutorialEnigma");
    }
}

// Serves one click only: it unsubscribes before advancing, so later item screens do not move the
// tutorial.
void TutorialScreen::UiManager_OnItemCollectedScreenClicked() {
    if (UiManager* ui = UiManager::Instance()) {
        ui->ItemCollectedScreenClicked.Remove(this, &TutorialScreen::UiManager_OnItemCollectedScreenClicked);
    }
    IncreaseStepTutorial(0);
}

void TutorialScreen::ShowSuccessScreen() {
    // The index is raised without the clamp: from step 7 it becomes 8, which matches no step
    // object and has no dialog text, so the last instruction disappears.
    ++_actualStep;
    DisplayStepObject();
    for (const auto& hud : _hudObjects) {
        if (hud) {
            hud->SetActive(false);
        }
    }
    // The timer and the button both end in SuccessScreen_OnClick, so the screen closes without a
    // click too.
    StartRoutine(SuccessScreenStayCoroutine());
    if (engine::Button* success = _successScreen.Get()) {
        success->entity().SetActive(true);
        success->onClick.AddListener(this, &TutorialScreen::SuccessScreen_OnClick);
    }
}

engine::Routine TutorialScreen::SuccessScreenStayCoroutine() {
    co_await engine::WaitForSeconds(_timeSuccessScreen);
    SuccessScreen_OnClick();
}

void TutorialScreen::SuccessScreen_OnClick() {
    if (engine::Button* success = _successScreen.Get()) {
        success->onClick.RemoveListener(this, &TutorialScreen::SuccessScreen_OnClick);
        success->entity().SetActive(false);
    }
    // The index is back at 0 before listeners hear of the end, but nothing is displayed for it
    // here.
    _actualStep = 0;
    OnFinished.InvokeGuarded("TutorialScreen.OnFinished");
}

// Only notes that the marker is in view; IncreaseStepTutorial reads this when it leaves step 0 or
// 1.
void TutorialScreen::MarkerScanned() {
    _markerScanned = true;
}

void TutorialScreen::MarkerLost() {
    _markerScanned = false;
}

void TutorialScreen::HideStepObject(int stepInParticular) {
    // A late request for a step already left is dropped, as is one outside the list, so the
    // current instruction stays visible.
    if (stepInParticular != _actualStep || stepInParticular < 0 ||
        static_cast<std::size_t>(stepInParticular) >= _stepsObjects.size()) {
        return;
    }
    if (engine::Entity* object = _stepsObjects[static_cast<std::size_t>(stepInParticular)].Get()) {
        object->SetActive(false);
    }
}

void TutorialScreen::QuitButton_OnQuit() {
    if (QuitButton* quit = _quitListened.Get()) {
        // The button is released before the event is raised, so one press is passed on and later
        // ones are not.
        quit->OnQuit.Remove(this, &TutorialScreen::QuitButton_OnQuit);
    }
    _quitListened.Reset();
    OnQuit.InvokeGuarded("TutorialScreen.OnQuit");
}
