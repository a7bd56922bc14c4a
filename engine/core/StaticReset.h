#pragma once
// Statics that game code keeps register how to return to their first state, so that
// Runtime::Reset() gives every test a fresh runtime.

#include <functional>
#include <utility>

namespace engine {

class StaticReset {
  public:
    // Registers `reset` for the whole run; declare one at namespace scope beside the static it resets.
    // Resets run by `order`, lower first, then in registration order; the platform services come
    // first (kServicesOrder), so the statics reset after them may read fresh services.
    explicit StaticReset(std::function<void()> reset, int order = 0);

    static constexpr int kServicesOrder = -100;

    static void RunAll();
};

// A static value that returns to its initial value at every reset.
template <class T>
class ResettableStatic {
  public:
    ResettableStatic() : ResettableStatic(T{}) {}
    explicit ResettableStatic(T initial)
        : initial_(initial), value_(initial), reset_([this] { value_ = initial_; }) {}

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    ResettableStatic& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }

  private:
    T initial_;
    T value_;
    StaticReset reset_;
};

}  // namespace engine
