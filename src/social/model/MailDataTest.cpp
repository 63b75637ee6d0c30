/*
 * Checks how a mail's texts come from its type row, the localized texts and its own arguments, and
 * how two mails are ordered. The fixture loads a table of one mail type and a few English texts
 * before each test and clears both afterwards, because they are static and would reach the next
 * test. The order test needs neither and runs without the fixture.
 */
#include "social/model/MailData.h"

#include "engine/testing/LogCapture.h"
#include "social/model/MailStaticData.h"
#include "tables/LocalizationText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Mail type "gift" with its sender, title and body texts in English.
class MailDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalizationText::InitStaticData(Languages::ENG,
                                     "header\nUI_X@ex\nT_Y@why\nUI_From@Team\nUI_Title@Gift for {0}\n"
                                     "UI_Body@{0} and {1}\n",
                                     true);
    // The expected strings are the English ones, so English must be current as well as loaded.
    LocalizationText::CurrentLanguage = Languages::ENG;
    ASSERT_TRUE(MailStaticData::InitStaticData("ID,From,Title,Content\ngift,UI_From,UI_Title,UI_Body\n", true));
  }
  void TearDown() override {
    MailStaticData::ClearStaticData();
    LocalizationText::ResetAll();
    LocalizationText::CurrentLanguage = Languages::CHS;
  }
  static MailData Mail(std::string inType) {
    MailData mail;
    mail._id = "m-1";
    mail.StaticID = std::move(inType);
    return mail;
  }
};

TEST_F(MailDataTest, OnlyArgumentsThatBeginWithATextPrefixAreLocalized) {
  MailData mail = Mail("gift");
  // "abcUI_" holds a prefix, but not at its start, so it has to come back unchanged.
  mail.Contents = {"UI_X", "T_Y", "abcUI_", "plain"};
  EXPECT_THAT(mail.GetContents(), ElementsAre("ex", "why", "abcUI_", "plain"));
  mail.Contents = {"UI_X", "plain"};
  EXPECT_EQ(mail.Info(), "ex and plain");
}

TEST_F(MailDataTest, TheTypesTextsStandUnlessTheMailCarriesItsOwn) {
  MailData mail = Mail("gift");
  mail.Titles = {"UI_X"};
  EXPECT_EQ(mail.From(), "Team");
  // Info would turn the same "UI_X" into "ex"; Title passes its arguments on as plain text.
  EXPECT_EQ(mail.Title(), "Gift for UI_X") << "title arguments are not localized";
  mail.CustomFrom = "Guild";
  mail.CustomTitle = "Boss reward";
  EXPECT_EQ(mail.From(), "Guild");
  EXPECT_EQ(mail.Title(), "Boss reward");
}

TEST_F(MailDataTest, AMailOfAnUnknownTypeShowsItsTypeIdAndTheTypeIsLoggedOnce) {
  engine::testing::LogCapture log;
  MailData mail = Mail("gone");
  mail.Contents = {"a"};
  // The box, its row and the read view each hold a copy of the one mail.
  for (const MailData& copy : std::vector<MailData>(3, mail)) {
    EXPECT_EQ(copy.StaticData(), nullptr);
    EXPECT_EQ(copy.Title(), "gone");
    EXPECT_EQ(copy.From(), "");
    EXPECT_EQ(copy.Info(), "");
  }
  // Each copy asks for the row four times, once directly and once in each text method: twelve
  // misses, one log line.
  EXPECT_EQ(log.Count("no row \"gone\" in Mail"), 1);
  EXPECT_EQ(Mail("other").Title(), "other");
  EXPECT_EQ(log.Count("no row \"other\" in Mail"), 1) << "each type for itself";

  // The new table has no "gone" either. Clearing the old one forgot the reported misses, so the
  // next miss adds a second line to the same capture.
  MailStaticData::InitStaticData("ID,From\nnews,SENDER\n", true);
  EXPECT_EQ(mail.Title(), "gone");
  EXPECT_EQ(log.Count("no row \"gone\" in Mail"), 2) << "a reloaded table is asked again";
}

TEST(MailOrder, NewerMailsComeFirstByWholeSecondsWithinThe32BitRange) {
  MailData a;
  MailData b;
  a.CreateTime = DateTime(2024, 3, 10, 12, 0, 0);
  b.CreateTime = DateTime(2024, 3, 10, 12, 0, 1);
  EXPECT_EQ(MailData::CompareByCreateTime(a, b), 1) << "b is newer: a goes after it";
  EXPECT_EQ(MailData::CompareByCreateTime(b, a), -1);
  // 0.9 seconds is cut to 0 in both directions, so neither mail goes first.
  b.CreateTime = DateTime(2024, 3, 10, 12, 0, 0, 900);
  EXPECT_EQ(MailData::CompareByCreateTime(a, b), 0) << "under a second apart";
  EXPECT_EQ(MailData::CompareByCreateTime(b, a), 0);
  // Almost 7000 years are some 220 billion seconds, far over the int limit of about 2.1 billion; a
  // bare cast would lose the sign that orders the mails.
  b.CreateTime = DateTime(9000, 1, 1);
  EXPECT_EQ(MailData::CompareByCreateTime(a, b), std::numeric_limits<int>::max());
  EXPECT_EQ(MailData::CompareByCreateTime(b, a), std::numeric_limits<int>::min());
}

}  // namespace
