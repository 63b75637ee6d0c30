/*
 * Drives the summon window through its public calls and checks which definition, arrows, kind
 * buttons and banner it shows. Each test first fills the account's summon list with Define, then
 * opens the window and reads its state through Current or its fields. The wall clock is set by
 * hand, so end times and the banner timer move only when a test advances them. Close merely hides
 * the window, which lets a second Open show what it remembers.
 */
#include "store/screens/NewStoreUIControl.h"

#include "engine/runtime/WallClock.h"
#include "foundation/core/TimeHelper.h"
#include "store/testing/StoreFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

constexpr const char* kPixel =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

// The shipped summon window over summon definitions of the account.
class NewStoreUIControlTest : public store_testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(1'700'000'000'000)));
    // The reply carries two banners, so ShowBannerIndex can only alternate between 0 and 1 in the
    // banner test.
    Answer("NewStoreHandler.QueryNowStoreBuanner",
           std::string(R"({"List":[{"Type":"Normal","BannerBase64":")") + kPixel +
               R"("},{"Type":"Normal","BannerBase64":")" + kPixel + R"("}]})");
  }

  // The definition started an hour ago and ends inEndHours from the clock's present value, so a
  // later Advance past that end makes it expire.
  void Define(const std::string& inID, const std::string& inType, int inEndHours = 24) {
    NewStoreSummonData data;
    data._id = inID;
    data.Type = inType;
    data.StartTime = TimeHelper::NowTime() - std::chrono::hours(1);
    data.EndTime = TimeHelper::NowTime() + std::chrono::hours(inEndHours);
    data.OneStoreID = "Sum";
    data.TenStoreID = "Free";
    account().StoreSummonList.push_back(data);
  }

  NewStoreUIControl* Open() {
    NewStoreUIControl::ShowPanel();
    EXPECT_TRUE(rt().RunUntil([] { return CanvasControl::Instance()->IsPanelShow(NewStoreUIControl::Name); }, 120,
                              lobby_testing::kFrame));
    return CanvasControl::Instance()->gameObject()->GetComponentInChildren<NewStoreUIControl>(true);
  }
  void Close(NewStoreUIControl* inWindow) {
    inWindow->gameObject()->SetActive(false);
    Frames(1);
  }
  void Pass(float inSeconds) {
    // Adding 0.5 before the cast rounds to the nearest whole frame. Each frame moves the clock
    // first, so the code run by that frame sees the new time.
    const int frames = static_cast<int>(inSeconds / lobby_testing::kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine::WallClock::Advance(std::chrono::milliseconds(33));
      Frames(1);
    }
  }
  static std::string Current(NewStoreUIControl* inWindow) {
    const NewStoreSummonData* data = inWindow->CurrentData();
    return data ? data->_id : "";
  }
};

TEST_F(NewStoreUIControlTest, PagingWrapsBothWaysAndASingleDefinitionHidesTheArrows) {
  Define("n1", "Normal");
  Define("n2", "Normal", 48);
  Define("f1", "Friend");
  NewStoreUIControl* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Current(window), "n1") << "the first showing opens the normal kind";
  EXPECT_TRUE(window->SummonRightArrow->activeSelf());
  window->OnClickSummonArrow(false);
  EXPECT_EQ(Current(window), "n2") << "left from the first wraps to the last";
  window->OnClickSummonArrow(true);
  EXPECT_EQ(Current(window), "n1") << "right from the last wraps to the first";
  EXPECT_EQ(window->OneSummonButton->StoreStaticData(), NewStoreStaticData::GetStaticData("Sum"));

  // The friend kind has f1 alone, so this switch also takes the arrows away.
  window->OnShowPanel(window->FriendPanel.get());
  EXPECT_EQ(Current(window), "f1");
  EXPECT_FALSE(window->SummonRightArrow->activeSelf()) << "one definition, no arrows";
  EXPECT_FALSE(window->SummonLeftArrow->activeSelf());

  Close(window);
  window = Open();
  EXPECT_TRUE(window->FriendPanel->activeSelf()) << "the kind shown last comes back";
  EXPECT_EQ(Current(window), "f1");
}

TEST_F(NewStoreUIControlTest, ALimitedKindWhoseDefinitionsEndedLosesItsButtonAndAShorterListStartsAgain) {
  Define("n1", "Normal", 2);
  Define("n2", "Normal");
  Define("l1", "Limit1", 2);
  NewStoreUIControl* window = Open();
  EXPECT_TRUE(window->Limit1Button->activeSelf());
  // Moves the kept index to 1, which the shorter list after the clock jump no longer reaches.
  window->OnClickSummonArrow(true);
  ASSERT_EQ(Current(window), "n2");
  Close(window);

  // Three hours pass the two-hour end of n1 and l1 but not the 24-hour end of n2. The normal list
  // shrinks to one entry and the limited kind has none.
  engine::WallClock::Advance(std::chrono::hours(3));
  window = Open();
  EXPECT_FALSE(window->Limit1Button->activeSelf());
  EXPECT_EQ(Current(window), "n2") << "the kept index lies beyond the list: the kind starts again";
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(NewStoreUIControlTest, TheBannerTurnsEveryFiveSecondsAndAtOnceOnAKindSwitch) {
  Define("n1", "Normal");
  NewStoreUIControl* window = Open();
  Frames(1);
  EXPECT_EQ(window->ShowBannerIndex, 1);
  EXPECT_NE(window->BgBanner->texture, nullptr);
  Pass(4.0f);
  EXPECT_EQ(window->ShowBannerIndex, 1);
  // Together with the 4.0 seconds before it this makes about 5.2, just past the five-second turn;
  // index 1 is the last of two banners, so it wraps to 0.
  Pass(1.2f);
  EXPECT_EQ(window->ShowBannerIndex, 0);
  // No clock time passes between the two checks, so the step from 0 to 1 comes from the switch and
  // not from the timer.
  window->OnShowPanel(window->SummonPanel.get());
  EXPECT_EQ(window->ShowBannerIndex, 1) << "a kind switch turns it at once";
}

}  // namespace
