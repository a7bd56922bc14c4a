/*
 * Plays a session script against the running engine, one command at a time, until the script ends
 * or a command fails. A command is begun once and, if that does not finish it, continued after
 * each engine tick until it reports that it is done. Commands act through simulated input,
 * scripted markers and the localization manager, while conditions are read from live game objects
 * and from the lines a log sink has gathered. The place in the script, the frame countdown and the
 * step length are shared state, set afresh as commands begin.
 */
#include "app/session/SessionRunner.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ar/MarkerSource.h"
#include "engine/ar/ScriptedMarkerSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/log/Debug.h"
#include "engine/render/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "game/enigmas/PhoneInterface.h"
#include "game/enigmas/PhoneNumber.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Inventory.h"
#include "game/localisation/LocalizationManager.h"
#include "game/ui/DialogBar.h"

namespace lumora::session {
namespace {

using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::PhoneInterface;
using Tarvix::Lumora::Tools::Localisation::LocalizationManager;
using Kind = SessionCommand::Kind;

// Colour and style mark-up taken out, so that a script can look for the words of a log line.
std::string WithoutMarkup(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            // A '<' with no '>' after it is kept as plain text: "a <b>key</b> < 3" becomes "a key
            // < 3".
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

// The text an entity shows: its own label, else the first one below it.
const std::string* ShownText(engine::Entity& entity) {
    // A Text component wins over a rich label even when its text is empty. The pointer leads into
    // the component itself, so it must be used before the component can change or go away.
    if (auto* text = entity.GetComponentInChildren<engine::Text>()) {
        return &text->text;
    }
    if (auto* label = entity.GetComponentInChildren<engine::RichTextLabel>()) {
        return &label->text;
    }
    return nullptr;
}

bool HoldsItem(const std::vector<engine::Ref<Tarvix::Lumora::Item>>& items, const std::string& name) {
    for (const auto& item : items) {
        // Either the object's name or its itemName will do, but the match is exact, case included.
        if (item && (item->name == name || item->itemName == name)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Keeps lines of every level. The list is not cleared between commands, so a log condition can be
// met by a line written long before that command began.
class SessionRunner::LogRecorder : public engine::LogSink {
  public:
    explicit LogRecorder(std::shared_ptr<std::vector<std::string>> lines) : lines_(std::move(lines)) {}
    void Write(const engine::LogLine& line) override { lines_->push_back(line.text); }

  private:
    std::shared_ptr<std::vector<std::string>> lines_;
};

SessionRunner::SessionRunner(SessionScript script) : SessionRunner(std::move(script), Options{}) {}

SessionRunner::SessionRunner(SessionScript script, Options options)
    : script_(std::move(script)),
      options_(std::move(options)),
      log_(std::make_shared<std::vector<std::string>>()) {
    // Listening starts at construction, so lines logged before the first step can be found too.
    sink_ = engine::Debug::AddSink(std::make_unique<LogRecorder>(log_));
}

SessionRunner::~SessionRunner() {
    // The language listener captures this runner, so it must be gone before the runner is.
    StopListeningToLanguage();
    engine::Debug::RemoveSink(sink_);
}

SessionRunner::Outcome SessionRunner::Run() {
    while (Step()) {
    }
    return outcome_;
}

// Runs at most one engine tick per call and returns true while the script still has work to do.
// Commands that finish in Begin cost no frame: for Show followed by Expect, one call begins Show,
// ticks, finishes it and then checks Expect against that same frame.
bool SessionRunner::Step() {
    bool ticked = false;
    while (outcome_ == Outcome::Running) {
        if (index_ >= script_.commands().size()) {
            outcome_ = Outcome::Passed;
            break;
        }
        const SessionCommand& command = script_.commands()[index_];
        bool finished = false;
        if (!started_) {
            started_ = true;
            finished = Begin(command);
        } else {
            // The command has begun but needs another frame; started_ stays set, so the next call
            // goes straight to its tick.
            if (ticked) {
                return true;
            }
            // The tick comes first so that Continue judges the state the frame has produced.
            Tick();
            ticked = true;
            finished = Continue(command);
        }
        // After a failure the index stays on the command that failed.
        if (finished && outcome_ == Outcome::Running) {
            ++index_;
            started_ = false;
        }
    }
    return false;
}

void SessionRunner::StopListeningToLanguage() {
    // A manager that is no longer there has nothing to remove. Resetting the reference is also
    // what lets the next Lang command subscribe again.
    if (LocalizationManager* manager = languageManager_.Get()) {
        manager->OnLanguageChanged.Remove(languageListener_);
    }
    languageManager_.Reset();
}

void SessionRunner::Tick() {
    // Only a Wait with its own step sets step_; other commands run at the configured frame time.
    engine::Runtime::Instance().Tick(step_ > 0 ? step_ : options_.frameTime);
    ++frames_;
}

void SessionRunner::Fail(const SessionCommand& command, const std::string& reason) {
    outcome_ = Outcome::Failed;
    failure_ = fmt::format("{}:{}: {}", script_.fileName(), command.line, reason);
}

void SessionRunner::EnsurePointer() {
    // Either device can carry the gestures, so a mouse is added only when there is neither.
    if (engine::Mouse::current() == nullptr && engine::Touchscreen::current() == nullptr) {
        engine::InputSimulator::AddMouse();
    }
}

// Returns true when the command is over, whether it succeeded or failed, and false when it needs
// frames. A failure is told apart by outcome_, not by the result.
bool SessionRunner::Begin(const SessionCommand& command) {
    framesLeft_ = 0;
    step_ = command.kind == Kind::Wait ? command.step : 0;
    switch (command.kind) {
        case Kind::Lang:
            // The old subscription and its result are dropped first, so a notice meant for an
            // earlier Lang command cannot satisfy this one.
            StopListeningToLanguage();
            languageLoaded_ = false;
            framesLeft_ = std::llround(SessionScript::kDefaultUntilTimeout / options_.frameTime);
            // Asks for the language before any tick if the manager is already there; otherwise the
            // countdown gives it time to appear.
            return Continue(command);
        case Kind::Show:
        case Kind::Hide: {
            engine::ar::ScriptedMarkerSource* source = engine::ar::MarkerSource::Scripted();
            if (source == nullptr) {
                Fail(command, "markers come from a camera in this run, not from the script");
                return true;
            }
            if (command.kind == Kind::Show) {
                // One card in view at a time: showing another puts the last one away.
                source->HideAll();
                source->ShowId(command.marker, options_.markerPose);
            } else {
                source->HideId(command.marker);
            }
            // One frame has to run with the new set of markers before the next command begins.
            return false;
        }
        case Kind::Tap:
        case Kind::Drag: {
            EnsurePointer();
            engine::Entity* from = engine::Entity::Find(command.target);
            if (from == nullptr) {
                Fail(command, fmt::format("there is no active entity named \"{}\"", command.target));
                return true;
            }
            if (command.kind == Kind::Tap) {
                if (!engine::InputSimulator::Tap(*from)) {
                    Fail(command, fmt::format("\"{}\" has no place on the screen to touch", command.target));
                }
                // A queued tap still needs frames to be delivered, so only a failure ends the
                // command here.
                return outcome_ != Outcome::Running;
            }
            engine::Entity* to = engine::Entity::Find(command.destination);
            if (to == nullptr) {
                Fail(command, fmt::format("there is no active entity named \"{}\"", command.destination));
                return true;
            }
            if (!engine::InputSimulator::Drag(*from, *to, options_.dragSteps)) {
                Fail(command, fmt::format("\"{}\" or \"{}\" has no place on the screen", command.target,
                                          command.destination));
            }
            return outcome_ != Outcome::Running;
        }
        case Kind::Dial:
            dialDigit_ = 0;
            // One countdown covers the whole number; it is not refilled for each digit.
            framesLeft_ = std::llround(SessionScript::kDefaultUntilTimeout / options_.frameTime);
            return BeginDialDigit(command);
        case Kind::Key:
            engine::InputSimulator::AddKeyboard();
            engine::InputSimulator::PressKey(command.key);
            engine::InputSimulator::ReleaseKey(command.key);
            return false;
        case Kind::Type:
            // Into the text field that has the focus, as the keyboard's typed text.
            engine::InputSimulator::AddKeyboard();
            engine::InputSimulator::TypeText(command.target);
            return false;
        case Kind::Wait:
            // One second takes 50 ticks at a frame time of 0.02, or two with a step of 0.5. A wait
            // that rounds to zero frames ends without a tick.
            framesLeft_ = std::llround(command.seconds / (step_ > 0 ? step_ : options_.frameTime));
            return framesLeft_ <= 0;
        case Kind::Until:
            // A condition that already holds costs no frame.
            if (Check(command.condition).empty()) {
                return true;
            }
            framesLeft_ = std::llround(command.timeout / options_.frameTime);
            // A timeout that rounds to zero frames amounts to a single check, made now.
            if (framesLeft_ <= 0) {
                Fail(command, fmt::format("{} did not hold", command.condition.Describe()));
                return true;
            }
            return false;
        case Kind::Expect:
            // An empty answer means that the condition holds; otherwise it is the reason for the
            // failure message.
            if (const std::string why = Check(command.condition); !why.empty()) {
                Fail(command, fmt::format("expected {}: {}", command.condition.Describe(), why));
            }
            return true;
        case Kind::Screenshot:
            if (options_.screenshot) {
                if (!options_.screenshot(command.target)) {
                    Fail(command, fmt::format("could not write the screenshot {}", command.target));
                }
            } else {
                // Without a screenshot callback the command is logged and passed over, so the same
                // script can also run without a window.
                engine::Debug::Log(fmt::format("[Session] {}:{}: screenshot {} skipped: it needs a window",
                                               script_.fileName(), command.line, command.target));
            }
            return true;
    }
    return true;
}

// Called after a tick, except for the first call of a Lang command, which comes straight from
// Begin. The result means the same as Begin's.
bool SessionRunner::Continue(const SessionCommand& command) {
    switch (command.kind) {
        case Kind::Lang: {
            LocalizationManager* manager = LocalizationManager::Instance();
            if (manager != nullptr && !languageManager_) {
                languageManager_ = manager;
                const auto lang = command.lang;
                // The listener is added before the change is requested, so a notice sent during
                // that very call is not missed.
                languageListener_ =
                    manager->OnLanguageChanged.Add([this, lang](LocalizationManager&, auto changed) {
                        // Once the wanted language has been announced the flag stays set; a notice
                        // for another language neither sets nor clears it.
                        languageLoaded_ = languageLoaded_ || changed == lang;
                    });
                manager->ChangeLanguage(std::string(Tarvix::Lumora::Tools::Localisation::ToString(lang)));
            }
            if (languageLoaded_) {
                StopListeningToLanguage();
                return true;
            }
            if (--framesLeft_ < 0) {
                Fail(command, manager == nullptr ? "there is no localization manager to change the language"
                                                 : "the language did not finish loading");
                return true;
            }
            return false;
        }
        case Kind::Show:
        case Kind::Hide:
            return true;
        case Kind::Tap:
        case Kind::Drag:
        case Kind::Key:
        case Kind::Type:
            // The next command starts only when the simulator has nothing left to deliver.
            return !engine::InputSimulator::HasPendingInput();
        case Kind::Dial: {
            // A digit passes through two waits: first for its input to be delivered, then for the
            // dial to stop moving. Only frames spent on the second use up the countdown.
            if (engine::InputSimulator::HasPendingInput()) {
                return false;
            }
            auto* dial = engine::FindObjectOfType<PhoneInterface>();
            // A dial that has gone away counts as at rest. That ends the command after the last
            // digit, but fails it in BeginDialDigit if more are to come.
            if (dial != nullptr && dial->isAnimating) {
                if (--framesLeft_ < 0) {
                    Fail(command, "the dial did not come back to rest");
                    return true;
                }
                return false;
            }
            // For the digits 1 and 7, the first rest moves the index to 1 and taps 7; the second
            // moves it to 2, the length, and the command is done.
            if (++dialDigit_ >= command.digits.size()) {
                return true;
            }
            return BeginDialDigit(command);
        }
        case Kind::Wait:
            return --framesLeft_ <= 0;
        case Kind::Until:
            if (Check(command.condition).empty()) {
                return true;
            }
            // The condition is tested before the countdown, so the last frame still counts. With
            // three frames allowed it is checked once in Begin and after each of three ticks, and
            // the third miss fails.
            if (--framesLeft_ <= 0) {
                Fail(command, fmt::format("{} did not hold within {} s: {}", command.condition.Describe(),
                                          command.timeout, Check(command.condition)));
                return true;
            }
            return false;
        case Kind::Expect:
        case Kind::Screenshot:
            return true;
    }
    return true;
}

// Returns true only on failure, because a tap that was queued still has to be delivered and the
// dial has to settle.
bool SessionRunner::BeginDialDigit(const SessionCommand& command) {
    EnsurePointer();
    auto* dial = engine::FindObjectOfType<PhoneInterface>();
    if (dial == nullptr) {
        Fail(command, "there is no telephone dial on the screen");
        return true;
    }
    const int digit = command.digits[dialDigit_];
    for (const auto& number : dial->numbers) {
        // The hole is chosen by its number and not by its place in the list, so the order of the
        // holes does not matter.
        if (number && static_cast<int>(number->NumberID()) == digit) {
            if (!engine::InputSimulator::Tap(number->entity())) {
                Fail(command, fmt::format("the hole of {} has no place on the screen", digit));
                return true;
            }
            return false;
        }
    }
    Fail(command, fmt::format("the dial has no hole for {}", digit));
    return true;
}

// Returns an empty string when the condition holds, else the reason it does not. A missing object
// is a reason like any other, so Until keeps waiting for it to appear while Expect fails at once.
std::string SessionRunner::Check(const SessionCondition& condition) const {
    using CKind = SessionCondition::Kind;
    switch (condition.kind) {
        case CKind::Flag: {
            FlagsManager* flags = FlagsManager::Instance();
            if (flags == nullptr) {
                return "there is no flags manager";
            }
            try {
                const bool value = flags->IsFlagSet(condition.flag);
                return value == condition.flagValue ? std::string()
                                                    : fmt::format("it is {}", value ? "True" : "False");
            } catch (const std::out_of_range& error) {
                // An out_of_range thrown by the flag lookup becomes a reason instead of ending the
                // run with an exception.
                return error.what();
            }
        }
        case CKind::Text: {
            engine::Entity* entity = engine::Entity::Find(condition.subject);
            if (entity == nullptr) {
                return fmt::format("there is no active entity named \"{}\"", condition.subject);
            }
            const std::string* shown = ShownText(*entity);
            if (shown == nullptr) {
                return "it shows no text";
            }
            // The whole text must match, including any mark-up in it, unlike the log condition,
            // which looks for a part of a line.
            return *shown == condition.text ? std::string() : fmt::format("it shows \"{}\"", *shown);
        }
        case CKind::Scene: {
            const engine::Scene active = engine::SceneManager::GetActiveScene();
            return active.name() == condition.subject
                       ? std::string()
                       : fmt::format("the active scene is \"{}\"", active.name());
        }
        case CKind::Item: {
            auto* inventory = engine::FindObjectOfType<Inventory>();
            if (inventory == nullptr) {
                return "there is no inventory";
            }
            return HoldsItem(inventory->Items(), condition.subject) ||
                           HoldsItem(inventory->Letters(), condition.subject)
                       ? std::string()
                       : "the inventory does not hold it";
        }
        case CKind::Log:
            for (const std::string& line : *log_) {
                // The raw line is tried first, so a script can look for the mark-up itself as well
                // as for the bare words.
                if (line.find(condition.subject) != std::string::npos ||
                    WithoutMarkup(line).find(condition.subject) != std::string::npos) {
                    return {};
                }
            }
            return "no line of the log has it";
        case CKind::Unlocked: {
            DialogBar* bar = DialogBar::Instance();
            if (bar == nullptr) {
                return "there is no dialog bar";
            }
            // Only a bar that exists and is not locked meets the condition.
            return bar->IsLocked() ? "the dialog bar is locked" : std::string();
        }
    }
    return {};
}

}  // namespace lumora::session
