/*
 * Drives the free-choice card window against a small item table, held cards and canned server
 * replies. Each test puts cards in the inventory with Hold, opens the window through Open, then
 * compares the grid cells, the candidate list or the inventory with what is expected. The cases
 * cover the opening state, colour changes, sorting, and an exchange that succeeds or fails. The
 * lobby control made in SetUp is shared state that the window updates when it is hidden.
 */
#include "store/screens/FreeChooseCardUIControl.h"

#include "engine/ui/Selectable.h"
#include "foundation/core/EngineHelper.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "store/testing/StoreFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The purple card "120" and the gold card "125", a swordsman-only purple
// card "121", and candidates: purple "901" (equipment), "1001" (pet), "77"
// (skill item, switch 5), "950" (a swordsman's sword); gold "1002" (pet) and
// "3" (equipment); "ore" is no candidate. On the game's template.
class FreeChooseCardTest : public store_testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_TRUE(ItemStaticData::InitStaticData(
        "ID,TYPE,NAME,Color,EQUIP_ROLE,VersionControl\n"
        "1,0,Coins,,,\n50,0,Diamonds,,,\nore,16,Ore,3,,\n"
        "120,12,Purple card,3,,\n125,12,Gold card,4,,\n121,12,Sword card,3,3,\n"
        "901,2,Helm,3,,\n1001,4,Cat,3,,\n77,8,Spark,3,,5\n950,2,Sword,3,3,\n1002,4,Lion,4,,\n3,2,Crown,4,,\n",
        true));
    // Leaves switch 5 off, so "77" is missing until a test turns it on.
    Switches({1});
    // The window's OnDisable reaches the lobby through Instance(), so one has to exist for the
    // reminder checks.
    home = Child(mainCanvas->gameObject(), "LobbyMainUIControl")->AddComponent<LobbyMainUIControl>();
  }

  static bool Shown(const engine::GameObject* inObject) { return inObject && inObject->activeSelf(); }
  static bool Shown(const engine::Component* inComponent) { return inComponent && inComponent->gameObject()->activeSelf(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& inRef) {
    return Shown(inRef.get());
  }
  bool Until(const std::function<bool()>& inDone) { return rt().RunUntil(inDone, 120, lobby_testing::kFrame); }

  // Opens the window and fills it, as SetData is the caller's job. The panel can arrive some
  // frames later, and the callback writes to a local, so the wait comes before the return. On a
  // timeout the result is null, which is why each test asserts it.
  FreeChooseCardUIControl* Open() {
    FreeChooseCardUIControl* window = nullptr;
    FreeChooseCardUIControl::ShowPanel([&](FreeChooseCardUIControl* inPanel) {
      window = inPanel;
      if (inPanel) inPanel->SetData();
    });
    EXPECT_TRUE(Until([&] { return window != nullptr; }));
    Frames(2);
    return window;
  }
  // Reads the ids from the cell names, which Show sets, so it covers the cells and their order as
  // well as the data.
  static std::vector<std::string> Candidates(const FreeChooseCardUIControl& inWindow) {
    std::vector<std::string> out;
    for (const auto& cell : inWindow.ItemList)
      if (cell && cell->activeSelf()) out.push_back(cell->name());
    return out;
  }
  // Reads the data behind the grid and does not depend on cells being made.
  static std::vector<std::string> Listed(const FreeChooseCardUIControl& inWindow) {
    std::vector<std::string> out;
    for (const ItemData& item : inWindow.ShowItemList) out.push_back(item.StaticID());
    return out;
  }
  static std::vector<FreeChooseCardButton*> TypeButtons(const FreeChooseCardUIControl& inWindow) {
    std::vector<FreeChooseCardButton*> out;
    for (engine::Transform* cell : inWindow.ButtonsLoopScrollRect->ShownCells())
      out.push_back(cell->gameObject()->GetComponent<FreeChooseCardButton>());
    return out;
  }

  LobbyMainUIControl* home = nullptr;
};

TEST_F(FreeChooseCardTest, OnePurpleCardGivesOneTypeButtonNoColourSwitchAndThePurpleCandidatesInOrder) {
  Hold("c1", "120", 2);
  FreeChooseCardUIControl* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(FreeChooseCardUIControl::IsShow());
  EXPECT_EQ(window->NowColor, FreeChooseCardColor::Purple);
  EXPECT_FALSE(Shown(window->ColorSelectObject));
  const auto buttons = TypeButtons(*window);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]->Name->text, "UI_FreeChooseCard_CharacterALL");
  // One stack of two cards: the count shows the cards, while the colour switch stays hidden
  // because there is only one stack.
  EXPECT_EQ(buttons[0]->Count->text, "2");
  EXPECT_TRUE(Shown(buttons[0]->SelectObject));
  // "77" is switched off; text order puts "1001" before "901".
  EXPECT_EQ(Candidates(*window), (std::vector<std::string>{"1001", "901", "950"}));
  EXPECT_EQ(window->DKPItemNameText->text, "Purple cardx2");

  // Switches are read at each Show, so "77" joins the purple list at the next purple click without
  // reopening the window.
  Switches({1, 5});
  // No gold card is held; its candidates are listed all the same.
  window->OnClickGold();
  EXPECT_EQ(Candidates(*window), (std::vector<std::string>{"1002", "3"}));
  EXPECT_TRUE(Shown(window->ColorSelect_Gold));
  EXPECT_FALSE(Shown(window->ColorSelect_Purple));
  window->OnClickPurple();
  EXPECT_EQ(Candidates(*window), (std::vector<std::string>{"1001", "77", "901", "950"}));
  // The lists had 3, 2 and then 4 entries, so one cell was added to the first three.
  EXPECT_EQ(window->ItemParent->childCount(), 4) << "cells are reused, not made anew";
}

