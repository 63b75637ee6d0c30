/*
 * Runs the lobby line against prepared QueryData answers and a clock set by hand, to check which
 * event is picked, in which language, and when the line goes away. Each test prepares an answer or
 * an error, calls RefreshLine and runs a frame, so that the reply is in before the object is
 * looked at.
 */
#include "events/screens/activities/ExtraDropCountUI.h"

#include "engine/runtime/WallClock.h"
#include "foundation/core/TimeHelper.h"
#include "store/testing/StoreFixture.h"
#include "tables/LocalizationText.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

// The lobby's bonus line on a hand-built object, its events from the
// recording client.
class DropBonusLineTest : public store_testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A whole number of seconds, so the times that Event writes to the second lose nothing.
    engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(1'700'000'000'000)));
    line = Child(mainCanvas->gameObject(), "ExtraDropCountUI", false);
    ui = line->AddComponent<ExtraDropCountUI>();
    ui->Info = Child(line, "Info")->AddComponent<engine::Text>();
    LocalizationText::CurrentLanguage = Languages::ENG;
  }
  void TearDown() override {
    // The language is static and outlives the test, so it is set back here.
    LocalizationText::CurrentLanguage = Languages::CHS;
    StoreTest::TearDown();
  }
  // An event from inFromHours to inToHours around now, with texts in two
  // languages.
  static std::string Event(const std::string& inName, int inFromHours, int inToHours) {
    auto at = [](int hours) {
      const DateTime t = TimeHelper::NowTime() + std::chrono::hours(hours);
      return fmt::format("{}/{}/{} {}:{}:{}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
    };
    return R"({"_id":")" + inName + R"(","StartTime":")" + at(inFromHours) + R"(","EndTime":")" + at(inToHours) +
           R"(","Info":{"ValueList":[{"Lang":"CHS","Value":")" + inName + R"(-chs"},{"Lang":"ENG","Value":")" +
           inName + R"(-eng"}]},"SettingList":[{}]})";
  }

  engine::GameObject* line = nullptr;
  ExtraDropCountUI* ui = nullptr;
};

TEST_F(DropBonusLineTest, TheLineShowsTheFirstRunningEventAndHidesWhenItEnds) {
  // At the query "over" has ended and "soon" has not begun. "now" and "later" both run, and "now"
  // wins because it stands first in the list.
  Answer("ExtraDropCountHandler.QueryData",
         R"({"List":[)" + Event("over", -3, -1) + "," + Event("soon", 1, 3) + "," + Event("now", -1, 1) + "," +
             Event("later", -1, 5) + "]}");
  ExtraDropCountUI::RefreshLine(line);
  Frames(1);
  EXPECT_EQ(Sent("ExtraDropCountHandler.QueryData"), 1u);
  ASSERT_TRUE(line->activeSelf());
  EXPECT_EQ(ui->Info->text, "now-eng");
  ASSERT_TRUE(ui->Setting);
  EXPECT_EQ(ui->Setting->_id, "now");

  // "now" ends 60 minutes after the query: at 59 it still shows, at 60 CheckTime fails and Update
  // hides the line.
  engine::WallClock::Advance(std::chrono::minutes(59));
  Frames(1);
  EXPECT_TRUE(line->activeSelf());
  engine::WallClock::Advance(std::chrono::minutes(1));
  Frames(1);
  EXPECT_FALSE(line->activeSelf()) << "its event ended; the later one waits for the next refresh";
}

TEST_F(DropBonusLineTest, NoRunningEventOrAFailedQueryLeavesTheLineHidden) {
  // Switched on first, so that a hidden line afterwards shows that RefreshLine hid it.
  line->SetActive(true);
  Answer("ExtraDropCountHandler.QueryData", R"({"List":[)" + Event("soon", 1, 3) + "]}");
  ExtraDropCountUI::RefreshLine(line);
  Frames(1);
  EXPECT_FALSE(line->activeSelf());

  line->SetActive(true);
  http->errors["ExtraDropCountHandler.QueryData"] = "Error";
  ExtraDropCountUI::RefreshLine(line);
  Frames(1);
  EXPECT_FALSE(line->activeSelf());
  // The second refresh asked again instead of using the first answer.
  EXPECT_EQ(Sent("ExtraDropCountHandler.QueryData"), 2u);
}

}  // namespace
