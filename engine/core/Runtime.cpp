/*
 * Drives the engine's frame and holds the state it works on: clock, scenes, systems, wake lists,
 * routines, delayed calls and the destruction queue. Tick runs the phases in a fixed order, and
 * Advance repeats it over a stretch of game time. Hooks may add or destroy things while a phase
 * walks its list, so the walks use snapshots, fixed counts or emptied slots, and destruction asked
 * for through Destroy waits for the last phase. Reset takes everything back to the starting state.
 * Time, Screen and Assets are thin fronts over the same single Runtime.
 */
#include "engine/core/Runtime.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/core/Screen.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"

namespace engine {

Runtime& Runtime::Instance() {
    static Runtime runtime;
    return runtime;
}

template <class Call>
void Runtime::ForEachSystem(Call call) {
    // A system made during the walk joins from the next phase on.
    std::vector<RuntimeSystem*> current;
    current.reserve(systems_.size());
    for (const auto& system : systems_) {
        current.push_back(system.get());
    }
    for (RuntimeSystem* system : current) {
        call(*system);
    }
}

void Runtime::Tick(double dt) {
    inFrame_ = true;
    // 1. Time, and the direct loads asked for in the previous frame.
    deltaTime_ = dt;
    // Clock and frame number move before any phase runs, and later phases compare against them: a
    // NextFrame wait taken in frame 7 is ready in phase 5 of frame 8.
    time_ += dt;
    ++frame_;
    RunDirectLoads();
    // 2. Fixed steps.
    RunFixedSteps(dt);
    // 3. Input and recognition.
    ForEachSystem([](RuntimeSystem& s) { s.ProcessInput(); });
    // 4. Start, then Update.
    RunStartAndUpdate();
    // 5. Routines, then delayed calls.
    scheduler_.ResumeFrameWaits(frame_, time_);
    RunDelayedCalls();
    // 6. Asynchronous loads and unloads.
    RunAsyncOperations();
    // 7. LateUpdate.
    RunLateUpdate();
    // 8. Animation and media.
    ForEachSystem([dt](RuntimeSystem& s) { s.Animate(dt); });
    // 9. Drawing.
    ForEachSystem([](RuntimeSystem& s) { s.Draw(); });
    // 10. End of frame.
    scheduler_.ResumeEndOfFrame();
    // 11. Destruction.
    RunDestruction();
    inFrame_ = false;
}

void Runtime::Advance(double seconds, double dt) {
    // Written as a negation so that NaN is refused along with zero and negative steps, which would
    // keep the loop below from ending.
    if (!(dt > 0)) {
        Debug::LogError(fmt::format("Runtime.Advance needs a positive step, not {}.", dt));
        return;
    }
    const double end = time_ + seconds;
    // Steps that do not add up exactly in binary would otherwise leave a sliver of a last frame.
    const double tolerance = dt * 1e-6;
    // The last frame is shortened to land on the end: 1 second in steps of 0.3 gives frames of
    // 0.3, 0.3, 0.3 and 0.1. Zero or negative seconds run no frame.
    while (end - time_ > tolerance) {
        Tick(std::min(dt, end - time_));
    }
}

// Calls one hook on the enabled, started behaviours of a wake list. The walk goes by index because
// a hook may wake others and so grow the vector. A behaviour whose skip flag is set after its call
// gives up its slot, which stays as a null hole until CompactWakeLists closes it.
template <class Call, class Skips>
void Runtime::RunHook(HookList list, const char* what, Call call, Skips skips) {
    auto& items = wakeLists_[list].items;
    // Behaviours that wake during the walk join at the next frame.
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = items[i];
        if (b == nullptr || !b->onEnabled_ || !b->started_) {
            continue;
        }
        detail::GuardedCall(what, b, [&] { call(*b); });
        // The hook may have destroyed its own behaviour, which empties the slot.
        if (items[i] == b && skips(*b)) {
            items[i] = nullptr;
            ++wakeLists_[list].holes;
        }
    }
}

void Runtime::RunFixedSteps(double dt) {
    fixedAccumulator_ += dt;
    // Read once, so a step length changed by a hook in this loop counts from the next frame.
    const double step = settings_.fixedDeltaTime;
    // A small tolerance keeps steps that add up in decimal from losing a fixed step to rounding.
    while (step > 0 && fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        inFixedStep_ = true;
        RunHook(
            kFixedUpdate, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); },
            [](const Behaviour& b) { return b.skipsFixedUpdate_; });
        inFixedStep_ = false;
        scheduler_.ResumeFixedStep();
        ForEachSystem([](RuntimeSystem& s) { s.FixedStep(); });
    }
}

