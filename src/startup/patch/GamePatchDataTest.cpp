/*
 * Checks how the patch list and the asset bundle map are read from comma-separated text, which
 * headers they refuse, and where each list row may land below the target folder.
 */
#include "startup/patch/GamePatchData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// The packer writes each path with the leading '/' of its folder joint.
TEST(GamePatchData, TheListReadsItsRowsAndWhereEachSafeOneLands) {
  // The third row names a plain target yet lands nowhere, so the first column is judged too.
  // "/dir/" is refused because it names no file, while a single leading '/' is dropped.
  const GamePatchData::List list = GamePatchData::ReadList(
      "LZMA,FilePath\r\nA1,android\nB2,/ui/main.ab\n../C3,x.ab\nD4,../../x.ab\nE5,//abs\nF6,/dir/\nG7,/../x\n");
  ASSERT_TRUE(list) << list.error;
  ASSERT_EQ(list.rows.size(), 7u);
  EXPECT_EQ(list.rows[1].LZMA, "B2");
  EXPECT_EQ(list.rows[1].FilePath, "/ui/main.ab");
  std::vector<std::optional<std::string>> lands;
  for (const GamePatchData& row : list.rows) lands.push_back(row.TargetPath());
  EXPECT_THAT(lands, ::testing::ElementsAre("android", "ui/main.ab", std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt, std::nullopt));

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
