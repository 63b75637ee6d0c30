// The sample content carries a holiday with stages and one without, their
// store rows and pictures, the two free-choice cards with candidates of both
// colours, and drop-rate rows whose tags shipped items carry.

#include "engine/testing/ShippedContent.h"
#include "events/model/ActivityStaticData.h"
#include "events/model/ExtraDropRateStaticData.h"
#include "events/screens/activities/HolidayActivityPanel.h"
#include "items/model/ItemStaticData.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/FreeChooseCardUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Appends the ".txt" ending, so a caller names a table without it: "StaticData/ITEM" reads
// "StaticData/ITEM.txt".
std::string Shipped(const std::string& inPath) { return engine::testing::ShippedText(inPath + ".txt"); }

// Loads the five tables before each test and clears them afterwards. They are static, so rows left
// in place would still be there for whichever test runs next in the same process.
class HolidayContent : public ::testing::Test {
 protected:
  // A failed load is a fatal assertion, so the test body is skipped, while TearDown still runs and
  // clears whatever was loaded.
  void SetUp() override {
    ASSERT_TRUE(ActivityStaticData::InitStaticData(Shipped("StaticData/Activity"), true));
    ASSERT_TRUE(SceneStaticData::InitStaticData(Shipped("StaticData/SCENE"), true));
    ASSERT_TRUE(ItemStaticData::InitStaticData(Shipped("StaticData/ITEM"), true));
    ASSERT_TRUE(NewStoreStaticData::InitStaticData(Shipped("StaticData/NewStore"), true));
    ASSERT_TRUE(ExtraDropRateStaticData::InitStaticData(Shipped("StaticData/ExtraDropRate"), true));
  }
  void TearDown() override {
    ExtraDropRateStaticData::ClearStaticData();
    NewStoreStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
    SceneStaticData::ResetForTests();
    ActivityStaticData::ResetForTests();
  }
};

TEST_F(HolidayContent, OneHolidayHasStagesPicturesAndAStoreAndAnotherOnlyAStore) {
  const ActivityStaticData* staged = ActivityStaticData::GetStaticData("501");
  const ActivityStaticData* storeOnly = ActivityStaticData::GetStaticData("502");
  ASSERT_TRUE(staged && storeOnly);
  EXPECT_FALSE(staged->GetActivityScenes("FFFF").empty());
  EXPECT_TRUE(storeOnly->GetActivityScenes("FFFF").empty());
  for (const ActivityStaticData* holiday : {staged, storeOnly}) {
    EXPECT_EQ(holiday->Type, ActivityStaticData::HolidayType);
    EXPECT_FALSE(NewStoreStaticData::GetActivityStaticDatas(holiday->ID).empty()) << holiday->ID;
    EXPECT_NE(ItemStaticData::GetStaticData(holiday->DKPItemID), nullptr) << holiday->ID;
  }
  // The rows hold bare picture names; the path checked is the content folder, the panel's image
  // folder, the name and ".png".
  for (const std::string& picture : {staged->BannerImg, staged->ForegroundImg})
    EXPECT_TRUE(std::filesystem::exists(engine::testing::ShippedContentFolder() /
                                        (std::string(HolidayActivityPanel::ActivityImageFolder) + picture + ".png")))
        << picture;
}

TEST_F(HolidayContent, BothCardsAreFreeChoiceCardsWithCandidatesOfTheirColour) {
  for (std::string_view id : {FreeChooseCardUIControl::Card_Color_3, FreeChooseCardUIControl::Card_Color_4}) {
    const ItemStaticData* card = ItemStaticData::GetStaticData(id);
    ASSERT_NE(card, nullptr) << id;
    EXPECT_TRUE(card->IsFreeChooseCard()) << id;
    // An absent role and an empty one are treated alike: value_or turns the absent one into an
    // empty string.
    EXPECT_TRUE(card->EQUIP_ROLE.value_or("").empty()) << id << ": a card for every hero";
    // The colour derived from the card's id is the expected value twice: the item row must carry
    // the same number, and the equipment lookup for that number must find candidates.
    const auto color = static_cast<int32_t>(FreeChooseCardUIControl::GetCardColor(id));
    EXPECT_EQ(card->Color, color) << id;
    EXPECT_FALSE(ItemStaticData::GetEquipItem_RoleType_Color("", color).empty()) << id;
  }
}

TEST_F(HolidayContent, EveryDropRateRowNamesTagsThatShippedItemsCarry) {
  // With an empty table the loop would run zero times and the test would pass without checking a
  // row.
  ASSERT_FALSE(ExtraDropRateStaticData::s_StaticDataMap.empty());
  for (const auto& [id, row] : ExtraDropRateStaticData::s_StaticDataMap) {
    // One match is enough for a row: with tags A and B it passes when some item carries A, even if
    // no item carries B.
    bool carried = false;
    for (const auto& [itemID, item] : ItemStaticData::StaticDataMap())
      for (const std::string& tag : item.DropTags) carried = carried || row.TagSet().contains(tag);
    EXPECT_TRUE(carried) << id;
  }
}

}  // namespace
