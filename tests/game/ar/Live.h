#pragma once
// Reads a reference the test expects to be alive: a test whose object has gone fails with an
// exception instead of dereferencing nothing.

#include <stdexcept>

#include "engine/core/Object.h"

namespace lumora_tests {

template <class T>
T& Live(const engine::Ref<T>& ref) {
    T* object = ref.Get();
    if (object == nullptr) {
        throw std::logic_error("the referenced object is gone");
    }
    return *object;
}

}  // namespace lumora_tests
