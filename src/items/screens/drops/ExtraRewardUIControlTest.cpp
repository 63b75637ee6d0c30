/*
 * Tests the reward popup from ShowPanel to its closing, and the reward preview of RewardUIItem.
 * The tests drive frames by hand and read the popups straight from the top canvas. A time scale of
 * 0 counts as a paused game, in which the reveal has no waits, so the tests about layout, order
 * and merging use it to get the whole list at once. The test of the reveal itself runs at normal
 * speed and steps the time.
 */
#include "items/screens/drops/ExtraRewardUIControl.h"

#include "app/AppServices.h"
#include "app/GameServices.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/effects/EffectControl.h"
#include "items/screens/drops/RewardUIItem.h"
#include "items/testing/ItemUIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using ::testing::ElementsAre;

// Money and gold, items of several colours, stacking and not, and twenty
// plain items for the big layouts; the game's popup template on the top
// canvas, with the reward hooks the game installs.
class ExtraRewardUIControlTest : public item_testing::ItemUITest {
 protected:
  void SetUp() override {
    ItemUITest::SetUp();
    // The Color column is the quality the sorting uses. Among the named items only sword has a
    // stack limit of 1; the rest have 0 and merge.
    std::string rows =
        "ID,TYPE,NAME,Color,STACK_LIMIT\n"
        "1,0,Money,4,0\n"
        "50,0,Gold,1,0\n"
        "2001,16,Dust,1,0\n"
        "blue,16,Blue,2,0\n"
        "white,16,White,0,0\n"
        "ore,16,Ore,0,0\n"
        "sword,2,Sword,3,1\n"
        "zero,16,Zero,0,0\n";
    // The ids i10 to i29 all have two digits, so their order as text is also their order as
    // numbers.
    for (int i = 10; i < 30; ++i) rows += "i" + std::to_string(i) + ",16,,0,0\n";
    Fill<ItemStaticData>(rows);
    GameServices::InstallScreens();
  }
  void TearDown() override {
    // The time scale is global, and a 0 left behind by one test would pause the next.
    engine::Time::SetTimeScale(1);
    ItemUITest::TearDown();
  }

  // Gives i10, i11 and so on. At most 20 are possible, since the table ends at i29 and ShowPanel
  // leaves out ids it does not know.
  static std::vector<ItemData> Plain(int count) {
    std::vector<ItemData> items;
    for (int i = 0; i < count; ++i) items.push_back(Item("i" + std::to_string(10 + i)));
    return items;
  }

  // The popups on the top canvas that are up, oldest first.
  static std::vector<ExtraRewardUIControl*> Popups() {
    std::vector<ExtraRewardUIControl*> shown;
    engine::Transform* top = CanvasControl::TopCanva()->transform();
    for (int i = 0; i < top->childCount(); ++i) {
      engine::GameObject* go = top->GetChild(i)->gameObject();
      if (go->activeSelf() && !go->IsDestroying())
        if (auto* popup = go->GetComponent<ExtraRewardUIControl>()) shown.push_back(popup);
    }
    return shown;
  }
  // Shows the items and waits for the popup.
  ExtraRewardUIControl* Show(const std::vector<ItemData>& items, std::function<void()> callback = {},
                             bool merge = false) {
    // Earlier popups may still be up, so the wait is for one more than before and not for any
    // popup at all. The new one is the last sibling and so the last in the list.
    const std::size_t before = Popups().size();
    ExtraRewardUIControl::ShowPanel("Rewards", items, std::move(callback), merge);
    EXPECT_TRUE(Until([&] { return Popups().size() > before; }, 1));
    return Popups().empty() ? nullptr : Popups().back();
  }
  // CoShow names each icon object after its item's id, so the names tell which items are shown and
  // in what order.
  static std::vector<std::string> Shown(const ExtraRewardUIControl& popup) {
    std::vector<std::string> names;
    for (const auto& icon : popup.ItemList) names.push_back(icon->gameObject()->name());
    return names;
  }
  using ItemUITest::Shown;
};

