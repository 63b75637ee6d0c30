/*
 * Tests the bulletin through its AppServices hooks and, without a canvas, through ShowPanel
 * itself, counting how often the callback runs.
 */
#include "startup/screens/LoginBulletinUIControl.h"

#include "app/AppServices.h"
#include "startup/testing/LoginFixture.h"

#include <gtest/gtest.h>

namespace {

using Bulletin = login_testing::LoginTest;

TEST_F(Bulletin, ClosingRunsTheStartUpOnOnce) {
  Canvases();
  Game();
  auto& hooks = AppServices::Current().LoginBulletinUIControl;
  ASSERT_TRUE(hooks.ShowPanel && hooks.IsShow && hooks.HidePanel);
  hooks.HidePanel();
  EXPECT_FALSE(hooks.IsShow()) << "closing a bulletin never shown opens none";

  int closed = 0;
  hooks.ShowPanel("News", "Today", [&] { ++closed; });
  ASSERT_TRUE(Until([&] { return hooks.IsShow(); }));
  LoginBulletinUIControl* box = Shown<LoginBulletinUIControl>();
  EXPECT_EQ(box->TitleText->text, "News");
  EXPECT_EQ(box->ContentText->text, "Today");
  hooks.HidePanel();
  EXPECT_FALSE(hooks.IsShow());
  // The hook has closed the box already; Callback is empty by now, so closed stays at 1.
  box->OnClose();
  EXPECT_EQ(closed, 1);
}

TEST_F(Bulletin, WithoutACanvasTheBulletinCountsAsClosed) {
  Game();
  int closed = 0;
  LoginBulletinUIControl::ShowPanel("News", "Today", [&] { ++closed; });
  // No frames run first: the callback must have run before ShowPanel returned.
  EXPECT_EQ(closed, 1);
}

}  // namespace
