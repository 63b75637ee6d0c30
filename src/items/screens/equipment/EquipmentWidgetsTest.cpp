/*
 * Tests two equipment widgets, an entry that shows an equipment set and a slot that shows whether
 * a hero's exclusive gear is owned and worn. The widgets are put together in code: a test creates
 * the object, hangs child objects under it and assigns them to the widget's fields before calling
 * SetData. It then reads the result from those children. Icons arrive some frames after SetData,
 * so a test waits for the sprite before comparing it.
 */
#include "items/screens/equipment/EquipSetItem.h"
#include "items/screens/equipment/ExclusiveItem.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;

class EquipmentWidgetsTest : public item_testing::ItemScreensTest {
 protected:
  template <class Widget>
  static Widget* NewWidget(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<Widget>();
  }
  // Returns the object rather than a component, so a caller can add a Text or Image to it or use
  // it as a plain on/off marker.
  static engine::GameObject* Child(engine::Component* widget, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(widget->transform(), false);
    return go;
  }
};

TEST_F(EquipmentWidgetsTest, ASetEntryShowsItsTextsAndIconAndReportsItsSet) {
  Texts({{"SET_A", "Ranger"}, {"SET_A_DESC", "Light gear"}});
  Picture("Icon/Item/Set_A");
  // The row names just "Set_A" while the picture lies under Icon/Item, so the widget has to supply
  // the folder. Item rows, further down, hold the whole path.
  Fill<EquipsetStaticData>("SetID,SetName,description,Icon\nA,SET_A,SET_A_DESC,Set_A\n");
  auto* entry = NewWidget<EquipSetItem>("Entry");
  entry->SetName = Child(entry, "SetName")->AddComponent<engine::Text>();
  entry->Info = Child(entry, "Info")->AddComponent<engine::Text>();
  entry->Icon = Child(entry, "Icon")->AddComponent<engine::Image>();
  std::vector<std::string> clicked;
  entry->onClick = [&](const EquipsetStaticData& set) { clicked.push_back(set.SetID); };

  entry->OnClick();
  EXPECT_TRUE(clicked.empty()) << "no set shown yet";
  entry->SetData(nullptr);
  EXPECT_EQ(entry->Data(), nullptr);

  entry->SetData(EquipsetStaticData::GetStaticData("A"));
  EXPECT_EQ(entry->SetName->text, "Ranger");
  EXPECT_EQ(entry->Info->text, "Light gear");
  ASSERT_TRUE(Until([&] { return entry->Icon->sprite != nullptr; }));
  EXPECT_EQ(entry->Icon->sprite, Sprite("Icon/Item/Set_A"));
  // The new table has no row A, so the click can report A only if the entry kept the set itself.
  Fill<EquipsetStaticData>("SetID\nB\n");
  entry->OnClick();
  EXPECT_EQ(clicked, (std::vector<std::string>{"A"})) << "the shown set, kept through a table reload";
}

// A set's icon comes from table text: the loader takes it only inside the
// resource roots.
TEST_F(EquipmentWidgetsTest, ASetIconNamedOutsideTheResourceRootsIsNotLoaded) {
  // Three steps up from content/Icon/Item lead to the root, where this copy lies. It is a real
  // picture, so an empty sprite means the path was refused, not that the file was absent or
  // unreadable.
  std::filesystem::copy_file(root_ / "content" / "Icon/Item/UI00_IconBox_01BG_01.png", root_ / "secret.png");
  Fill<EquipsetStaticData>("SetID,Icon\nA,../../../secret\n");
  auto* entry = NewWidget<EquipSetItem>("Entry");
  entry->Icon = Child(entry, "Icon")->AddComponent<engine::Image>();
  entry->SetData(EquipsetStaticData::GetStaticData("A"));
  // No sprite is expected, so there is nothing to wait for; the frames give a wrong load time to
  // finish.
  Frames(10);
  EXPECT_EQ(entry->Icon->sprite, nullptr);
}

