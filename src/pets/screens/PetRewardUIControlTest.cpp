#include "pets/screens/PetRewardUIControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PetRewardUIControlTest : public ::testing::Test {
 protected:
  void SetUp() override { PetRewardUIControl::ResetForTests(); }
  void TearDown() override { PetRewardUIControl::ResetForTests(); }
};

TEST_F(PetRewardUIControlTest, PopupsCloseOldestFirstAndAnEmptyOneOnlyCallsBack) {
  std::vector<std::string> closed;
  PetRewardUIControl::ShowPanel("none", {}, "", [&] { closed.push_back("empty"); }, false);
  EXPECT_EQ(closed, (std::vector<std::string>{"empty"})) << "no items: nothing opens";
  EXPECT_FALSE(PetRewardUIControl::IsShow());

  ItemData gem;
  gem._StaticID = "g";
  PetRewardUIControl::ShowPanel("first", {gem}, "P1", [&] { closed.push_back("first"); }, true);
  // The first popup's callback opens another one; it waits its turn.
  PetRewardUIControl::ShowPanel("second", {gem, gem}, "", [&] {
    closed.push_back("second");
    PetRewardUIControl::ShowPanel("third", {gem}, "", [&] { closed.push_back("third"); }, false);
  }, false);
  ASSERT_EQ(PetRewardUIControl::OpenPopups().size(), 2u);
  EXPECT_EQ(PetRewardUIControl::OpenPopups()[0].PetID, "P1");
  EXPECT_TRUE(PetRewardUIControl::OpenPopups()[0].IsMergeShow);
  EXPECT_EQ(PetRewardUIControl::OpenPopups()[1].Items.size(), 2u);

  PetRewardUIControl::ClosePanel();
  EXPECT_EQ(closed.back(), "first");
  PetRewardUIControl::ClosePanel();
  EXPECT_EQ(closed.back(), "second");
  ASSERT_EQ(PetRewardUIControl::OpenPopups().size(), 1u);
  EXPECT_EQ(PetRewardUIControl::OpenPopups()[0].Message, "third");
  PetRewardUIControl::ClosePanel();
  PetRewardUIControl::ClosePanel();
  EXPECT_EQ(closed, (std::vector<std::string>{"empty", "first", "second", "third"}));
}

}  // namespace
