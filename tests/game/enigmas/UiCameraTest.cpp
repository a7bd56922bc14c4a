/*
 * Checks that one UiCamera at a time holds the shared instance: it registers on the frame in which
 * it starts, a later one removes itself, and destroying the holder frees the place for a newcomer.
 */
#include "game/enigmas/UiCamera.h"

#include <gtest/gtest.h>

#include "engine/testing.h"

namespace {

using Tarvix::Lumora::Tools::UiCamera;

class UiCameraTest : public engine::testing::RuntimeTest {
  protected:
    UiCamera& MakeUiCamera(const char* name) {
        auto& entity = engine::Entity::Create(name);
        entity.AddComponent<engine::Camera>();
        return entity.AddComponent<UiCamera>();
    }
};

TEST_F(UiCameraTest, TheFirstToStartHoldsItsCameraAndALaterOneRemovesItself) {
    UiCamera& first = MakeUiCamera("UI Camera");
    EXPECT_EQ(UiCamera::Instance(), nullptr) << "it registers when it starts";
    Tick();
    ASSERT_EQ(UiCamera::Instance(), &first);
    EXPECT_EQ(first.Camera(), first.GetComponent<engine::Camera>());

    // The Ref turns false once its component is destroyed, so the test can still ask about the
    // second camera afterwards.
    engine::Ref<UiCamera> second = &MakeUiCamera("Second UI Camera");
    Tick();
    EXPECT_FALSE(second);
    EXPECT_EQ(UiCamera::Instance(), &first);

    engine::Destroy(first.entity());
    Tick();
    EXPECT_EQ(UiCamera::Instance(), nullptr);
    UiCamera& third = MakeUiCamera("Third UI Camera");
    Tick();
    EXPECT_EQ(UiCamera::Instance(), &third);
}

}  // namespace