TEST_F(FreeChooseCardTest, BothCardsShowTheColourSwitchAndTheFirstHeldCardSetsTheColour) {
  // Runs both orders of holding, so the colour is shown to come from the first card and not from a
  // fixed preference.
  for (const char* first : {"125", "120"}) {
    account().Items.clear();
    // Rebuilds the lookup by id after the list is cleared, so the first round's cards are not
    // found in the second.
    items().InitItemsMap();
    Hold("a", first, 1);
    Hold("b", std::string(first) == "125" ? "120" : "125", 1);
    // Three cards of a hero type, which must not count: the button shows 1 + 1 = 2, not 5.
    Hold("s", "121", 3);
    FreeChooseCardUIControl* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Shown(window->ColorSelectObject)) << first;
    EXPECT_EQ(window->NowColor, std::string(first) == "125" ? FreeChooseCardColor::Gold : FreeChooseCardColor::Purple)
        << first;
    const auto buttons = TypeButtons(*window);
    ASSERT_EQ(buttons.size(), 1u) << "a hero-type card offers no button of its own";
    EXPECT_EQ(buttons[0]->Count->text, "2");
    // Closes the window so that the next round opens it with the other order.
    FreeChooseCardUIControl::HidePanel();
    Frames(1);
  }
}

TEST_F(FreeChooseCardTest, SortingPutsHigherColoursFirstThenIdsAsText) {
  Hold("c1", "120", 1);
  FreeChooseCardUIControl* window = Open();
  ASSERT_NE(window, nullptr);
  // Swaps the item table under the open window and calls Show directly to list from the new rows.
  // Both candidates have colour 3, so the ids decide: "1001" comes before "901" as text, though
  // 901 is the smaller number.
  ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,Color\n120,12,3\n901,2,3\n1001,4,3\n", true));
  window->Show(FreeChooseCardType::Character_ALL, FreeChooseCardColor::Purple);
  EXPECT_EQ(Listed(*window), (std::vector<std::string>{"1001", "901"}));
}

TEST_F(FreeChooseCardTest, ExchangingTheLastCardShowsTheRewardThenTheWindowHidesAndTheLobbyDotGoes) {
  Hold("c1", "120", 1);
  // Establishes that the button is on while a card is held, so the false at the end shows a
  // change.
  home->RefreshRemind_ExchangeCard();
  EXPECT_TRUE(home->IsShowExchangeCard_Button);
  FreeChooseCardUIControl* window = Open();
  ASSERT_NE(window, nullptr);
  Answer("ItemHandler.ExchangeCardUse", R"({"Items":[{"_id":"n1","_StaticID":"901","Count":1}]})");
  // Show names each cell after its item id, which lets the cell be found by "901".
  engine::GameObject* cell = EngineHelper::GetChildByName<engine::Transform>(window->ItemParent->gameObject(), "901")
                                 ->gameObject();
  // Clicks the cell's own button, so the listener added in Show is covered too.
  EngineHelper::GetChildByName<engine::Button>(cell, FreeChooseCardUIControl::ExchangeButtonName)->onClick.Invoke(cell);
  Frames(2);
  // The request names the held stack by its own id "c1", not by the item id "120".
  EXPECT_EQ(LastBody("ItemHandler.ExchangeCardUse"), (boost::json::object{{"CardUID", "c1"}, {"ItemID", "901"}}));
  EXPECT_TRUE(ExtraRewardUIControl::IsShow());
  // The reply lists only the new item, yet the spent card has to be gone as well.
  EXPECT_EQ(Held("120"), 0);
  EXPECT_EQ(Held("901"), 1);
  // With no card left SetData hides the window, and its OnDisable refreshes the lobby flags
  // checked next.
  EXPECT_FALSE(FreeChooseCardUIControl::IsShow());
  EXPECT_FALSE(home->IsShowExchangeCard_Button);
  EXPECT_FALSE(home->IsShowExchangeCard_Remind);
}

TEST_F(FreeChooseCardTest, AFailedExchangeLeavesTheWindowAndTheInventory) {
  Hold("c1", "125", 2);
  FreeChooseCardUIControl* window = Open();
  ASSERT_NE(window, nullptr);
  // The server answers with an error, so no reward may open and the two gold cards must stay.
  http->errors["ItemHandler.ExchangeCardUse"] = "Error NoItem";
  window->OnExchangeCardUse("1002");
  Frames(2);
  EXPECT_EQ(Sent("ItemHandler.ExchangeCardUse"), 1u);
  EXPECT_FALSE(ExtraRewardUIControl::IsShow());
  EXPECT_EQ(Held("125"), 2);
  EXPECT_EQ(Held("1002"), 0);
  EXPECT_TRUE(FreeChooseCardUIControl::IsShow());
  // The gold candidates are still on show, ready for another try.
  EXPECT_EQ(Candidates(*window), (std::vector<std::string>{"1002", "3"}));
}

}  // namespace
