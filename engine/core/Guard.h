#pragma once
// The boundary where the engine calls game code: an exception that escapes is logged as an error
// naming its type and message, and the frame goes on.

#include <string>

namespace engine {

class Object;

namespace detail {

// The log text for the exception being handled.
std::string DescribeCurrentException();
// Logs the exception being handled; `what` names the hook or event, `context` its object.
void LogCaughtException(const char* what, const Object* context);

// Runs `call`; returns false when it threw.
template <class F>
bool GuardedCall(const char* what, const Object* context, F&& call) {
    try {
        call();
        return true;
    } catch (...) {
        LogCaughtException(what, context);
        return false;
    }
}

}  // namespace detail
}  // namespace engine
