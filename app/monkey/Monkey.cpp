/*
 * Plays the game with a stream of random events drawn from one seed and stops at the first
 * failure. Run picks a weighted action, Play turns it into simulated input or card sightings, and
 * the frame helpers tick the runtime until the input is taken in. Every tick passes through
 * Seconds, which catches exceptions and checks the invariants. Once failure_ is set, the loops
 * here end and it is returned. Because choices come from random_, adding, removing or reordering a
 * draw changes what an existing seed plays.
 */
#include "app/monkey/Monkey.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "content/GameScenes.h"
#include "engine/ar/MarkerSource.h"
#include "engine/ar/ScriptedMarkerSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "game/localisation/LocalizationButton.h"

namespace lumora::monkey {
namespace {

using Action = Monkey::Action;

// How often each action comes, out of the sum: mostly touching what can be touched, then the cards.
constexpr std::pair<Action, int> kWeights[] = {
    {Action::TapElement, 40}, {Action::TapAnywhere, 6}, {Action::DragElement, 12}, {Action::DragAnywhere, 3},
    {Action::ShowCards, 10},  {Action::MoveCards, 5},   {Action::HideCards, 6},    {Action::Flicker, 3},
    {Action::Escape, 2},      {Action::Language, 3},    {Action::Wait, 9},         {Action::LongPause, 1},
};

// Cards are drawn as ids 0 to 16.
constexpr int kMarkerCount = 17;
// Frame times vary between about 7 and 67 milliseconds, so the game is tried at both quick and
// slow rates.
constexpr double kShortestFrame = 1.0 / 144.0;
constexpr double kLongestFrame = 1.0 / 15.0;
// A gesture's input is latched within a few frames; this bounds a stuck queue.
constexpr int kMostFramesPerGesture = 64;

// With draggableOnly only the drag interfaces count. Otherwise a Selectable is judged by
// IsInteractable alone, before the handler tests, so a button that is switched off is not picked
// for the handlers it implements.
bool TakesPointer(const engine::Component& component, bool draggableOnly) {
    if (draggableOnly) {
        return dynamic_cast<const engine::IBeginDragHandler*>(&component) != nullptr ||
               dynamic_cast<const engine::IDragHandler*>(&component) != nullptr;
    }
    if (const auto* selectable = dynamic_cast<const engine::Selectable*>(&component)) {
        return selectable->IsInteractable();
    }
    return dynamic_cast<const engine::IPointerClickHandler*>(&component) != nullptr ||
           dynamic_cast<const engine::IPointerDownHandler*>(&component) != nullptr ||
           dynamic_cast<const engine::IPointerUpHandler*>(&component) != nullptr ||
           dynamic_cast<const engine::IBeginDragHandler*>(&component) != nullptr;
}

// The far edges are outside: at a width of 1920, x = 1919.5 is on the screen and 1920 is not.
bool OnScreen(engine::Vector2 at) {
    return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(engine::Screen::width()) &&
           at.y < static_cast<float>(engine::Screen::height());
}

// Depth first, parents before children. An inactive entity ends the search of its whole branch.
void CollectTouchable(engine::Entity& entity, bool draggableOnly, std::vector<engine::Entity*>& found) {
    if (!entity.activeInHierarchy()) {
        return;
    }
    for (const auto& component : entity.components()) {
        auto* behaviour = dynamic_cast<const engine::Behaviour*>(component.get());
        if (behaviour != nullptr && behaviour->IsEnabled() && TakesPointer(*component, draggableOnly)) {
            found.push_back(&entity);
            // One match is enough; going on would list an entity once per matching component and
            // make it more likely to be drawn.
            break;
        }
    }
    for (std::size_t i = 0; i < entity.childCount(); ++i) {
        CollectTouchable(entity.GetChild(i), draggableOnly, found);
    }
}

}  // namespace

std::string Monkey::Failure::ToString() const {
    return fmt::format("seed {}, event {} (frame {}): {}", seed, event, frame, what);
}

const char* Monkey::ToString(Action action) {
    switch (action) {
        case Action::TapElement:
            return "tap an element";
        case Action::TapAnywhere:
            return "tap anywhere";
        case Action::DragElement:
            return "drag an element";
        case Action::DragAnywhere:
            return "drag anywhere";
        case Action::ShowCards:
            return "show cards";
        case Action::MoveCards:
            return "move cards";
        case Action::HideCards:
            return "hide cards";
        case Action::Flicker:
            return "flicker a card";
        case Action::Escape:
            return "Escape";
        case Action::Language:
            return "change the language";
        case Action::Wait:
            return "wait";
        case Action::LongPause:
            return "long pause";
    }
    // Reached only for a value that is none of the named actions.
    return "?";
}

Monkey::Monkey(std::uint64_t seed) : seed_(seed), random_(seed) {
    engine::SceneManager::LoadScene(lumora::content::kStartScene);
    // A scripted source already in place is kept. ShowCard and Play look it up again on each use
    // rather than store a pointer to it.
    if (engine::ar::MarkerSource::Scripted() == nullptr) {
        engine::ar::MarkerSource::Install(std::make_unique<engine::ar::ScriptedMarkerSource>());
    }
    if (engine::Mouse::current() == nullptr) {
        engine::InputSimulator::AddMouse();
    }
    engine::InputSimulator::AddKeyboard();
}

std::optional<Monkey::Failure> Monkey::Run(long long events) {
    // events_ counts completed events over all calls, so the limit is a total. A failing event is
    // not counted, which leaves events_ equal to its number, starting from 0.
    while (!failure_ && events_ < events) {
        const Action action = PickAction();
        // Counts the action that was picked, even when Play falls back to another one.
        ++actionCounts_[action];
        Play(action);
        if (keepTrace_) {
            const std::string scene = engine::SceneManager::GetActiveScene().name();
            // Mixes the action, the active scene's name and the frame count into one number per
            // event, so two runs can be compared step by step.
            trace_.push_back(static_cast<std::uint64_t>(action) * 1000003u ^ std::hash<std::string>{}(scene) ^
                             static_cast<std::uint64_t>(frames_) << 20);
        }
        if (!failure_) {
            ++events_;
        }
    }
    return failure_;
}

int Monkey::Int(int low, int high) {
    // Both ends are included. The standard leaves the algorithm of its distributions to the
    // library, so a seed repeats its run only with the same standard library.
    return std::uniform_int_distribution<int>(low, high)(random_);
}

double Monkey::Real(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

Monkey::Action Monkey::PickAction() {
    int total = 0;
    for (const auto& [action, weight] : kWeights) {
        total += weight;
    }
    // The weights add up to 100, so pick is 0 to 99. A pick of 50 loses 40, then 6, and the
    // remaining 4 is below 12: DragElement.
    int pick = Int(0, total - 1);
    for (const auto& [action, weight] : kWeights) {
        if (pick < weight) {
            return action;
        }
        pick -= weight;
    }
    // Not reached while the weights are positive, since pick starts below their sum; it gives the
    // function a value on every path.
    return Action::Wait;
}

bool Monkey::Frame() {
    const double dt = Real(kShortestFrame, kLongestFrame);
    // Equal length and frame time make exactly one tick.
    return Seconds(dt, dt);
}

bool Monkey::Seconds(double seconds, double frameTime) {
    engine::Runtime& runtime = engine::Runtime::Instance();
    // Ticks until the time is used up, cutting the last tick to fit: 0.1 seconds in frames of 0.04
    // gives 0.04, 0.04 and 0.02. An exception becomes a failure instead of ending the program.
    for (double played = 0; played < seconds && !failure_; played += frameTime) {
        const double dt = std::min(frameTime, seconds - played);
        try {
            runtime.Tick(dt);
        } catch (const std::exception& e) {
            failure_ = Failure{seed_, events_, frames_,
                               std::string("an exception reached the frame loop: ") + e.what()};
        } catch (...) {
            failure_ =
                Failure{seed_, events_, frames_, "an exception of unknown type reached the frame loop"};
        }
        ++frames_;
        gameTime_ += dt;
        scenesSeen_.insert(engine::SceneManager::GetActiveScene().name());
        // After an exception the tick was left halfway, so the invariants are not checked and the
        // first cause stays in the report.
        if (!failure_) {
            if (auto what = invariants_.Check(dt)) {
                failure_ = Failure{seed_, events_, frames_, *what};
            }
        }
    }
    return !failure_;
}

bool Monkey::Frames(int count) {
    for (int i = 0; i < count && !failure_; ++i) {
        Frame();
    }
    return !failure_;
}

bool Monkey::FramesUntilInputLatched() {
    for (int i = 0; i < kMostFramesPerGesture && !failure_; ++i) {
        // At least one frame runs before the queue is looked at. Reaching the limit with input
        // still pending is not counted as a failure.
        Frame();
        if (!engine::InputSimulator::HasPendingInput()) {
            break;
        }
    }
    return !failure_;
}

std::vector<engine::Entity*> Monkey::Touchable(bool draggableOnly) const {
    std::vector<engine::Entity*> found;
    for (engine::SceneState* scene : engine::Runtime::Instance().ScenesForSearch()) {
        for (const auto& root : scene->roots) {
            CollectTouchable(*root, draggableOnly, found);
        }
    }
    // Entities without a screen position, or with one off the screen, are dropped. Callers rely on
    // this when they use ScreenPositionOf without a test, which holds as long as no frame runs in
    // between.
    std::erase_if(found, [](engine::Entity* entity) {
        const auto at = engine::InputSimulator::ScreenPositionOf(*entity);
        return !at || !OnScreen(*at);
    });
    return found;
}

std::vector<engine::Entity*> Monkey::LanguageButtons() const {
    std::vector<engine::Entity*> found;
    for (LocalizationButton* button : engine::FindObjectsOfType<LocalizationButton>()) {
        // The position is not checked here; Play learns from the result of Tap whether the button
        // could be reached.
        if (button->IsEnabled()) {
            found.push_back(&button->entity());
        }
    }
    return found;
}

engine::Vector2 Monkey::AnywhereOnScreen() {
    // Values inside braces are evaluated from left to right, so x is always drawn before y and a
    // seed gives the same point.
    return {static_cast<float>(Real(0, engine::Screen::width() - 1)),
            static_cast<float>(Real(0, engine::Screen::height() - 1))};
}

engine::Vector2 Monkey::Jitter(engine::Vector2 at, float radius) {
    const engine::Vector2 moved{at.x + static_cast<float>(Real(-radius, radius)),
                                at.y + static_cast<float>(Real(-radius, radius))};
    // A point moved off the screen is dropped for the original one, so a position on the screen
    // stays on it.
    return OnScreen(moved) ? moved : at;
}

// Shows a card in a new random pose, or moves it when it is already shown. Without a scripted
// source nothing happens and shown_ stays as it is.
void Monkey::ShowCard(int id) {
    engine::ar::ScriptedMarkerSource* source = engine::ar::MarkerSource::Scripted();
    if (source == nullptr) {
        return;
    }
    const engine::Vector3 position{static_cast<float>(Real(-0.08, 0.08)),
                                   static_cast<float>(Real(-0.12, 0.12)), static_cast<float>(Real(0.2, 0.6))};
    const engine::Quaternion rotation =
        engine::math::Euler(static_cast<float>(Real(-25, 25)), static_cast<float>(Real(-25, 25)),
                            static_cast<float>(Real(-40, 40)));
    source->ShowId(id, {position, rotation});
    // Keeps each id in shown_ once, so that hiding a card removes it completely.
    if (std::find(shown_.begin(), shown_.end(), id) == shown_.end()) {
        shown_.push_back(id);
    }
}

bool Monkey::Play(Action action) {
    engine::ar::ScriptedMarkerSource* source = engine::ar::MarkerSource::Scripted();
    switch (action) {
        case Action::TapElement:
        case Action::DragElement: {
            const std::vector<engine::Entity*> touchable = Touchable(action == Action::DragElement);
            if (touchable.empty()) {
                // Falls back to the same gesture at a random place. Those two actions need no
                // target, so the chain of fallbacks ends there.
                return Play(action == Action::TapElement ? Action::TapAnywhere : Action::DragAnywhere);
            }
            engine::Entity& from =
                *touchable[static_cast<std::size_t>(Int(0, static_cast<int>(touchable.size()) - 1))];
            const engine::Vector2 at = Jitter(*engine::InputSimulator::ScreenPositionOf(from), 6);
            if (action == Action::TapElement) {
                engine::InputSimulator::Tap(at);
            } else {
                // Onto something else that can be touched (a slot, a hole, a target), or anywhere.
                const std::vector<engine::Entity*> targets = Touchable(false);
                engine::Vector2 to = AnywhereOnScreen();
                // Three times out of four the drag ends on a touchable element, which can be the
                // dragged one itself. The random end point was drawn before this in either case.
                if (!targets.empty() && Int(0, 3) != 0) {
                    to = *engine::InputSimulator::ScreenPositionOf(
                        *targets[static_cast<std::size_t>(Int(0, static_cast<int>(targets.size()) - 1))]);
                }
                engine::InputSimulator::Drag(at, to, Int(1, 12));
            }
            return FramesUntilInputLatched();
        }
        case Action::TapAnywhere:
            engine::InputSimulator::Tap(AnywhereOnScreen());
            return FramesUntilInputLatched();
        case Action::DragAnywhere:
            engine::InputSimulator::Drag(AnywhereOnScreen(), AnywhereOnScreen(), Int(1, 12));
            return FramesUntilInputLatched();
        case Action::ShowCards: {
            // One time in six, 2 to 4 cards appear together; otherwise one. The same id can be
            // drawn twice, which only moves that card.
            const int count = Int(0, 5) == 0 ? Int(2, 4) : 1;
            for (int i = 0; i < count; ++i) {
                ShowCard(Int(0, kMarkerCount - 1));
            }
            return Frames(Int(1, 4));
        }
        case Action::MoveCards:
            // Loops over a copy, because ShowCard can append to shown_ and that would invalidate
            // the iterators.
            for (const int id : std::vector<int>(shown_)) {
                ShowCard(id);
            }
            return Frames(Int(1, 3));
        case Action::HideCards:
            if (source != nullptr && !shown_.empty()) {
                // One time in four all cards go at once, otherwise a single one. The source and
                // shown_ are changed together so that they keep agreeing.
                if (Int(0, 3) == 0) {
                    source->HideAll();
                    shown_.clear();
                } else {
                    const auto at = shown_.begin() + Int(0, static_cast<int>(shown_.size()) - 1);
                    source->HideId(*at);
                    shown_.erase(at);
                }
            }
            return Frames(Int(1, 4));
        case Action::Flicker: {
            // Uses a random id when no card is shown, and half the time otherwise; else one of the
            // cards on show.
            const int id =
                shown_.empty() || Int(0, 1) == 0
                    ? Int(0, kMarkerCount - 1)
                    : shown_[static_cast<std::size_t>(Int(0, static_cast<int>(shown_.size()) - 1))];
            const int flips = Int(2, 12);
            for (int i = 0; i < flips && !failure_ && source != nullptr; ++i) {
                // Each flip reverses the card's present state, so an even number of flips leaves
                // it as it was, and an odd number leaves it changed.
                if (std::find(shown_.begin(), shown_.end(), id) != shown_.end()) {
                    source->HideId(id);
                    std::erase(shown_, id);
                } else {
                    ShowCard(id);
                }
                Frames(Int(1, 3));
            }
            return !failure_;
        }
        case Action::Escape:
            engine::InputSimulator::PressKey(engine::Key::Escape);
            // Press and release are queued together; the frames that follow run until both have
            // been taken in.
            engine::InputSimulator::ReleaseKey(engine::Key::Escape);
            return FramesUntilInputLatched();
        case Action::Language: {
            const std::vector<engine::Entity*> buttons = LanguageButtons();
            if (buttons.empty()) {
                return Play(Action::TapElement);
            }
            engine::Entity& button =
                *buttons[static_cast<std::size_t>(Int(0, static_cast<int>(buttons.size()) - 1))];
            // A button that cannot be tapped gives way to an ordinary tap, as does a scene without
            // language buttons.
            if (!engine::InputSimulator::Tap(button)) {
                return Play(Action::TapElement);
            }
            return FramesUntilInputLatched();
        }
        case Action::Wait:
            // One frame time is drawn for the whole wait, so this also tries stretches at a steady
            // rate.
            return Seconds(Real(0.1, 2.0), Real(kShortestFrame, kLongestFrame));
        case Action::LongPause:
            // The longest frame keeps long pauses cheap: 5 to 40 seconds take about 75 to 600
            // ticks.
            return Seconds(Real(5, 40), kLongestFrame);
    }
    return !failure_;
}

}  // namespace lumora::monkey
