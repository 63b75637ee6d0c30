/*
 * Tests the overlay in a stepped engine, with a TestHost supplying the top canvas. Until
 * MakeCanvas runs there is no canvas, so a test decides when an overlay can exist. Time passes
 * only through rt().Step, which also runs the overlay's Update and carries out pending
 * destruction.
 */
#include "net/ConnectionUI.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"
#include "net/testing/RequestLayerFixture.h"

#include <gtest/gtest.h>

namespace {

class ConnectionUITest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto host = std::make_unique<net_testing::TestHost>();
    host_ = host.get();
    // Install takes ownership, so host_ is kept as a plain pointer for setting the canvas later.
    NetworkHost::Install(std::move(host));
    WriteContent("UI/ConnectionUI.prefab", R"({"name": "ConnectionUI", "children": [{"name": "Spinner"}]})");
  }
  void TearDown() override {
    // The engine goes down first, while the host that ConnectionUI asks for its canvas is still
    // installed.
    EngineTest::TearDown();
    NetworkHost::Install(nullptr);
  }

  engine::GameObject* MakeCanvas() {
    engine::GameObject* canvas = engine::GameObject::Create("TopCanvas");
    host_->canvas = canvas->transform();
    return canvas;
  }

  // Steps in tenths of a second, so Update gets many chances to see the deadline pass, as it would
  // in play.
  void RunSeconds(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) rt().Step(0.1f);
  }

  net_testing::TestHost* host_ = nullptr;
};

TEST_F(ConnectionUITest, ShowAndHideDoNothingBeforeThereIsACanvas) {
  ConnectionUI::Show("BuyItem");
  ConnectionUI::Hide("BuyItem");
  EXPECT_EQ(ConnectionUI::Instance(), nullptr);
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_EQ(engine::GameObject::FindObjectOfType<ConnectionUI>(true), nullptr);
}

TEST_F(ConnectionUITest, TheOverlayStaysWhileAnyFlagIsPending) {
  MakeCanvas();
  struct Step {
    bool show;
    const char* flag;
    bool shownAfter;
  };
  // The first sequence shows A twice, so one Hide is not enough. The second uses only the empty
  // flag, which shows and hides without leaving an entry. In the third, neither the empty flag nor
  // an unknown one can hide the overlay while B is pending.
  const std::vector<std::vector<Step>> sequences = {
      {{true, "A", true}, {true, "A", true}, {false, "A", true}, {false, "A", false}},
      {{true, "", true}, {false, "", false}},
      {{true, "B", true}, {true, "", true}, {false, "", true}, {false, "Missing", true}, {false, "B", false}},
  };
  for (const auto& sequence : sequences) {
    int index = 0;
    for (const Step& step : sequence) {
      SCOPED_TRACE(::testing::Message() << "step " << index++ << (step.show ? " Show(" : " Hide(") << step.flag << ")");
      if (step.show)
        ConnectionUI::Show(step.flag);
      else
        ConnectionUI::Hide(step.flag);
      rt().Step(0.1f);
      EXPECT_EQ(ConnectionUI::IsShow(), step.shownAfter);
    }
    // Every sequence must end without flags, since the next one reuses the same overlay.
    EXPECT_TRUE(ConnectionUI::Instance()->FlagList.empty());
  }
}

TEST_F(ConnectionUITest, TheOverlayHangsHiddenUnderTheTopCanvasAndComesToTheFrontWhenShown) {
  engine::GameObject* canvas = MakeCanvas();
  ConnectionUI* overlay = ConnectionUI::Instance();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->transform()->parent(), canvas->transform());
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_TRUE(overlay->FlagList.empty());
  // A second call returns the same overlay and does not build another.
  EXPECT_EQ(ConnectionUI::Instance(), overlay);

  engine::GameObject* panel = engine::GameObject::Create("Panel");
  panel->transform()->SetParent(canvas->transform(), false);
  // The panel was added later and so lies in front, at index 1, until Show moves the overlay
  // behind it in the sibling order.
  ASSERT_EQ(overlay->transform()->GetSiblingIndex(), 0);
  ConnectionUI::Show("LoadPrePanel");
  EXPECT_EQ(overlay->transform()->GetSiblingIndex(), 1);
  EXPECT_NE(overlay->transform()->Find("Spinner"), nullptr) << "built from its template";
}

TEST_F(ConnectionUITest, HidesItselfThirtySecondsOfRealTimeAfterTheLastShowAndForgetsItsFlags) {
  MakeCanvas();
  engine::Time::SetTimeScale(0);  // paused: real time still runs
  ConnectionUI::Show("Summon");
  RunSeconds(20);
  // Shown again at 20 s, the overlay is due at 50 s instead of 30 s. The checks fall at about 49.5
  // s, still visible, and 50.5 s, hidden.
  ConnectionUI::Show("BuyItem");
  RunSeconds(ConnectionUI::DefaultTimeout - 0.5f);
  EXPECT_TRUE(ConnectionUI::IsShow());
  RunSeconds(1);
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_TRUE(ConnectionUI::Instance()->FlagList.empty());

  // Forgotten for good: a new reason hides with its own Hide.
  ConnectionUI::Show("Teaching");
  // Were Summon or BuyItem still in the list, this Hide would leave the overlay visible.
  ConnectionUI::Hide("Teaching");
  EXPECT_FALSE(ConnectionUI::IsShow());
}

TEST_F(ConnectionUITest, ANewCanvasGetsANewOverlay) {
  engine::GameObject* first = MakeCanvas();
  ConnectionUI::Show("A");
  // Compared by ID because a new object could be given the address of the old one.
  const auto oldID = ConnectionUI::Instance()->GetInstanceID();
  engine::Destroy(first);
  rt().Step(0.1f);
  EXPECT_FALSE(ConnectionUI::IsShow());

  engine::GameObject* second = MakeCanvas();
  ConnectionUI::Show("B");
  ConnectionUI* fresh = ConnectionUI::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->GetInstanceID(), oldID);
  EXPECT_EQ(fresh->transform()->parent(), second->transform());
  // The pending A went with the old overlay and is not carried over.
  EXPECT_EQ(fresh->FlagList, std::vector<std::string>{"B"});
  EXPECT_TRUE(ConnectionUI::IsShow());
}

}  // namespace