void Runtime::RunStartAndUpdate() {
    auto& awake = wakeLists_[kAwake].items;
    const std::size_t count = awake.size();
    // unstarted_ counts the behaviours still owed a Start, so in a frame with none the list is not
    // walked at all.
    for (std::size_t i = 0; i < count && unstarted_ > 0; ++i) {
        Behaviour* b = awake[i];
        if (b != nullptr && b->onEnabled_ && !b->started_) {
            // Set before the call, so a Start that throws is not tried again; the behaviour still
            // gets its Update in this same frame if it is enabled.
            b->started_ = true;
            --unstarted_;
            detail::GuardedCall("Start", b, [b] { b->Start(); });
        }
    }
    RunHook(
        kUpdate, "Update", [](Behaviour& b) { b.Update(); },
        [](const Behaviour& b) { return b.skipsUpdate_; });
}

void Runtime::RunLateUpdate() {
    RunHook(
        kLateUpdate, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); },
        [](const Behaviour& b) { return b.skipsLateUpdate_; });
}

// Closes the holes and keeps the order: A, null, B becomes A, B, and B's slot index goes from 2 to
// 1. It must not run during a RunHook walk, whose index would then skip entries.
void Runtime::CompactWakeLists() {
    for (std::size_t list = 0; list < kHookListCount; ++list) {
        WakeList& wake = wakeLists_[list];
        if (wake.holes == 0) {
            continue;
        }
        std::size_t kept = 0;
        for (Behaviour* b : wake.items) {
            if (b != nullptr) {
                b->slots_[list] = kept;
                // Writing into the vector being read is sound because kept never passes the
                // reading position.
                wake.items[kept++] = b;
            }
        }
        wake.items.resize(kept);
        wake.holes = 0;
    }
}

void Runtime::AddDelayedCall(Behaviour& target, std::string_view name, double delay, double repeatRate,
                             std::function<void()> call) {
    // A negative delay counts as zero. The frame is stored so that even a zero delay waits for a
    // later frame, and the sequence number identifies the call and breaks ties between equal due
    // times.
    delayedCalls_.push_back({Ref<Behaviour>(&target), std::string(name), std::move(call),
                             time_ + std::max(0.0, delay), repeatRate, frame_, delayedSequence_++});
}

void Runtime::RunDelayedCalls() {
    // Calls die with their behaviour, and never run in the frame that asked for them.
    std::erase_if(delayedCalls_, [](const DelayedCall& c) { return !c.target; });
    // Due calls are noted by time and sequence, not by position, since a running call may add or
    // remove entries. Sorting the pairs runs the earliest first and equal times in the order they
    // were asked for.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const DelayedCall& c : delayedCalls_) {
        if (c.due <= time_ && c.frame < frame_) {
            due.emplace_back(c.due, c.sequence);
        }
    }
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const std::uint64_t sequence = entry.second;
        // A call that ran before this one may have cancelled it.
        const auto it = std::find_if(delayedCalls_.begin(), delayedCalls_.end(),
                                     [sequence](const DelayedCall& c) { return c.sequence == sequence; });
        if (it == delayedCalls_.end()) {
            continue;
        }
        // Copied, because the call may change delayedCalls_ and so move or erase the entry while
        // it runs.
        const DelayedCall call = *it;
        // Rescheduled or erased before the call runs, so the call can cancel its own repeats. The
        // next time counts from the due time, not from now: due at 1.0 with a rate of 0.1, a call
        // run at 1.25 is next due at 1.1, and runs once more in the following frame.
        if (it->repeatRate > 0) {
            it->due += it->repeatRate;
        } else {
            delayedCalls_.erase(it);
        }
        Behaviour* target = call.target.Get();
        if (target == nullptr) {
            continue;
        }
        // Stays true when the call throws, so a failure does not also bring the warning below.
        bool answered = true;
        detail::GuardedCall("a delayed call", target, [&] {
            if (call.call) {
                call.call();
            } else {
                answered = target->ReceiveMessage(call.method, std::monostate{});
            }
        });
        if (!answered) {
            Debug::LogWarning("Trying to invoke " + call.method + " on " + target->ToString() +
                              ", which answers no such message.");
        }
    }
}

void Runtime::RunDestruction() {
    // What the hooks of destroyed objects destroy or unload in turn goes too, in this same frame.
    for (;;) {
        // Due entries leave the queue before anything is destroyed, since hooks may push new ones
        // onto it. Being Refs, they read as empty for an object queued twice or already gone with
        // its parent.
        std::vector<Ref<Object>> due;
        std::erase_if(destroyQueue_, [&](const PendingDestroy& pending) {
            if (pending.at > time_) {
                return false;
            }
            due.push_back(pending.object);
            return true;
        });
        auto unloads = std::exchange(unloads_, {});
        if (due.empty() && unloads.empty()) {
            break;
        }
        for (auto& ref : due) {
            if (Object* o = ref.Get()) {
                DestroyNow(*o);
            }
        }
        for (auto& unload : unloads) {
            // A single load in the same frame may have unloaded it already.
            if (unload.scene->loaded) {
                UnloadNow(unload.scene);
            }
            // Finished even when the scene was already unloaded, so the operation does not stay
            // open.
            unload.operation->Finish();
        }
    }
    CompactWakeLists();
}

