#include "startup/patch/GamePatchHelper.h"

#include "startup/patch/LZMAHelper.h"
#include "startup/patch/UpkPackHelper.h"
#include "startup/patch/ZipControl.h"
#include "startup/patch/testing/PatchFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;
using namespace patch_testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::vector<std::string> FilesUnder(const fs::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(root, ec))
    if (!e.is_directory()) out.push_back(e.path().lexically_relative(root).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<float> From(const std::vector<float>& values, float first) {
  auto at = std::find(values.begin(), values.end(), first);
  return std::vector<float>(at, values.end());
}

class GamePatchHelperTest : public PatchTest {
 protected:
  fs::path Dir() const { return dataDir() / "helper"; }
  fs::path Target() const { return dataDir() / "assetbundle"; }

  void Zip(const fs::path& folder, const fs::path& zip) {
    ASSERT_TRUE(ZipControl::CreateFastZip(folder.string(), zip.string(), "", {}));
  }

  // A zip-of-LZMA patch: each file compressed under its own name, listed.
  void ManyLZMA(const std::vector<std::pair<std::string, std::string>>& rows, const fs::path& zip,
                bool withList = true) {
    const fs::path stage = Dir() / "stage";
    fs::remove_all(stage);
    std::string list = "LZMA,FilePath\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string name = "f" + std::to_string(i);
      WriteFile(Dir() / "plain" / name, rows[i].second);
      fs::create_directories(stage);
      ASSERT_TRUE(LZMAHelper::CreateLZMA((Dir() / "plain" / name).string(), (stage / (name + ".lzma")).string(), {}));
      list += name + "," + rows[i].first + "\n";
    }
    if (withList) WriteFile(stage / "LZMAList.txt", list);
    if (rows.empty()) WriteFile(stage / "readme.txt", "no list here");
    Zip(stage, zip);
  }

  void Run(engine::Task route, Reports& reports) {
    host().StartCoroutine(std::move(route));
    ASSERT_TRUE(Finish(reports));
  }
};

TEST_F(GamePatchHelperTest, TheZipRouteReportsEachEntryThenOneAfterTheArchiveIsGone) {
  WriteFile(Dir() / "src/android", "manifest");
  WriteFile(Dir() / "src/AssetBundleLink.txt", "links");
  WriteFile(Dir() / "src/ui/main.ab", "ui");
  WriteFile(Dir() / "src/ui/fonts.ab", "fonts");
  Zip(Dir() / "src", Dir() / "p.zip");
  WriteFile(Target() / "older.ab", "from an earlier patch");

  Reports reports;
  bool archiveGoneAtOne = false;
  auto progress = reports.Progress();
  GamePatchHelper::ExtractPatch(
      host(), (Dir() / "p.zip").string(), Target().string(),
      [&](float v) {
        if (v == 1.0f) archiveGoneAtOne = !fs::exists(Dir() / "p.zip");
        progress(v);
      },
      reports.Failed());
  ASSERT_TRUE(Finish(reports));
  EXPECT_THAT(reports.failures(), IsEmpty());
  EXPECT_THAT(reports.values(), ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));
  EXPECT_TRUE(archiveGoneAtOne);
  EXPECT_THAT(FilesUnder(Target()),
              ElementsAre("AssetBundleLink.txt", "android", "older.ab", "ui/fonts.ab", "ui/main.ab"));
  EXPECT_EQ(ReadFile(Target() / "android"), "manifest");
}

TEST_F(GamePatchHelperTest, TheZipRouteFailsOnAMissingOrCorruptArchiveAndKeepsIt) {
  Reports missing;
  Run(GamePatchHelper::CoExtractPatchByZip((Dir() / "none.zip").string(), Target().string(), missing.Progress(),
                                           missing.Failed()),
      missing);
  EXPECT_EQ(missing.failures().size(), 1u);
  EXPECT_THAT(missing.values(), IsEmpty());

  WriteFile(Dir() / "bad.zip", "PK but nothing more");
  Reports corrupt;
  Run(GamePatchHelper::CoExtractPatchByZip((Dir() / "bad.zip").string(), Target().string(), corrupt.Progress(),
                                           corrupt.Failed()),
      corrupt);
  EXPECT_EQ(corrupt.failures().size(), 1u);
  EXPECT_TRUE(fs::exists(Dir() / "bad.zip"));
}

