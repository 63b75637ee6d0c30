/*
 * Checks the name rule on literals alone, then joins names onto folders and a symbolic link made
 * on disk, and last compares the two roots and the download mark with the fixture's own folders.
 */
#include "foundation/resources/BundleRoots.h"

#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(BundleRoots, OnlyPlainRelativeNamesAreBundleNames) {
  struct Case {
    const char* name;
    bool plain;
  };
  const Case cases[] = {
      {"ui/sell.assetbundle", true},
      {"staticdata/staticdata.assetbundle", true},
      {"a", true},
      {"", false},
      {"../outside.assetbundle", false},
      {"ui/../../outside", false},
      {"ui/./sell", false},
      {"/etc/passwd", false},
      {"C:/windows/x", false},
      {"c:x", false},
      {"ui\\sell", false},
      {"ui//sell", false},
      {"ui/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(BundleRoots::IsPlainBundleName(c.name), c.plain) << c.name;
  // The explicit length 3 carries the NUL into the check; as a plain C string the text would end
  // at "a", which is a valid name.
  EXPECT_FALSE(BundleRoots::IsPlainBundleName(std::string_view("a\0b", 3)));
}

class BundleRootsOnDisk : public engine::testing::EngineTest {};

TEST_F(BundleRootsOnDisk, JoinStaysBelowTheRootThroughLinks) {
  namespace fs = std::filesystem;
  const fs::path root = root_ / "content/root";
  fs::create_directories(root / "inside");
  fs::create_directories(root_ / "elsewhere");
  // The link sits inside the root but points to its sibling, so "escape/a.assetbundle" passes the
  // name rule and has to be refused when the path is resolved.
  fs::create_directory_symlink(root_ / "elsewhere", root / "escape");

  EXPECT_EQ(BundleRoots::JoinBelow(root, "inside/a.assetbundle"), root / "inside/a.assetbundle");
  EXPECT_EQ(BundleRoots::JoinBelow(root, "not/yet/there"), root / "not/yet/there");
  EXPECT_FALSE(BundleRoots::JoinBelow(root, "escape/a.assetbundle"));
  EXPECT_FALSE(BundleRoots::JoinBelow(root, "../elsewhere/a.assetbundle"));
}

TEST_F(BundleRootsOnDisk, RootsAndTheUnfinishedDownloadMark) {
  // The lower-case "android" stays as given, since the case fix touches the root and not the
  // joined name.
  EXPECT_EQ(BundleRoots::GetPatchPath("android"), (dataDir() / "assetbundle/android").generic_string());
  EXPECT_EQ(BundleRoots::GetPatchStreamingPath("ui/a.assetbundle"),
            (root_ / "content/StreamingAssets/assetbundle/ui/a.assetbundle").generic_string());
  EXPECT_EQ(BundleRoots::LastDownloadVersion(), "");
  std::ofstream(dataDir() / "LastDownload.txt") << "1.0.12";
  EXPECT_EQ(BundleRoots::LastDownloadVersion(), "1.0.12");
}

}  // namespace