void Runtime::Reset() {
    // Destroy what the scenes hold, as a quit would: hooks run, then memory goes. What those hooks ask
    // for (loads, destructions, delayed calls) is dropped with the rest below.
    auto scenes = scenes_;
    if (persistent_) {
        // Added last, so the persistent scene is emptied after the others.
        scenes.push_back(persistent_);
    }
    for (auto& scene : scenes) {
        // Taking the last root afresh each time also catches roots that hooks add meanwhile. The
        // loop relies on DestroyEntityNow removing the root from this list.
        while (!scene->roots.empty()) {
            DestroyEntityNow(*scene->roots.back());
        }
        scene->loaded = false;
    }
    // Cleared only now that the hooks above have run, because those may still have added to these
    // queues.
    directLoads_.clear();
    asyncLoads_.clear();
    unloads_.clear();
    destroyQueue_.clear();
    delayedCalls_.clear();
    scenes_.clear();
    persistent_.reset();
    active_.reset();
    scheduler_.Clear();
    for (WakeList& list : wakeLists_) {
        list = WakeList{};
    }
    unstarted_ = 0;
    assets_.clear();
    systemIndex_.clear();
    systems_.clear();
    catalog_.clear();
    sceneLoaded_.Clear();
    sceneUnloaded_.Clear();
    activeSceneChanged_.Clear();
    constructionDepth_ = 0;
    constructingScenes_.clear();
    constructedRoots_.clear();
    constructedComponents_.clear();
    settings_ = RuntimeSettings{};
    time_ = 0;
    deltaTime_ = 0;
    fixedAccumulator_ = 0;
    frame_ = 0;
    inFrame_ = false;
    inFixedStep_ = false;
    // Runs last, when the clock, lists and settings are already back at their starting values.
    StaticReset::RunAll();
}

void Runtime::AddSystem(std::type_index type, std::unique_ptr<RuntimeSystem> system) {
    RuntimeSystem* raw = system.get();
    // Keeps systems_ sorted by Order(), which sets their turn in each phase. upper_bound puts a
    // newcomer after its equals: with orders 0, 10 and 20 present, a second 10 goes just before
    // 20.
    const auto at = std::upper_bound(systems_.begin(), systems_.end(), raw->Order(),
                                     [](int order, const auto& s) { return order < s->Order(); });
    systems_.insert(at, std::move(system));
    // The raw pointer stays good when the vector grows, as only the owning pointers move. A second
    // system of the same type takes over the index entry.
    systemIndex_[type] = raw;
}

std::vector<SceneState*> Runtime::ScenesForSearch() const {
    std::vector<SceneState*> found;
    for (const auto& s : scenes_) {
        found.push_back(s.get());
    }
    if (persistent_) {
        found.push_back(persistent_.get());
    }
    return found;
}

void Destroy(Object* object, double delay) {
    if (object == nullptr) {
        return;
    }
    Runtime& runtime = Runtime::Instance();
    // Marked at once even when the delay is long, so IsMarkedForDestroy is true well before the
    // object goes.
    object->markedForDestroy_ = true;
    // With no delay the entry is due at the current time, so the next RunDestruction takes it.
    runtime.destroyQueue_.push_back({Ref<Object>(object), runtime.time_ + std::max(0.0, delay)});
}

void DestroyImmediate(Object* object) {
    if (object != nullptr) {
        // Bypasses the queue: the object is gone when this returns, so the caller's pointer must
        // not be used again.
        Runtime::Instance().DestroyNow(*object);
    }
}

// Time and screen read the runtime's clock and settings.
double Time::deltaTime() {
    return Runtime::Instance().deltaTime();
}
double Time::time() {
    return Runtime::Instance().time();
}
long long Time::frameCount() {
    return Runtime::Instance().frameCount();
}
double Time::fixedDeltaTime() {
    return Runtime::Instance().settings().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(double step) {
    // Stored as given; at zero or below, RunFixedSteps runs no fixed steps.
    Runtime::Instance().settings().fixedDeltaTime = step;
}

int Screen::width() {
    return Runtime::Instance().settings().screenWidth;
}
int Screen::height() {
    return Runtime::Instance().settings().screenHeight;
}
void Screen::SetResolution(int width, int height) {
    Runtime::Instance().settings().screenWidth = width;
    Runtime::Instance().settings().screenHeight = height;
}
int Screen::sleepTimeout() {
    return Runtime::Instance().settings().sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
    Runtime::Instance().settings().sleepTimeout = timeout;
}

void Assets::Add(std::unique_ptr<Asset> asset) {
    Runtime::Instance().assets_.push_back(std::move(asset));
}

std::size_t Assets::Count() {
    return Runtime::Instance().assets_.size();
}

Asset* Assets::At(std::size_t index) {
    // The index is not checked: it must be below Count().
    return Runtime::Instance().assets_[index].get();
}

std::vector<Asset*> Assets::All() {
    // A separate list of plain pointers, so assets added while the caller walks it do not disturb
    // the walk; the runtime keeps ownership.
    std::vector<Asset*> all;
    for (auto& a : Runtime::Instance().assets_) {
        all.push_back(a.get());
    }
    return all;
}

}  // namespace engine
