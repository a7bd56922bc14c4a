#pragma once
// What the catalogue's conditions and reactions share: the failure of an initialisation hook a
// reaction does not support, and how a looked-up object is written in the log.

#include <string>

#include "engine/core/Object.h"

namespace Tarvix::Lumora::catalogue {

// Thrown by the initialisation hooks of reactions that must not be initialised.
[[noreturn]] inline void NotImplemented() {
    throw engine::NotImplementedError("The method or operation is not implemented.");
}

// "Name (Type)", or "Null" when the lookup found nothing.
inline std::string Describe(const engine::Object* object) {
    return object != nullptr ? object->ToString() : std::string("Null");
}

}  // namespace Tarvix::Lumora::catalogue
