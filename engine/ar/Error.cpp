/*
 * Joins an error's code and message into one readable text.
 */
#include "engine/ar/Error.h"

namespace engine::ar {

std::string ToString(const Error& error) {
    return "Error " + std::to_string(error.code) + ": " + error.message;
}

}  // namespace engine::ar