TEST_F(GamePatchHelperTest, TheLZMAListRouteCountsFilesAfterItsQuarterForTheZip) {
  ManyLZMA({{"android", "m"}, {"ui/a.ab", "aaa"}, {"ui/b.ab", "bbb"}, {"c.ab", "c"}}, Dir() / "p.zip");
  Reports reports;
  Run(GamePatchHelper::CoExtractPatchByManyLZMA((Dir() / "p.zip").string(), Target().string(), reports.Progress(),
                                                reports.Failed()),
      reports);
  EXPECT_THAT(reports.failures(), IsEmpty());
  const std::vector<float> values = reports.values();
  EXPECT_TRUE(std::all_of(values.begin(), std::find(values.begin(), values.end(), 0.25f),
                          [](float v) { return v < 0.25f; }));
  EXPECT_THAT(From(values, 0.25f), ElementsAre(0.25f, 0.4375f, 0.625f, 0.8125f, 0.98f, 0.99f, 1.0f));
  EXPECT_THAT(FilesUnder(Target()), ElementsAre("android", "c.ab", "ui/a.ab", "ui/b.ab"));
  EXPECT_EQ(ReadFile(Target() / "ui/b.ab"), "bbb");
  EXPECT_FALSE(fs::exists(Dir() / "p.zip"));
}

TEST_F(GamePatchHelperTest, TheLZMAListRouteWithoutAListEndsAtOnce) {
  ManyLZMA({}, Dir() / "p.zip");
  Reports reports;
  Run(GamePatchHelper::CoExtractPatchByManyLZMA((Dir() / "p.zip").string(), Target().string(), reports.Progress(),
                                                reports.Failed()),
      reports);
  EXPECT_THAT(From(reports.values(), 0.25f), ElementsAre(0.25f, 0.99f, 1.0f));
  EXPECT_THAT(FilesUnder(Target()), IsEmpty());
}

TEST_F(GamePatchHelperTest, ListRowsLeadingOutsideAreSkipped) {
  ManyLZMA({{"good.ab", "g"}, {"../evil.ab", "x"}, {"/abs.ab", "x"}, {"ui/../../evil2", "x"}}, Dir() / "p.zip");
  // A name that is not a plain file name is refused too.
  const fs::path stage = Dir() / "stage";
  WriteFile(stage / "LZMAList.txt", ReadFile(stage / "LZMAList.txt") + "../f0,sneaky.ab\n");
  Zip(stage, Dir() / "p.zip");

  Reports reports;
  Run(GamePatchHelper::CoExtractPatchByManyLZMA((Dir() / "p.zip").string(), Target().string(), reports.Progress(),
                                                reports.Failed()),
      reports);
  EXPECT_THAT(reports.failures(), IsEmpty());
  EXPECT_THAT(FilesUnder(dataDir()), ElementsAre("assetbundle/good.ab", "helper/plain/f0", "helper/plain/f1",
                                                 "helper/plain/f2", "helper/plain/f3", "helper/stage/LZMAList.txt",
                                                 "helper/stage/f0.lzma", "helper/stage/f1.lzma", "helper/stage/f2.lzma",
                                                 "helper/stage/f3.lzma"));
}

TEST_F(GamePatchHelperTest, TheUpkRouteExpandsThePackageThenTheFiles) {
  WriteFile(Dir() / "src/android", "manifest");
  WriteFile(Dir() / "src/ui/main.ab", RandomBytes(5000));
  const std::string package = GamePatchHelper::UpkPackagePath((Dir() / "p.zip").string());
  EXPECT_EQ(package, (Dir() / "p.upk").string());
  ASSERT_TRUE(UpkPackHelper::PackFolderAsync((Dir() / "src").string(), package, {}));
  ASSERT_TRUE(LZMAHelper::CreateLZMA(package, (Dir() / "p.zip").string(), {}));
  fs::remove(package);

  Reports reports;
  Run(GamePatchHelper::CoExtractPatchByUPK((Dir() / "p.zip").string(), Target().string(), reports.Progress(),
                                           reports.Failed()),
      reports);
  EXPECT_THAT(reports.failures(), IsEmpty());
  const std::vector<float> values = reports.values();
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_EQ(values.back(), 1.0f);
  EXPECT_EQ(std::count(values.begin(), values.end(), 1.0f), 1);
  EXPECT_EQ(ReadFile(Target() / "ui/main.ab"), ReadFile(Dir() / "src/ui/main.ab"));
  EXPECT_FALSE(fs::exists(Dir() / "p.zip"));
  EXPECT_FALSE(fs::exists(package));

  Reports nothing;
  Run(GamePatchHelper::CoExtractPatchByUPK((Dir() / "p.zip").string(), Target().string(), nothing.Progress(),
                                           nothing.Failed()),
      nothing);
  EXPECT_EQ(nothing.failures().size(), 1u) << "neither the archive nor the package: nothing was unpacked";
}

}  // namespace
