#pragma once
// Multicast events. Listeners run in subscription order; an invoke calls the listeners present when
// it started, so adding or removing during an invoke only changes the next one.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Object.h"

namespace engine {

using ListenerId = std::uint64_t;

namespace detail {

// Identifies a member-function listener so that the same target and member remove it again.
struct MemberKey {
    const void* target = nullptr;
    std::type_index type = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const MemberKey&) const = default;
};

template <class T, class M>
MemberKey MakeMemberKey(const T* target, M member) {
    static_assert(sizeof(M) <= 2 * sizeof(void*));
    MemberKey key{target, typeid(M), {}};
    std::memcpy(key.bytes.data(), &member, sizeof(M));
    return key;
}

ListenerId NextListenerId();

}  // namespace detail

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // An event belongs to its owner: copying an owner does not copy who listens to it.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    ListenerId Add(Listener listener) { return Insert(std::move(listener), std::nullopt, false); }

    // A member of an engine object is not called once that object is destroyed.
    template <class T, class R, class... P>
    ListenerId Add(T* target, R (T::*member)(P...)) {
        return Insert(Bind(target, member), detail::MakeMemberKey(target, member), false);
    }
    template <class T, class R, class... P>
    ListenerId Add(T* target, R (T::*member)(P...) const) {
        return Insert(Bind(target, member), detail::MakeMemberKey(target, member), false);
    }

    // Removes the listener with this token; false when it is not there.
    bool Remove(ListenerId id) {
        return RemoveWhere([id](const Entry& e) { return e.id == id && !e.persistent; });
    }
    // Removes the most recent listener added for this target and member.
    template <class T, class M>
    bool Remove(T* target, M member) {
        const auto key = detail::MakeMemberKey(static_cast<const T*>(target), member);
        return RemoveWhere([&key](const Entry& e) { return e.key && *e.key == key && !e.persistent; });
    }

    void Invoke(Args... args) const {
        const auto snapshot = entries_;
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            entry.listener(args...);
        }
    }

    // Calls each listener, catching and logging what one throws so the rest still run.
    // The engine raises its own events this way.
    void InvokeGuarded(const char* what, Args... args) const {
        const auto snapshot = entries_;
        if (!snapshot) {
            return;
        }
        for (const Entry& entry : *snapshot) {
            detail::GuardedCall(what, nullptr, [&] { entry.listener(args...); });
        }
    }

    bool HasListeners() const { return entries_ && !entries_->empty(); }
    std::size_t ListenerCount() const { return entries_ ? entries_->size() : 0; }
    void Clear() { entries_.reset(); }

  protected:
    struct Entry {
        ListenerId id;
        Listener listener;
        std::optional<detail::MemberKey> key;
        bool persistent;
    };

    ListenerId Insert(Listener listener, std::optional<detail::MemberKey> key, bool persistent) {
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_)
                             : std::make_shared<std::vector<Entry>>();
        const ListenerId id = detail::NextListenerId();
        Entry entry{id, std::move(listener), std::move(key), persistent};
        if (persistent) {
            // Listeners set up at construction run before those added at run time.
            auto firstRuntime =
                std::find_if(next->begin(), next->end(), [](const Entry& e) { return !e.persistent; });
            next->insert(firstRuntime, std::move(entry));
        } else {
            next->push_back(std::move(entry));
        }
        entries_ = std::move(next);
        return id;
    }

    template <class Pred>
    bool RemoveWhere(Pred pred) {
        if (!entries_) {
            return false;
        }
        for (auto it = entries_->rbegin(); it != entries_->rend(); ++it) {
            if (pred(*it)) {
                auto next = std::make_shared<std::vector<Entry>>(*entries_);
                next->erase(next->begin() + (std::distance(it, entries_->rend()) - 1));
                entries_ = std::move(next);
                return true;
            }
        }
        return false;
    }

    void RemoveAllRuntime() {
        if (!entries_) {
            return;
        }
        auto next = std::make_shared<std::vector<Entry>>();
        for (const Entry& e : *entries_) {
            if (e.persistent) {
                next->push_back(e);
            }
        }
        entries_ = std::move(next);
    }

    template <class T, class M>
    static Listener Bind(T* target, M member) {
        if constexpr (std::is_base_of_v<Object, T>) {
            Ref<T> ref(target);
            return [ref, member](Args... args) {
                if (T* t = ref.Get()) {
                    (t->*member)(args...);
                }
            };
        } else {
            return [target, member](Args... args) { (target->*member)(args...); };
        }
    }

  private:
    std::shared_ptr<std::vector<Entry>> entries_;
};

// An event list that scenes configure: listeners set up at construction stay in place through
// RemoveAllListeners(), and run before the ones added at run time.
template <class... Args>
class EventList : public Event<Args...> {
  public:
    using typename Event<Args...>::Listener;

    ListenerId AddPersistentListener(Listener listener) {
        return this->Insert(std::move(listener), std::nullopt, true);
    }
    template <class T, class R, class... P>
    ListenerId AddPersistentListener(T* target, R (T::*member)(P...)) {
        return this->Insert(this->Bind(target, member), detail::MakeMemberKey(target, member), true);
    }
    ListenerId AddListener(Listener listener) { return this->Add(std::move(listener)); }
    template <class T, class R, class... P>
    ListenerId AddListener(T* target, R (T::*member)(P...)) {
        return this->Add(target, member);
    }
    template <class T, class M>
    bool RemoveListener(T* target, M member) {
        return this->Remove(target, member);
    }
    bool RemoveListener(ListenerId id) { return this->Remove(id); }
    void RemoveAllListeners() { this->RemoveAllRuntime(); }
};

}  // namespace engine
