/*
 * Turns the exception being handled into one logged error line, so both functions must run inside
 * a catch block.
 */
#include "engine/core/Guard.h"

#include <exception>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/log/Debug.h"

namespace engine::detail {

std::string DescribeCurrentException() {
    try {
        // Rethrowing recovers the type of the current exception; with none being handled, this
        // would end in std::terminate.
        throw;
    } catch (const std::exception& e) {
        return FullTypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void LogCaughtException(const char* what, const Object* context) {
    std::string line = DescribeCurrentException();
    line += " (in ";
    line += what;
    if (context != nullptr) {
        line += " of " + context->ToString();
    }
    line += ")";
    Debug::LogError(line);
}

}  // namespace engine::detail
