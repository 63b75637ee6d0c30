/*
 * Shows reward popups from the game's template and reads the result off their icons, message and
 * OK button. Show starts a popup and polls until it stands, as the template loads asynchronously.
 * The tests then advance frames by hand, or set the time scale to zero so that all items come at
 * once. That scale outlasts a single popup, so TearDown puts it back to 1.
 */
#include "pets/screens/PetRewardUIControl.h"

#include "app/GameServices.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/CanvasControl.h"
#include "items/testing/ItemUIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using ::testing::ElementsAre;

// Money, a stackable item and a piece that does not stack, of several
// colours; the game's popup template on the top canvas.
class PetRewardPopup : public item_testing::ItemUITest {
 protected:
  void SetUp() override {
    ItemUITest::SetUp();
    Fill<ItemStaticData>(
        "ID,TYPE,NAME,Color,STACK_LIMIT\n"
        "1,0,Money,4,0\n"
        "ore,16,Ore,0,0\n"
        "blue,16,Blue,2,0\n"
        "sword,2,Sword,3,1\n");
    GameServices::InstallScreens();
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    ItemUITest::TearDown();
  }

  static std::vector<PetRewardUIControl*> Popups() {
    std::vector<PetRewardUIControl*> shown;
    engine::Transform* top = CanvasControl::TopCanva()->transform();
    for (int i = 0; i < top->childCount(); ++i) {
      engine::GameObject* go = top->GetChild(i)->gameObject();
      if (go->activeSelf() && !go->IsDestroying())
        if (auto* popup = go->GetComponent<PetRewardUIControl>()) shown.push_back(popup);
    }
    return shown;
  }
  // The count taken beforehand tells a new popup from one that still stands. The newest is last
  // under the canvas, hence back(); null means that no popup stands at all.
  PetRewardUIControl* Show(std::vector<ItemData> items, std::function<void()> callback = {}, bool merge = false,
                           const std::string& message = "Done") {
    const std::size_t before = Popups().size();
    PetRewardUIControl::ShowPanel(message, std::move(items), "", std::move(callback), merge);
    EXPECT_TRUE(Until([&] { return Popups().size() > before; }, 1));
    return Popups().empty() ? nullptr : Popups().back();
  }
  // Uses the icon's object name, which CoShowItem sets to the item's static id: 150 ore reads
  // "orex150".
  static std::vector<std::string> Shown(const PetRewardUIControl& popup) {
    std::vector<std::string> shown;
    for (const auto& icon : popup.ItemList)
      if (icon && icon->gameObject()->activeSelf())
        shown.push_back(icon->gameObject()->name() + "x" + std::to_string(icon->ItemData()->Count));
    return shown;
  }
  static bool OkClickable(const PetRewardUIControl& popup) {
    return popup.OkButton->GetComponent<engine::Button>()->interactable;
  }
};

// Ore has stack limit 0 and merges, 100 + 50 = 150; swords have limit 1 and stay two icons. Money
// is passed last and must still come first.
TEST_F(PetRewardPopup, MergingSumsStackablesOnlyAndTheOrderPutsMoneyFirst) {
  struct Case {
    bool merge;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {true, {"1x5", "orex150", "swordx1", "swordx1"}},
      {false, {"1x5", "orex100", "orex50", "swordx1", "swordx1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.merge);
    engine::Time::SetTimeScale(0);  // everything at once
    PetRewardUIControl* popup =
        Show({Item("ore", 100), Item("sword"), Item("ore", 50), Item("sword"), Item("1", 5)}, {}, c.merge);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Shown(*popup), c.shown);
    EXPECT_TRUE(OkClickable(*popup)) << "paused: OK is never locked";
    popup->OnClose();
    Frames(1);
  }
}

TEST_F(PetRewardPopup, ItemsFollowAtTheShowSpeedAndATouchZeroesLaterWaits) {
  bool closed = false;
  PetRewardUIControl* popup = Show({Item("ore"), Item("blue"), Item("sword")}, [&] { closed = true; });
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Shown(*popup).size(), 1u) << "the first in the frame of the call";
  EXPECT_FALSE(OkClickable(*popup));
  rt().RunFrames(1, 0.125f);
  // The touch comes at 0.125 s and the next check at 0.25 s, still inside the first wait of 0.3 s.
  // That wait ends in the third frame, and the two after it are zero.
  popup->OnPanelClick();
  rt().RunFrames(1, 0.125f);
  EXPECT_EQ(Shown(*popup).size(), 1u) << "the wait in progress runs to its end";
  // 0.75 s in all: without the touch the OK button would wait for 0.9 s.
  rt().RunFrames(4, 0.125f);
  EXPECT_EQ(Shown(*popup).size(), 3u);
  EXPECT_TRUE(OkClickable(*popup));
  EXPECT_TRUE(PetRewardUIControl::IsShow());

  // The callback runs while the popup still stands.
  bool stoodAtCallback = false;
  // Takes the place of the callback passed to Show. OnClose hides the popup only after the
  // callback, so IsShow must still be true inside it.
  popup->CloseCallback = [&] {
    closed = true;
    stoodAtCallback = PetRewardUIControl::IsShow();
  };
  popup->OnClose();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(stoodAtCallback);
  Frames(1);
  EXPECT_FALSE(PetRewardUIControl::IsShow());
}

TEST_F(PetRewardPopup, NoItemsOrNoTemplateCallBackAtOnce) {
  int calls = 0;
  // An empty list returns before anything is loaded, so the count is right without running a
  // frame, and the pet id plays no part.
  PetRewardUIControl::ShowPanel("Done", {}, "12", [&] { ++calls; }, true);
  EXPECT_EQ(calls, 1);
  Frames(2);
  EXPECT_FALSE(PetRewardUIControl::IsShow());

  // Without its template the caller is not left waiting for a close.
  std::filesystem::remove(root_ / "content" / "UI" / "Pet" / "PetRewardUIControl.prefab");
  PetRewardUIControl::ShowPanel("Done", {Item("ore")}, "", [&] { ++calls; }, false);
  EXPECT_TRUE(Until([&] { return calls == 2; }, 5));
  EXPECT_FALSE(PetRewardUIControl::IsShow());
}

TEST_F(PetRewardPopup, AnEmptyMessageHidesItsFrame) {
  engine::Time::SetTimeScale(0);
  PetRewardUIControl* popup = Show({Item("ore")}, {}, false, "");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->InfoOjbect->activeSelf());
  // Calls Show directly on the standing popup, which reuses it and brings the message frame back.
  popup->Show("Hi", {Item("ore")}, "", {}, false);
  EXPECT_TRUE(popup->InfoOjbect->activeSelf());
  EXPECT_EQ(popup->Info->text, "Hi");
}

}  // namespace
