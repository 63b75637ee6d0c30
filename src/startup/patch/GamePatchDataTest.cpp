#include "startup/patch/GamePatchData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

TEST(GamePatchData, TheListReadsItsRowsAndTellsTheSafeOnes) {
  const GamePatchData::List list =
      GamePatchData::ReadList("LZMA,FilePath\r\nA1,android\nB2,ui/main.ab\n../C3,x.ab\nD4,../../x.ab\nE5,/abs\nF6,dir/\n");
  ASSERT_TRUE(list) << list.error;
  ASSERT_EQ(list.rows.size(), 6u);
  EXPECT_EQ(list.rows[1].LZMA, "B2");
  EXPECT_EQ(list.rows[1].FilePath, "ui/main.ab");
  std::vector<bool> safe;
  for (const GamePatchData& row : list.rows) safe.push_back(row.IsSafe());
  EXPECT_THAT(safe, ::testing::ElementsAre(true, true, false, false, false, false));

  EXPECT_FALSE(GamePatchData::ReadList(""));
  EXPECT_FALSE(GamePatchData::ReadList("Name,Path\na,b\n"));
}

TEST(AssetBundleFileMD5, ReadsAMapByNameAndRefusesARepeatedName) {
  const auto map = AssetBundleFileMD5::ReadData("Name,MD5\nui/main,0A1B\nbattle,FF00\n");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->at("battle").MD5, "FF00");
  std::string why;
  EXPECT_FALSE(AssetBundleFileMD5::ReadData("Name,MD5\nui,1\nui,2\n", &why));
  EXPECT_NE(why.find("ui"), std::string::npos);
}

}  // namespace
