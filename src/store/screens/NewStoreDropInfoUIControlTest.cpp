/*
 * Checks the drop-rate row on a copy taken from the DropListPanel layout. Row makes the copy and
 * Icons reads back the item ids on show. The same row is filled twice, so the second fill also
 * meets cells left by the first.
 */
#include "store/screens/NewStoreDropInfoUIControl.h"

#include "foundation/resources/FileSystem.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "store/testing/StoreFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// A row of the shipped drop-rate window, copied as the window's list copies
// it.
class DropInfoRowTest : public store_testing::StoreTest {
 protected:
  NewStoreDropInfoUIControl* Row() {
    engine::GameObject* window = nullptr;
    FileSystem::Instance().LoadGameObjectAsync("UI/Store/New/DropListPanel",
                                               [&](engine::GameObject* inTemplate) { window = inTemplate; });
    // The layout can arrive some frames later, and the callback writes to a local, so the wait has
    // to end before the function does.
    EXPECT_TRUE(rt().RunUntil([&] { return window != nullptr; }, 30, lobby_testing::kFrame));
    if (!window) return nullptr;
    auto* row = window->GetComponentInChildren<NewStoreDropInfoUIControl>(true);
    if (!row) return nullptr;
    engine::GameObject* copy = FileSystem::InstantiateObject(row->gameObject());
    copy->transform()->SetParent(mainCanvas->transform(), false);
    // A copy of an inactive row would stay hidden, and Icons counts only active objects.
    copy->SetActive(true);
    return copy->GetComponent<NewStoreDropInfoUIControl>();
  }
  static std::vector<std::string> Icons(const NewStoreDropInfoUIControl* inRow) {
    std::vector<std::string> ids;
    // Passing false skips inactive cells, so hidden leftovers do not count.
    for (const ItemIconControl* icon : inRow->gameObject()->GetComponentsInChildren<ItemIconControl>(false))
      ids.push_back(icon->ItemData() ? icon->ItemData()->StaticID() : "-");
    return ids;
  }
};

TEST_F(DropInfoRowTest, TheGridShowsAnIconPerItemTheSwitchesAllowAndRefillsFromTheStart) {
  ASSERT_TRUE(ItemStaticData::InitStaticData(
      "ID,TYPE,NAME,VersionControl\n1,0,Coins,\nore,16,Ore,\ngem,16,Gem,\nlocked,16,Locked,5\n", true));
  Switches({});
  NewStoreDropInfoUIControl* row = Row();
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->LoopScrollRect.get(), nullptr);
  // The copy must refer to its own grid; otherwise filling it would change the source row.
  EXPECT_EQ(row->LoopScrollRect->transform()->parent(), row->transform()) << "the copy's own grid";

  NewStoreDropInfo group;
  group.Rate = 2.5f;
  group.ItemList = {ItemStaticData::GetStaticData("ore"), ItemStaticData::GetStaticData("locked"),
                    ItemStaticData::GetStaticData("gem")};
  row->SetNewStoreDropInfo(group);
  EXPECT_THAT(Icons(row), ElementsAre("ore", "gem")) << "switch 5 is off";

  // One item after two: the second cell has to disappear, not keep its old icon.
  group.ItemList = {ItemStaticData::GetStaticData("gem")};
  row->SetNewStoreDropInfo(group);
  EXPECT_THAT(Icons(row), ElementsAre("gem")) << "a shorter group hides the cells left over";
}

}  // namespace
