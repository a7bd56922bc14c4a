#pragma once
// Reads an object the test expects to be alive, through a pointer or a reference: a test whose
// object has gone fails with an exception instead of dereferencing nothing.

#include <stdexcept>

#include "engine/core/Object.h"

namespace lumora_tests {

template <class T>
T& Live(T* object) {
    if (object == nullptr) {
        throw std::logic_error("the object under test is gone");
    }
    return *object;
}

template <class T>
T& Live(const engine::Ref<T>& ref) {
    return Live(ref.Get());
}

}  // namespace lumora_tests
