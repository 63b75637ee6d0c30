/*
 * Loads the shipped lobby scene from a copy under the test's content root and drives the tool bar
 * by clicking objects at their scene paths, so the scene's layout, its button handlers and the
 * panel history are checked together. The test is one running sequence: each step starts from the
 * state the step before it left.
 */
#include "engine/scenes/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "lobby/navigation/DescriptionPanel.h"
#include "lobby/testing/LobbyFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The shipped lobby scene and its templates, as the game loads them.
class LobbySceneTest : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Scenes", root_ / "content" / "Scenes",
                          std::filesystem::copy_options::recursive);
  }
};

TEST_F(LobbySceneTest, TheSceneStartsUpWithTheMainScreenAndTheBarWhoseButtonsNavigate) {
  Game()->GameReady = true;
  engine::SceneManager::LoadSceneAsync("lobby");
  // Start-up spans several frames, so the loop ends as soon as the main screen reports it done.
  // The cap of 300 turns a start-up that never finishes into a failed assertion below instead of a
  // hang.
  for (int i = 0; i < 300 && !(LobbyMainUIControl::Instance() && LobbyMainUIControl::Instance()->IsStartLobbyDone());
       ++i)
    Frames(1);
  LobbyMainUIControl* main = LobbyMainUIControl::Instance();
  LobbyToolBar* toolBar = LobbyToolBar::Instance();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(toolBar, nullptr);
  ASSERT_TRUE(main->IsStartLobbyDone());
  EXPECT_EQ(CanvasControl::Instance()->transform(), toolBar->transform()->parent()) << "siblings on the main canvas";
  EXPECT_NE(CanvasControl::TopCanva(), CanvasControl::Instance()) << "the scene has its own dialog canvas";
  EXPECT_TRUE(main->gameObject()->activeInHierarchy());
  EXPECT_FALSE(toolBar->BackButton->activeSelf());
  EXPECT_EQ(toolBar->NowTitle(), "Mira");

  engine::GameObject* a = engine::GameObject::Create("A");
  a->transform()->SetParent(CanvasControl::Instance()->transform(), false);
  engine::GameObject* b = engine::GameObject::Create("B");
  b->transform()->SetParent(CanvasControl::Instance()->transform(), false);
  // Two panels give Back something to return to: one entry stays in the history and A is active
  // again. Home then empties the history.
  toolBar->ShowPanel(a, true);
  toolBar->ShowPanel(b, true);
  ASSERT_TRUE(engine::ui::Click("Canvas/LobbyToolBar/Back"));
  Frames(2);
  EXPECT_EQ(toolBar->HistoryPanels.size(), 1u);
  EXPECT_TRUE(a->activeSelf());
  ASSERT_TRUE(engine::ui::Click("Canvas/LobbyToolBar/Home"));
  Frames(1);
  EXPECT_TRUE(toolBar->HistoryPanels.empty());
  EXPECT_TRUE(main->gameObject()->activeInHierarchy());

  toolBar->SetTitleHelper("Quests", "How quests work");
  ASSERT_TRUE(engine::ui::Click("Canvas/LobbyToolBar/Helper"));
  Frames(2);
  ASSERT_TRUE(DescriptionPanel::IsShow());
  DescriptionPanel::ShowPanel("Second text");
  Frames(2);
  // The true argument takes in inactive panels, so a second panel that was merely hidden would
  // also break the count.
  auto panels = CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<DescriptionPanel>(true);
  ASSERT_EQ(panels.size(), 1u) << "the one panel is reused";
  EXPECT_EQ(panels.front()->Description->text, "Second text");
  ASSERT_TRUE(engine::ui::Click("TopCanvas/Description/Frame/OK"));
  EXPECT_FALSE(DescriptionPanel::IsShow());
}

}  // namespace