// Hero 7 has one chain of exclusive bows (bow1 -> bow2) and an exclusive
// ring of its own chain.
class ExclusiveSlotTest : public EquipmentWidgetsTest {
 protected:
  void SetUp() override {
    EquipmentWidgetsTest::SetUp();
    Fill<ItemStaticData>(
        "ID,TYPE,ICON,EQUIP_PART,Color\n"
        "bow1,2,Icon/Item/Bow1,6,2\n"
        "bow2,2,Icon/Item/Bow2,6,3\n"
        "ring,2,Icon/Item/Ring,8,2\n");
    // Both bows share the class group BOW, while the ring has its own, although all three are
    // exclusive to hero 7.
    Fill<EquipClassStaticData>("ID,NextItemID,ClassGroup,ExclusiveRole\nbow1,bow2,BOW,7\nbow2,,BOW,7\nring,,RING,7\n");
    Picture("Icon/Item/Bow1");
    // Hero 7 is the only one added to the account; the tests use 8 and 9 as heroes it lacks.
    Account().RoleMap.Set("7", RoleData());
    slot = NewWidget<ExclusiveItem>("Slot");
    slot->Icon = Child(slot, "Icon")->AddComponent<engine::Image>();
    slot->Disable = Child(slot, "Disable");
    slot->Select = Child(slot, "Select");
  }

  // What the slot shows: "disabled" or "owned", and "worn".
  std::string Shows() const {
    // The two markers are read independently, so a wrong pair such as "disabled, worn" would show
    // up in the text.
    std::string shown = slot->Disable->activeSelf() ? "disabled" : "owned";
    return slot->Select->activeSelf() ? shown + ", worn" : shown;
  }

  ExclusiveItem* slot = nullptr;
};

TEST_F(ExclusiveSlotTest, AHeroTheAccountDoesNotOwnLeavesTheSlotAsItWas) {
  // The account has no bow, so drawing the slot would turn this state into "disabled". Starting
  // from the opposite makes any write by SetData visible.
  slot->Disable->SetActive(false);
  slot->Select->SetActive(true);
  slot->SetData("8", "bow1");
  Frames(5);
  EXPECT_EQ(Shows(), "owned, worn");
  EXPECT_EQ(slot->Icon->sprite, nullptr);
}

TEST_F(ExclusiveSlotTest, TheSlotShowsWhetherAnyGearOfItsChainIsOwnedAndWornByTheHero) {
  slot->SetData("7", "bow1");
  EXPECT_EQ(Shows(), "disabled");
  ASSERT_TRUE(Until([&] { return slot->Icon->sprite != nullptr; }));
  EXPECT_EQ(slot->Icon->sprite, Sprite("Icon/Item/Bow1"));

  Own("r", "ring").EquipRoleID = "7";
  slot->SetData("7", "bow1");
  EXPECT_EQ(Shows(), "disabled") << "worn gear of another chain";

  // Nobody wears this bow, and the slot is asked for bow1: owning any step of the chain lifts the
  // disabled mark, but not more.
  Own("b2", "bow2");
  slot->SetData("7", "bow1");
  EXPECT_EQ(Shows(), "owned") << "a higher step of the chain, in the bag";

  // bow2 is still unworn, so the worn mark must hold if any piece qualifies; a check where a later
  // piece overwrote an earlier one would give just "owned".
  Own("b1", "bow1").EquipRoleID = "7";
  slot->SetData("7", "bow1");
  EXPECT_EQ(Shows(), "owned, worn") << "one worn piece is enough, whatever the later steps";
  // Asked from the other end of the chain: the worn bow1 counts for bow2 as well, so earlier steps
  // are searched too.
  slot->SetData("7", "bow2");
  EXPECT_EQ(Shows(), "owned, worn");

  Own("b3", "bow2").EquipRoleID = "9";
  slot->SetData("9", "bow2");
  EXPECT_EQ(Shows(), "owned, worn") << "nothing is drawn for hero 9, which the account lacks";
}

}  // namespace