TEST_F(ExtraRewardUIControlTest, TheLayoutFollowsTheNumberOfItems) {
  engine::Time::SetTimeScale(0);
  struct Case {
    int count;
    const char* layout;
  };
  // The counts stand on both sides of each bound: 4 and 5 around NormalLimit, 18 and 19 around
  // BigLimit.
  for (const Case& c : {Case{4, "normal"}, Case{5, "big"}, Case{18, "big"}, Case{19, "scroll"}}) {
    ExtraRewardUIControl* popup = Show(Plain(c.count));
    ASSERT_NE(popup, nullptr) << c.count;
    const std::string layout = Shown(popup->NormalObject) ? "normal"
                               : Shown(popup->BigObject)  ? "big"
                               : Shown(popup->ScrollObject) ? "scroll"
                                                            : "none";
    EXPECT_EQ(layout, c.layout) << c.count;
    // The chain above stops at the first visible layout. The sum of the three flags is 1 only if
    // the other two are hidden.
    EXPECT_EQ(Shown(popup->NormalObject) + Shown(popup->BigObject) + Shown(popup->ScrollObject), 1) << c.count;
    engine::Transform* parent = c.count < 5 ? popup->ItemParent.get()
                                : c.count <= 18 ? popup->ItemParent_Big.get()
                                                : popup->ItemParent_Scroll.get();
    ASSERT_EQ(popup->ItemList.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(popup->ItemList.front()->transform()->parent(), parent) << c.count;
    EXPECT_EQ(popup->TitleText->text, "Rewards");
    EXPECT_EQ(popup->TitleBigText->text, "Rewards");
    EXPECT_EQ(popup->TitleScrollText->text, "Rewards");
    popup->OnClose();
  }
}

TEST_F(ExtraRewardUIControlTest, MoneyComesFirstBestFirstThenTheOthersFromTheLowestColour) {
  engine::Time::SetTimeScale(0);
  ExtraRewardUIControl* popup = Show({Item("blue"), Item("50"), Item("white"), Item("1"), Item("2001"), Item("ore")});
  ASSERT_NE(popup, nullptr);
  // Item 1 has quality 4 and 50 has 1, so money runs downwards. Of the others ore and white tie at
  // 0 and go by id, then come 2001 with 1 and blue with 2.
  EXPECT_THAT(Shown(*popup), ElementsAre("1", "50", "ore", "white", "2001", "blue"));
  for (const auto& icon : popup->ItemList) EXPECT_FALSE(icon->OnClick()) << "the icons take no taps";
}

TEST_F(ExtraRewardUIControlTest, MergingSumsStacksOnCopiesAndKeepsPiecesApart) {
  engine::Time::SetTimeScale(0);
  const std::vector<ItemData> granted = {Item("ore", 2), Item("sword"), Item("ore", 3), Item("sword")};
  ExtraRewardUIControl* popup = Show(granted, {}, true);
  ASSERT_NE(popup, nullptr);
  // The two ore entries become one of 2 + 3 = 5, while the swords, with a stack limit of 1, stay
  // two.
  EXPECT_THAT(Shown(*popup), ElementsAre("ore", "sword", "sword"));
  EXPECT_EQ(popup->ItemList.front()->ItemData()->Count, 5);
  EXPECT_EQ(granted[0].Count, 2) << "the caller's items keep their counts";
  EXPECT_EQ(granted[2].Count, 3);

  ExtraRewardUIControl* unmerged = Show(granted);
  ASSERT_NE(unmerged, nullptr);
  // Without merging both ore entries stay, next to each other because the ordering still applies.
  EXPECT_THAT(Shown(*unmerged), ElementsAre("ore", "ore", "sword", "sword"));
}

TEST_F(ExtraRewardUIControlTest, ItemsComeOneByOneAndAClickLetsTheRestFollowAtOnce) {
  // Two minimal templates with different names, so that the effect on each icon can be told by the
  // name of its prefab.
  WriteContent("Effect/Plain.prefab", R"({ "name": "Plain", "components": [{"type": "EffectControl"}]})");
  WriteContent("Effect/Gold.prefab", R"({ "name": "Gold", "components": [{"type": "EffectControl"}]})");
  EffectControl::RegisterComponents();
  MiscSetting::Instance().Fx_GetItem = "Effect/Plain";
  MiscSetting::Instance().Fx_GetItem_Gold = "Effect/Gold";

  ExtraRewardUIControl* popup = Show({Item("white"), Item("blue"), Item("ore"), Item("i10")});
  ASSERT_NE(popup, nullptr);
  // The first item appears without a wait, and OK is locked from the start of the reveal.
  EXPECT_EQ(popup->ItemList.size(), 1u);
  EXPECT_FALSE(popup->OkButton->interactable);
  // ShowSpeed is 0.3: after 0.25 s the second item is not due yet. Another 0.1 s makes 0.35 s,
  // enough for the second but not for the third.
  StepFor(0.25f, 0.05f);
  EXPECT_EQ(popup->ItemList.size(), 1u);
  StepFor(0.1f, 0.05f);
  EXPECT_EQ(popup->ItemList.size(), 2u) << "after ShowSpeed";
  EXPECT_FALSE(popup->OkButton->interactable);

  popup->OnPanelClick();
  // The click only changes the speed; the coroutine notices it in this one step and shows the two
  // remaining items together.
  Step(0.05f);
  EXPECT_EQ(popup->ItemList.size(), 4u);
  EXPECT_TRUE(popup->OkButton->interactable) << "usable once all are shown";

  // White and green items get the plain effect, blue and better the gold one,
  // each once its template is there.
  Frames(2);
  std::vector<std::string> effects;
  for (const auto& icon : popup->ItemList) {
    EffectControl* effect = icon->gameObject()->GetComponentInChildren<EffectControl>(true);
    effects.push_back(effect && effect->m_Prefab ? effect->m_Prefab->gameObject()->name() : "none");
  }
  // The display order is i10, ore, white, blue, so the only item of quality 2 stands last and is
  // the only one with the gold effect.
  EXPECT_THAT(effects, ElementsAre("Plain", "Plain", "Plain", "Gold"));
}

TEST_F(ExtraRewardUIControlTest, WhilePausedEverythingShowsAtOnceAndOkStaysUsable) {
  engine::Time::SetTimeScale(0);
  ExtraRewardUIControl* popup = Show(Plain(6));
  ASSERT_NE(popup, nullptr);
  // No time has been stepped since the popup came up, so six icons mean that the reveal did not
  // wait once.
  EXPECT_EQ(popup->ItemList.size(), 6u);
  EXPECT_TRUE(popup->OkButton->interactable);
}

TEST_F(ExtraRewardUIControlTest, TheBackKeyClosesTheTopPopupFirstAndEachRunsItsCallbackOnce) {
  std::vector<std::string> closed;
  Show(Plain(2), [&] { closed.push_back("first"); });
  Show(Plain(3), [&] { closed.push_back("second"); });
  // The calls go through the hooks of AppServices and not the class itself, which also checks that
  // InstallScreens has connected them.
  AppServices& services = AppServices::Current();
  ASSERT_TRUE(services.ExtraRewardUIControl.IsShow);
  EXPECT_TRUE(services.ExtraRewardUIControl.IsShow());

  services.ExtraRewardUIControl.HidePanel();
  EXPECT_THAT(closed, ElementsAre("second"));
  EXPECT_TRUE(services.ExtraRewardUIControl.IsShow());
  services.ExtraRewardUIControl.HidePanel();
  EXPECT_THAT(closed, ElementsAre("second", "first"));
  EXPECT_FALSE(services.ExtraRewardUIControl.IsShow());
  // No popup is left for the third call. The extra frame gives a callback that ran twice the time
  // to show up in the list.
  services.ExtraRewardUIControl.HidePanel();
  Frames(1);
  EXPECT_THAT(closed, ElementsAre("second", "first"));
  EXPECT_TRUE(Popups().empty());
}

TEST_F(ExtraRewardUIControlTest, NothingToShowOrNoTemplateStillLetsTheCallerGoOn) {
  int calls = 0;
  ExtraRewardUIControl::ShowPanel("Rewards", {}, [&] { ++calls; });
  // Checked without stepping a frame: with no items left the callback runs inside ShowPanel
  // itself.
  EXPECT_EQ(calls, 1) << "an empty list answers at once";
  ExtraRewardUIControl::ShowPanel("Rewards", {Item("unknown")}, [&] { ++calls; });
  EXPECT_EQ(calls, 2) << "so does a list of items the table does not know";

  // Deleting the template makes the load fail while the item is a known one, so the call gets past
  // the check for an empty list.
  std::filesystem::remove(root_ / "content" / "UI/Stage/ExtraRewardUIControl_.prefab");
  engine::testing::LogCapture log;
  ExtraRewardUIControl::ShowPanel("Rewards", {Item("ore")}, [&] { ++calls; });
  // This answer comes from the load callback, so unlike the two above it has to be waited for.
  ASSERT_TRUE(Until([&] { return calls == 3; }, 1));
  EXPECT_TRUE(Popups().empty());
  EXPECT_TRUE(log.Contains("ExtraRewardUIControl_"));
}

TEST_F(ExtraRewardUIControlTest, ThePreviewPutsAmountsInItsSlotsByIdTextAndListsEverything) {
  engine::GameObject* root = engine::GameObject::Create("Preview");
  root->transform()->SetParent(CanvasControl::Instance()->transform(), false);
  RewardUIItem* preview = root->AddComponent<RewardUIItem>();
  // Makes a named object under a parent; the money line and the slots are built from such
  // children.
  auto child = [](engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  };
  engine::GameObject* money = child(root, "Money");
  preview->MoneyRoot = money;
  preview->MoneyIcon = child(money, "Icon")->AddComponent<engine::Image>();
  preview->MoneyCount = child(money, "Count")->AddComponent<engine::Text>();
  // Three slots for two amounts, so that one is left over and must be hidden.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* slot = child(root, "Slot" + std::to_string(i));
    child(slot, "Count")->AddComponent<engine::Text>();
    child(slot, "Icon")->AddComponent<engine::Image>();
    preview->SecondDKPRoots.emplace_back(slot);
  }
  ItemListUIControl* list = Make<ItemListUIControl>("UI/Item/ItemList");
  preview->RewardItemsControl = list;

  // Each entry covers a case: 1 goes to the money line, 50 and 2001 to slots, zero has an amount
  // of 0 and gets no slot, and ghost has no row in the item table.
  preview->SetData(InsertionOrderedMap<int32_t>{{"50", 7}, {"zero", 0}, {"2001", 3}, {"ghost", 4}, {"1", 100}});
  EXPECT_EQ(preview->MoneyCount->text, "100");
  // The true argument also finds texts in hidden objects.
  auto slotText = [&](int i) { return preview->SecondDKPRoots[i]->GetComponentInChildren<engine::Text>(true)->text; };
  EXPECT_EQ(slotText(0), "3") << "2001 before 50 as text";
  EXPECT_EQ(slotText(1), "7");
  EXPECT_TRUE(Shown(preview->SecondDKPRoots[0].get()));
  EXPECT_FALSE(Shown(preview->SecondDKPRoots[2].get()));
  std::vector<std::string> listed;
  for (const ItemData& item : list->Items()) listed.push_back(item.StaticID());
  // Item zero is listed although it has no slot, while ghost appears nowhere. The order in the
  // list is left open here.
  EXPECT_THAT(listed, ::testing::UnorderedElementsAre("1", "50", "2001", "zero"));
}

}  // namespace
