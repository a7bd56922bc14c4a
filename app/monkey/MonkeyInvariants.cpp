/*
 * Judges one finished frame of the game against a series of rules and gives back the first broken
 * one as a line of text. Error lines reach the checker through a log sink that shares a list with
 * it, while the other rules read the live scene objects. Several rules carry memory from one frame
 * to the next, so Check has to run once per frame, in order, with that frame's length. A failure
 * returns at once, so the rules after it neither run nor update their memory for that frame.
 */
#include "app/monkey/MonkeyInvariants.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/log/Debug.h"
#include "game/cinematics/InGameEventHandler.h"
#include "game/core/LoadingScreen.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Inventory.h"
#include "game/timer/TimeManager.h"
#include "game/ui/InventoryScreen.h"

namespace lumora::monkey {
namespace {

using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Timer::TimeManager;

// A dead reference still yields an entry, so the lists being compared keep their lengths and
// positions.
std::vector<std::string> Names(const std::vector<engine::Ref<Tarvix::Lumora::Item>>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) {
        names.push_back(item ? item->name : "<destroyed item>");
    }
    return names;
}

std::vector<std::string> Names(const std::vector<engine::Ref<engine::Entity>>& entities) {
    std::vector<std::string> names;
    for (const auto& entity : entities) {
        names.push_back(entity ? entity->name : "<destroyed entity>");
    }
    return names;
}

// The event screens the handler can bring up, the scares and the cinematics.
std::vector<engine::Entity*> EventScreens(const InGameEventHandler& handler) {
    std::vector<engine::Entity*> screens;
    for (const auto* screen :
         {&handler._brokenMirroScreen, &handler._clockChimingScreen, &handler._phoneRingingScreen,
          &handler._elizabethCinematicScreen, &handler._elizabethFireplaceCinematicScreen,
          &handler._orlithCinematicScreen}) {
        // A reference that yields null is skipped, so callers can dereference whatever they get.
        if (engine::Entity* entity = screen->Get()) {
            screens.push_back(entity);
        }
    }
    return screens;
}

}  // namespace

// The log owns the recorder and the checker owns itself, so the list between them is held by both
// and lives until the last one lets go.
class MonkeyInvariants::ErrorRecorder : public engine::LogSink {
  public:
    explicit ErrorRecorder(std::shared_ptr<std::vector<std::string>> errors) : errors_(std::move(errors)) {}
    void Write(const engine::LogLine& line) override {
        if (line.level == engine::LogLevel::Error) {
            errors_->push_back(line.text);
        }
    }

  private:
    std::shared_ptr<std::vector<std::string>> errors_;
};

MonkeyInvariants::MonkeyInvariants() : errors_(std::make_shared<std::vector<std::string>>()) {
    // The recorder is handed over to the log; sink_ is kept only to name it again when it is
    // removed.
    sink_ = engine::Debug::AddSink(std::make_unique<ErrorRecorder>(errors_));
}

MonkeyInvariants::~MonkeyInvariants() {
    engine::Debug::RemoveSink(sink_);
}

const std::vector<std::string>& MonkeyInvariants::AllowedErrors() {
    static const std::vector<std::string> allowed = {
        // A scenario whose scenes are not in this build sends the player back to the menu.
        "is not in the build; back to the main menu",
    };
    return allowed;
}

std::optional<std::string> MonkeyInvariants::Check(double dt) {
    if (auto failure = CheckLog()) {
        return failure;
    }
    // Leaving a game empties the inventory without a word to its screen, which goes with its scene
    // in the next frame: only a disagreement that outlasts that frame counts.
    if (auto failure = CheckInventory()) {
        if (inventoryDisagreed_) {
            // One mismatch is forgiven, two in a row are not. If frame 10 disagrees, the flag is
            // set and the check goes on; if frame 11 disagrees too, its message is returned, and
            // if it agrees the flag is cleared. The two mismatches need not be the same one.
            return failure;
        }
        inventoryDisagreed_ = true;
    } else {
        inventoryDisagreed_ = false;
    }
    if (auto failure = CheckEvents(dt)) {
        return failure;
    }
    if (auto failure = CheckLoading(dt)) {
        return failure;
    }
    if (auto failure = CheckTimer()) {
        return failure;
    }
    // Reached only when the built-in rules held, so its answer is the answer for the whole frame.
    if (extra) {
        return extra();
    }
    return std::nullopt;
}

std::optional<std::string> MonkeyInvariants::CheckLog() {
    // The list is emptied before its lines are judged, so an error counts in one check only, even
    // when an earlier line ends the loop. The clear after the move makes sure the shared list is
    // empty for the next frame.
    const std::vector<std::string> errors = std::move(*errors_);
    errors_->clear();
    for (const std::string& line : errors) {
        const auto holds = [&](const std::string& allowed) {
            return line.find(allowed) != std::string::npos;
        };
        // Matching is by substring, so an allowed entry should be specific: an empty one would let
        // every line through.
        if (std::none_of(AllowedErrors().begin(), AllowedErrors().end(), holds) &&
            std::none_of(alsoAllowed.begin(), alsoAllowed.end(), holds)) {
            return "an unexpected error was logged: " + line;
        }
    }
    return std::nullopt;
}

