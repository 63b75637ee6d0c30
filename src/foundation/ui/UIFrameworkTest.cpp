/*
 * Follows a culling mask through the UIServices hook to the scene's main camera, and checks that a
 * second Install respects a hook already set.
 */
#include "foundation/ui/UIFramework.h"

#include "engine/render/Camera.h"
#include "foundation/ui/UIServices.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gtest/gtest.h>

namespace {

using UIFrameworkTest = ui_testing::UITest;

TEST_F(UIFrameworkTest, TheMainCameraHookSetsTheMaskOfTheSceneMainCamera) {
  UIFramework::Install();
  UIServices& ui = UIServices::Current();
  ASSERT_TRUE(ui.SetMainCameraCullingMask);
  EXPECT_FALSE(ui.SetMainCameraCullingMask(1 << 5)) << "no main camera yet";

  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  go->set_tag("MainCamera");
  auto* camera = go->AddComponent<engine::Camera>();
  // The camera was created after Install, so this passes only if the hook finds it at call time.
  ui.LimitMainCamera(1 << 5);
  EXPECT_EQ(camera->cullingMask, 1 << 5);
  EXPECT_TRUE(ui.SetMainCameraCullingMask(-1));
  EXPECT_EQ(camera->cullingMask, -1);

  // A hook a subsystem set first is kept.
  int asked = 0;
  ui.SetMainCameraCullingMask = [&asked](int mask) {
    asked = mask;
    return true;
  };
  UIFramework::Install();
  ui.LimitMainCamera(7);
  EXPECT_EQ(asked, 7);
  // Still -1 from before: the 7 went to the custom hook alone.
  EXPECT_EQ(camera->cullingMask, -1);
}

}  // namespace
