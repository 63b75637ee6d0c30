/*
 * Drives the rune cell, the rune set entry and the rune popup through their public calls and
 * checks what they show. The cell and the entry are built by hand from bare game objects, so their
 * child fields must be wired before data is set, while the popup is opened through its static
 * calls and then looked up on the top canvas. Table rows and owned items go in first, since the
 * widgets take names, pictures and counts from them. Pictures and the popup arrive in later
 * frames, so those checks run frames first.
 */
#include "items/model/RuneBasicStaticData.h"
#include "items/model/RuneSetStaticData.h"
#include "items/screens/runes/RuneItem.h"
#include "items/screens/runes/RunePopupInfoUI.h"
#include "items/screens/runes/RuneSetItem.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using item_testing::Fill;

// Rune items on parts 1 and 3 of sets A and B, with their head pictures on
// disk except for the part-3 rune's.
class RuneWidgetsTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    Fill<ItemStaticData>("ID,TYPE,ICON,EQUIP_PART,Color\nra,10,Icon/Item/RA,1,2\nrb,10,Icon/Item/RB,3,4\n");
    // An item reaches its head picture through its RuneID: "ra" carries RA, whose Icon gives
    // Icon/Item/Runes/Head_A. RB names a picture that is never created here, which makes it the
    // missing case.
    Fill<RuneBasicStaticData>("ID,SetID,Icon\nRA,A,Runes/Head_A\nRB,B,Runes/Head_Missing\n");
    Picture("Icon/Item/RA");
    Picture("Icon/Item/Runes/Head_A");
  }
  template <class Widget>
  static Widget* NewWidget(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<Widget>();
  }
  static engine::GameObject* Child(engine::Component* widget, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(widget->transform(), false);
    return go;
  }
  // Registers an owned rune and returns a copy, taken after the edits so both agree; the two still
  // share one RuneData. Any id but "ra" becomes an RB rune. An empty hero leaves the rune in the
  // bag.
  static ItemData Rune(const std::string& uid, const std::string& id, int level, const std::string& hero = "") {
    ItemData& item = Own(uid, id);
    item.RuneData = std::make_shared<RuneData>();
    item.RuneData->RuneID = id == "ra" ? "RA" : "RB";
    item.RuneData->Level = level;
    item.EquipRoleID = hero;
    return item;
  }
  RuneItem* NewCell() {
    auto* cell = NewWidget<RuneItem>("Cell");
    cell->Icon = Child(cell, "Icon")->AddComponent<engine::Image>();
    cell->Head = Child(cell, "Head")->AddComponent<engine::Image>();
    cell->Level = Child(cell, "Level")->AddComponent<engine::Text>();
    cell->Select = Child(cell, "Select");
    return cell;
  }
};

TEST_F(RuneWidgetsTest, ACellShowsItsRuneAndHeadPictureAndEmptiesOnlyForAPart) {
  RuneItem* cell = NewCell();
  const ItemData rune = Rune("u1", "ra", 7);
  cell->SetData(&rune);
  EXPECT_EQ(cell->PartID, "1");
  EXPECT_EQ(cell->Level->text, "+7");
  EXPECT_TRUE(Shown(cell->Icon));
  // The head picture loads over later frames, so the sprite is compared only once the head is
  // visible.
  ASSERT_TRUE(Until([&] { return Shown(cell->Head); }));
  EXPECT_EQ(cell->Head->sprite, Sprite("Icon/Item/Runes/Head_A"));

  cell->SetEmpty("7");
  EXPECT_EQ(cell->PartID, "1") << "not a part: unchanged";
  ASSERT_TRUE(cell->RuneItemData);
  EXPECT_TRUE(Shown(cell->Icon));
  cell->SetEmpty("3");
  EXPECT_EQ(cell->PartID, "3");
  EXPECT_FALSE(cell->RuneItemData);
  EXPECT_FALSE(Shown(cell->Icon) || Shown(cell->Head) || Shown(cell->Level));

  // Refilling moves the cell from part 3 back to part 1, and the null that follows clears the
  // pictures but keeps the part, so the click below reports "1".
  cell->SetData(&rune);
  cell->SetData(nullptr);
  EXPECT_FALSE(Shown(cell->Icon) || Shown(cell->Head) || Shown(cell->Level));

  std::vector<std::string> clicked;
  cell->onClick = [&](RuneItem* c) { clicked.push_back(c->PartID); };
  cell->OnClickShow();
  EXPECT_EQ(clicked, (std::vector<std::string>{"1"}));
  cell->SetSelect(true);
  EXPECT_TRUE(Shown(cell->Select));
  cell->SetSelect(false);
  EXPECT_FALSE(Shown(cell->Select));
}

