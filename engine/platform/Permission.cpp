/*
 * Answers permission questions through whichever service is installed, and lets tests script the
 * player's answers and read back what was asked.
 */
#include "engine/platform/Permission.h"

#include "engine/platform/Services.h"

namespace engine {

bool TestPermission::HasUserAuthorizedPermission(std::string_view permission) const {
    // The set compares transparently, so the string_view is looked up without building a string.
    return granted_.find(permission) != granted_.end();
}

void TestPermission::RequestUserPermission(std::string_view permission) {
    // Recorded before the answer, so refused and repeated requests are listed too, in order.
    requests_.emplace_back(permission);
    if (grantOnRequest_) {
        Grant(permission);
    }
}

void TestPermission::Grant(std::string_view permission) {
    granted_.emplace(permission);
}

void TestPermission::Revoke(std::string_view permission) {
    const auto found = granted_.find(permission);
    if (found != granted_.end()) {
        granted_.erase(found);
    }
}

bool Permission::HasUserAuthorizedPermission(std::string_view permission) {
    return Services::permission().HasUserAuthorizedPermission(permission);
}

void Permission::RequestUserPermission(std::string_view permission) {
    Services::permission().RequestUserPermission(permission);
}

}  // namespace engine
