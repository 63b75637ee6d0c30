// The shipped quest table holds a daily gift for each level card, behind the
// card's own feature switch, paying shipped items.

#include "engine/testing/ShippedContent.h"
#include "events/screens/rewards/MonthCard_IAP_Panel.h"
#include "foundation/core/BaseBitData.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "quests/model/QuestStaticData.h"
#include "quests/model/QuestType.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using engine::testing::ShippedText;

// Loads the item, drop and quest tables from the shipped texts before each test and resets them
// afterwards, since they are static and would carry over into other tests. The account holds the
// feature switches under which a gift is asked for.
class MonthCardContent : public ::testing::Test {
 protected:
  // A failed load is fatal here: GoogleTest then skips the test body but still runs TearDown.
  void SetUp() override {
    item_testing::ResetItemTables();
    ASSERT_TRUE(ItemStaticData::InitStaticData(ShippedText("StaticData/ITEM.txt"), true));
    ASSERT_TRUE(DropMainStaticData::InitStaticData(ShippedText("StaticData/DropMain.txt"), true));
    ASSERT_TRUE(DropManagerStaticData::InitStaticData(ShippedText("StaticData/DropManager.txt"), true));
    ASSERT_TRUE(QuestStaticData::InitStaticData(ShippedText("StaticData/Quest.txt"), true));
  }
  void TearDown() override {
    QuestStaticData::ClearStaticData();
    item_testing::ResetItemTables();
  }
  // Only these feature switches on.
  void Switches(std::initializer_list<int> inOn) {
    BaseBitData bits;
    // Eight bytes give 64 bits, enough for switches 26 and 27. The set is built anew on each call,
    // so nothing stays on from an earlier one.
    bits.Bytes.assign(8, 0);
    for (int id : inOn) bits.SetIndex(id);
    account.VersionControlInfo = bits.GetBitString();
  }

  AccountData account;
};

TEST_F(MonthCardContent, EachLevelCardShowsAGiftOfShippedItemsOnlyUnderItsSwitch) {
  struct Case {
    QuestType type;
    int cardSwitch;
  };
  for (const Case& c : {Case{QuestType::MonthCard_IAP_Lv1, 26}, Case{QuestType::MonthCard_IAP_Lv2, 27}}) {
    const int type = static_cast<int>(c.type);
    // Checked before the gift, so that a missing quest row is reported as such and not as an empty
    // gift.
    ASSERT_FALSE(QuestStaticData::GetAllQuestsByType(type).empty()) << type;
    Switches({c.cardSwitch});
    const InsertionOrderedMap<int32_t> gift = MonthCard_IAP_Panel_Base::GiftOf(type, &account);
    // Fatal, because the loop below would pass over an empty gift without checking anything.
    ASSERT_FALSE(gift.empty()) << type;
    for (const auto& [item, count] : gift) {
      EXPECT_NE(ItemStaticData::GetStaticData(item), nullptr) << type << ": " << item;
      EXPECT_GT(count, 0) << type << ": " << item;
    }
    // The same card and account are asked again with only the switch gone, which ties the gift
    // found above to that switch.
    Switches({});
    EXPECT_TRUE(MonthCard_IAP_Panel_Base::GiftOf(type, &account).empty()) << type << " without its card's switch";
  }
}

}  // namespace