// The cell moved on before the picture arrived: it must not show the head
// of a rune it no longer holds.
TEST_F(RuneWidgetsTest, ALateHeadPictureIsDroppedAndAMissingOneLeavesTheHeadHidden) {
  RuneItem* cell = NewCell();
  const ItemData a = Rune("u1", "ra", 1);
  const ItemData b = Rune("u2", "rb", 2);
  cell->SetData(&a);
  // No frame runs between the two calls, so the head picture asked for by the first is still
  // pending when the cell is emptied.
  cell->SetEmpty("2");
  Frames(20);
  EXPECT_FALSE(Shown(cell->Head));
  EXPECT_EQ(cell->Head->sprite, nullptr);

  cell->SetData(&a);
  cell->SetData(&b);
  // Nothing signals that a picture was dropped, so a fixed run of frames gives a late one time to
  // turn up. Since rb has no head picture, a visible head here could only be ra's.
  Frames(20);
  EXPECT_FALSE(Shown(cell->Head)) << "rb's head picture is missing";
  EXPECT_TRUE(Shown(cell->Icon));
  EXPECT_EQ(cell->Level->text, "+2");
}

TEST_F(RuneWidgetsTest, ASetEntryCountsOnlyBagRunesAndKeepsItselfForAnUnknownSet) {
  Texts({{"SET_A", "Fury"}, {"UI_Rune_Set2", "2: {0}"}, {"UI_Rune_Set4", "4: {0}"}, {"A2", "+5%"}, {"A4", "+9%"}});
  Fill<RuneSetStaticData>("SetID,Info,SetInfo_2,SetInfo_4,Icon\nA,SET_A,A2,A4,Runes/Set_A\nB,SET_B,,,Runes/Set_B\n");
  // Set A gets five runes, two in the bag and three on heroes 7 and 8, so its count is 5 - 3 = 2.
  // Set B has one, worn, so its count is 0.
  Rune("b1", "ra", 1);
  Rune("b2", "ra", 1);
  Rune("w1", "ra", 1, "7");
  Rune("w2", "ra", 1, "7");
  Rune("w3", "ra", 1, "8");
  Rune("wb", "rb", 1, "8");
  auto* entry = NewWidget<RuneSetItem>("Entry");
  entry->Icon = Child(entry, "Icon")->AddComponent<engine::Image>();
  entry->Name = Child(entry, "Name")->AddComponent<engine::Text>();
  entry->SetInfo = Child(entry, "SetInfo")->AddComponent<engine::Text>();
  entry->CountObject = Child(entry, "CountObject");
  // The number hangs under CountObject, so hiding that object hides the number with it.
  entry->Count = Child(entry->CountObject->transform(), "Count")->AddComponent<engine::Text>();

  entry->SetData("A");
  EXPECT_EQ(entry->Name->text, "Fury");
  EXPECT_EQ(entry->SetInfo->text, "2: +5%\n4: +9%");
  EXPECT_EQ(entry->Count->text, "2") << "the three worn runes are not counted";
  EXPECT_TRUE(Shown(entry->CountObject));

  entry->SetData("B");
  EXPECT_EQ(entry->Count->text, "0");
  EXPECT_FALSE(Shown(entry->CountObject)) << "every rune of the set is worn";

  // Z has no row in the set table, so the entry stays on B and the click reports B. Of the two
  // toggles just the switch to on reports, hence a single entry.
  entry->SetData("Z");
  EXPECT_EQ(entry->SetID, "B");
  std::vector<std::string> clicked;
  entry->onClick = [&](const std::string& id) { clicked.push_back(id); };
  entry->OnToggle(false);
  entry->OnToggle(true);
  EXPECT_EQ(clicked, (std::vector<std::string>{"B"}));
}

TEST_F(RuneWidgetsTest, ThePopupShowsEachItemOnTheOneIconItMade) {
  Texts({{"NAME_A", "Ember"}, {"INFO_A", "Burns"}, {"NAME_B", "Frost"}});
  Fill<ItemStaticData>("ID,TYPE,NAME,Info\na,10,NAME_A,INFO_A\nb,10,NAME_B,\n");
  EXPECT_FALSE(RunePopupInfoUI::IsShow());
  RunePopupInfoUI::ShowPanel(Own("u1", "a"));
  ASSERT_TRUE(Until([] { return RunePopupInfoUI::IsShow(); }));
  // The wait above must have succeeded, as at(0) throws on an empty list.
  RunePopupInfoUI* popup =
      CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<RunePopupInfoUI>(false).at(0);
  EXPECT_EQ(popup->ItemName->text, "Ember");
  EXPECT_EQ(popup->Info->text, "Burns");
  ASSERT_TRUE(popup->ItemIcon);
  ItemIconControl* icon = popup->ItemIcon.get();
  EXPECT_FALSE(Shown(icon->Remind) || Shown(icon->Remind_Card));

  RunePopupInfoUI::ShowPanel(Own("u2", "b"));
  // The popup is already open, so IsShow would be true at once; the new name is what tells that
  // the second item is in.
  ASSERT_TRUE(Until([&] { return popup->ItemName->text == "Frost"; }));
  EXPECT_EQ(popup->ItemIcon.get(), icon);
  EXPECT_EQ(popup->ItemAnchor->GetComponentsInChildren<ItemIconControl>(true).size(), 1u);
  EXPECT_EQ(icon->ItemData()->UID(), "u2");
  RunePopupInfoUI::HidePanel();
  ASSERT_TRUE(Until([] { return !RunePopupInfoUI::IsShow(); }));
}

}  // namespace
