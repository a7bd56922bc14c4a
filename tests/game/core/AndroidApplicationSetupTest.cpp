/*
 * Checks at which moment the setup component acts: the sleep timeout changes during AddComponent,
 * while the camera request waits for the first tick and is skipped when permission is already
 * held. A test permission service supplies the player's answer.
 */
#include "game/core/AndroidApplicationSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/platform/Permission.h"
#include "engine/platform/Services.h"
#include "engine/testing.h"

namespace {

using engine::Entity;

class AndroidApplicationSetupTest : public engine::testing::RuntimeTest {};

TEST_F(AndroidApplicationSetupTest, KeepsTheScreenAwakeAndAsksForTheCameraOnlyWhenNotGranted) {
    struct Case {
        const char* name;
        bool grantedBefore;
        bool playerAccepts;
        // The full request history expected after the first tick and again after the second; empty
        // when nothing should be asked.
        std::vector<std::string> requests;
        bool grantedAfter;
    };
    const std::vector<Case> cases = {
        {"not granted yet, accepted", false, true, {"android.permission.CAMERA"}, true},
        {"not granted yet, refused", false, false, {"android.permission.CAMERA"}, false},
        {"already granted", true, true, {}, true},
    };
    ForEachCase(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        engine::TestPermission& permission = *engine::Services::testPermission();
        if (c.grantedBefore) {
            permission.Grant(engine::Permission::Camera);
        }
        permission.setGrantOnRequest(c.playerAccepts);
        // Without this starting condition, the check after creation could pass on a timeout that
        // was already set.
        ASSERT_NE(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);

        Entity::Create("Application Setup").AddComponent<AndroidApplicationSetup>();
        EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep)
            << "as soon as it is created";
        EXPECT_TRUE(permission.requests().empty()) << "asked when it starts";
        Tick();
        EXPECT_EQ(permission.requests(), c.requests);
        EXPECT_EQ(engine::Permission::HasUserAuthorizedPermission(engine::Permission::Camera),
                  c.grantedAfter);
        // A repeated request would add a second entry to the history, including in the case where
        // the player refused.
        Tick();
        EXPECT_EQ(permission.requests(), c.requests) << "asked once";
        EXPECT_TRUE(log.lines().empty());
    });
}

}  // namespace
