/*
 * Covers two permission services: the test double, reached through the static Permission calls,
 * which starts with nothing granted and records requests, and the desktop one, which grants
 * whatever it is asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Permission.h"
#include "engine/platform/Services.h"

namespace engine {
namespace {

TEST(PermissionService, TestDoubleGrantsOnRequestUnlessTheTestRefuses) {
    Services::Reset();
    TestPermission& permission = *Services::testPermission();
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::Camera));
    Permission::RequestUserPermission(Permission::Camera);
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission(Permission::Camera));
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::Microphone));

    // From here a request is still recorded but no longer grants anything; Grant and Revoke change
    // the state directly.
    permission.setGrantOnRequest(false);
    Permission::RequestUserPermission(Permission::Microphone);
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::Microphone));
    permission.Grant(Permission::Microphone);
    permission.Revoke(Permission::Camera);
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission(Permission::Microphone));
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::Camera));
    // The refused request is listed too, while Grant and Revoke leave no entry.
    EXPECT_EQ(permission.requests(), (std::vector<std::string>{Permission::Camera, Permission::Microphone}));

    Services::Reset();
    // The reset discards both the grants and the recorded requests. The double is fetched again
    // here instead of using the earlier reference, which may no longer be valid.
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::Microphone));
    EXPECT_TRUE(Services::testPermission()->requests().empty());
}

TEST(PermissionService, DesktopGrantsEverything) {
    DesktopPermission permission;
    // Even a name that is no known permission counts as granted, without a request first.
    for (const char* name : {Permission::Camera, Permission::FineLocation, "anything"}) {
        EXPECT_TRUE(permission.HasUserAuthorizedPermission(name)) << name;
    }
}

}  // namespace
}  // namespace engine