std::optional<std::string> MonkeyInvariants::CheckInventory() const {
    for (const InventoryScreen* screen : engine::FindObjectsOfType<InventoryScreen>(true)) {
        const Inventory* inventory = screen->_inventory.Get();
        if (inventory == nullptr) {
            continue;
        }
        // The row shows the first tools held, as many as it has slots for, in order.
        std::vector<std::string> held = Names(inventory->Items());
        // With six tools held and four slots, only the first four names are compared.
        if (!screen->_itemSlots.empty() && held.size() > screen->_itemSlots.size()) {
            held.resize(screen->_itemSlots.size());
        }
        // A screen without slots has to show nothing, whatever is held.
        if (screen->_itemSlots.empty()) {
            held.clear();
        }
        const std::vector<std::string> shown = Names(screen->Entities());
        // Names and order must agree, and the screen's own count must match what it shows, so a
        // wrong counter fails even when the names are right.
        if (shown != held || screen->NbOfItems() != static_cast<int>(shown.size())) {
            return fmt::format("the inventory holds the tools [{}] but its screen shows [{}] ({} counted)",
                               fmt::join(held, ", "), fmt::join(shown, ", "), screen->NbOfItems());
        }
        std::vector<std::string> letters = Names(inventory->Letters());
        std::vector<std::string> shownLetters = Names(screen->LetterEntities());
        // Sorting makes the order of letters irrelevant, but duplicates still count: two held and
        // one shown is a mismatch.
        std::sort(letters.begin(), letters.end());
        std::sort(shownLetters.begin(), shownLetters.end());
        if (letters != shownLetters) {
            return fmt::format("the inventory holds the letters [{}] but its screen has [{}]",
                               fmt::join(letters, ", "), fmt::join(shownLetters, ", "));
        }
    }
    return std::nullopt;
}

std::optional<std::string> MonkeyInvariants::CheckEvents(double dt) {
    const InGameEventHandler* handler = InGameEventHandler::Instance();
    if (handler == nullptr) {
        // Time gathered under an earlier handler must not count against the next one.
        lockedWithoutScreenFor_ = 0;
        return std::nullopt;
    }
    std::vector<std::string> up;
    for (const engine::Entity* screen : EventScreens(*handler)) {
        if (screen->activeInHierarchy()) {
            up.push_back(screen->name);
        }
    }
    if (up.size() > 1) {
        return fmt::format("{} cinematics or scares play at once: {}", up.size(), fmt::join(up, ", "));
    }
    const FlagsManager* flags = FlagsManager::Instance();
    const bool locked = flags != nullptr && flags->IsFlagSet(FlagsManager::Flag::EventPlaying);
    // A frame with the flag clear or a screen up sets the time back to zero, so only an unbroken
    // stretch counts. With frames of 0.25 s, the fourth reaches 1.0, which is still within the
    // limit, and the fifth fails at 1.25.
    lockedWithoutScreenFor_ = locked && up.empty() ? lockedWithoutScreenFor_ + dt : 0;
    if (lockedWithoutScreenFor_ > kLockWithoutScreenLimit) {
        return fmt::format("EventPlaying has been set for {:.2f} s with no cinematic or scare on screen",
                           lockedWithoutScreenFor_);
    }
    return std::nullopt;
}

std::optional<std::string> MonkeyInvariants::CheckLoading(double dt) {
    const bool loading = engine::FindObjectOfType<LoadingScreen>() != nullptr;
    loadingFor_ = loading ? loadingFor_ + dt : 0;
    loadingFrames_ = loading ? loadingFrames_ + 1 : 0;
    // Both limits must be passed. At 0.1 s a frame, five seconds are over after about 50 frames,
    // but the failure waits for frame 301; at 0.01 s a frame, 300 frames take three seconds, and
    // it waits until five are over.
    if (loadingFor_ > kLoadingScreenSeconds && loadingFrames_ > kLoadingScreenFrames) {
        return fmt::format("the loading screen has been up for {:.2f} s ({} frames)", loadingFor_,
                           loadingFrames_);
    }
    return std::nullopt;
}

std::optional<std::string> MonkeyInvariants::CheckTimer() {
    const TimeManager* timer = TimeManager::Instance();
    if (timer == nullptr) {
        // Forgets the last timer, so the next one is taken as new.
        timerId_ = -1;
        return std::nullopt;
    }
    const int elapsed = timer->ElapsedTime();
    // Counts are compared only within one timer object, since a new one may start lower. An
    // unchanged count is fine, as many frames fit in a second.
    if (timer->InstanceId() == timerId_ && elapsed < timerElapsed_) {
        return fmt::format("the game timer ran backwards, from {} s to {} s", timerElapsed_, elapsed);
    }
    timerId_ = timer->InstanceId();
    timerElapsed_ = elapsed;
    return std::nullopt;
}

}  // namespace lumora::monkey
