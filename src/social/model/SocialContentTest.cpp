// The sample chat ban and mail tables under content/ load through the
// social registrar, and every text they and the friend service name is in
// both shipped languages.

#include "engine/testing/ShippedContent.h"
#include "social/model/ChatBlockSettingStaticData.h"
#include "social/model/GFInviteRewardStaticData.h"
#include "social/model/MailStaticData.h"
#include "social/model/SocialTables.h"
#include "tables/LocalizationText.h"
#include "tables/StaticDataControl.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Gives each test the three shipped tables and the texts of both languages. The tables are parsed
// by the parsers found in the registry under their paths, so the registration is tested along with
// the content.
class SocialContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first: the loop below finds its parsers in the registry that this call fills.
    SocialTables::Register();
    for (std::string_view path : {"StaticData/ChatBlockSetting", "StaticData/Mail", "StaticData/GameFriendInviteReward"}) {
      const StaticDataInfo* table = StaticDataControl::StaticDataInfoMap().Find(path);
      // A fatal failure here ends SetUp and keeps the test body from running on tables that were
      // not loaded.
      ASSERT_NE(table, nullptr) << path;
      ASSERT_TRUE(table->Parser(engine::testing::ShippedText(std::string(path) + ".txt"), true)) << path;
    }
    for (Languages language : {Languages::ENG, Languages::CHS})
      LocalizationText::InitStaticData(
          language, engine::testing::ShippedText("StaticData/Text/" + std::string(LanguagesCode(language)) + ".txt"),
          true);
  }
  void TearDown() override {
    ChatBlockSettingStaticData::ClearStaticData();
    MailStaticData::ClearStaticData();
    Game::GFInviteRewardStaticData::ClearStaticData();
    LocalizationText::ResetAll();
    LocalizationText::CurrentLanguage = Languages::CHS;
    // The registry is static like the tables, so the parsers registered in SetUp are taken out
    // again for the tests that follow.
    StaticDataControl::ResetForTests();
  }
  static void ExpectText(const std::string& inKey) {
    // Looks in each language's own map, so the current language plays no part and a key missing
    // from just one of them is reported with that language.
    for (Languages language : {Languages::ENG, Languages::CHS})
      EXPECT_TRUE(LocalizationText::s_StaticDataMap.at(language).contains(inKey))
          << inKey << " in " << LanguagesCode(language);
  }
};

TEST_F(SocialContent, TheBanRowsRiseWithTheReports) {
  const auto& rows = ChatBlockSettingStaticData::s_StaticDataList;
  // Has to be fatal: with fewer than two rows the loop would compare nothing, and front() on an
  // empty list is undefined.
  ASSERT_GE(rows.size(), 2u);
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_LT(rows[i - 1].Reports, rows[i].Reports);
    EXPECT_LT(rows[i - 1].Minute, rows[i].Minute);
  }
  // The loop has shown that the reports rise, so the first row holds the lowest count.
  EXPECT_EQ(ChatBlockSettingStaticData::GetMinBanReports(), rows.front().Reports);
}

// The dev server sends a plain notice ("1"), attachments ("2") and
// attachments whose mail deletes itself ("3").
TEST_F(SocialContent, TheMailTypesTheServerSendsHaveTheirRowsAndTexts) {
  for (const char* id : {"1", "2", "3"}) {
    const MailStaticData* row = MailStaticData::GetMailStaticData(id);
    ASSERT_NE(row, nullptr) << id;
    // The string_view makes this a comparison of characters; two const char pointers would compare
    // addresses. Only "3" is expected to delete itself.
    EXPECT_EQ(row->AutoDelete, std::string_view(id) == "3") << id;
    for (const std::string* key : {&row->From, &row->Title, &row->Content}) ExpectText(*key);
  }
  // No row checked above has to name this key, so it is checked by itself.
  ExpectText("UI_Mail_Welcome");
}

TEST_F(SocialContent, EveryFriendRefusalHasItsText) {
  // The names are joined to the prefix below: "ErrorData" is looked up as "UI_Friend_ErrorData".
  for (const char* error :
       {"ErrorData", "ErrorStaticData", "ErrorHaveGetReward", "ErrorAlreadyFriend", "ErrorSelfFriendFull",
        "ErrorTargetNotFound", "ErrorTargetFriendFull", "ErrorTargetAskFull", "ErrorTargetNotAccept",
        "ErrorAskExisted", "ErrorAskNotFound", "ErrorSendGift", "ErrorSendGiftCount", "ErrorFriendCode",
        "ErrorFriendCodeNotEmpty", "ErrorBlackExisted", "ErrorBlackNotFound", "ErrorNoJoinGuild"})
    ExpectText(std::string("UI_Friend_") + error);
}

TEST_F(SocialContent, TheFriendCodeRewardsStartWithTheCodeEntryAndRiseWithTheInvitations) {
  std::vector<int> counts;
  for (const Game::GFInviteRewardStaticData& row : Game::GFInviteRewardStaticData::StaticDataList()) {
    counts.push_back(row.InviteCount);
    EXPECT_FALSE(row.ItemID.empty());
    EXPECT_GT(row.ItemCount, 0);
  }
  // The list comes in key order whatever the order in the file, so this pins the set of
  // thresholds, with 0 for entering a code.
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 3, 5}));
  for (const char* key : {"UI_Friend_GFRewardTitle", "UI_Friend_FindPlaceholder", "UI_Friend_Get", "UI_Friend_Geted",
                          "UI_Friend_InviteReward", "UI_Friend_Count", "UI_Friend_NoAccount", "UI_Friend_GiftError",
                          "UI_Friend_FBInviteError", "UI_EnterScene_MaxFightValue", "UI_Announce_TodayShutdown"})
    ExpectText(key);
}

}  // namespace
