#include "hosts/PatchRoutes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ContentPatch : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root = fs::temp_directory_path() / ("devserver-patch-test-" + std::to_string(rd()));
    fs::create_directories(root / "content" / "StreamingAssets" / "assetbundle" / "staticdata");
    // What the repository keeps in the folder before a build packs it.
    std::ofstream(root / "content" / "StreamingAssets" / "assetbundle" / "staticdata" / ".gitignore") << "*\n";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  bool Build(std::string& whyNot) {
    releases.clear();
    return devserver::BuildContentPatch(root / "content", root / "host", "1.0.0", "1.0.1", "127.0.0.1:9", releases,
                                        &whyNot);
  }
  fs::path Archive() const { return root / "host" / "GamePatch" / "android" / "patch_1.0.1.zip"; }

  fs::path root;
  std::vector<devserver::PatchRelease> releases;
};

// A list that named a patch of nothing would send every client to a file the
// host does not have: the server does not start with it, and says why.
TEST_F(ContentPatch, AContentFolderWithoutItsBuiltBundlesMakesNoPatchList) {
  std::string whyNot;
  EXPECT_FALSE(Build(whyNot));
  EXPECT_NE(whyNot.find("the content's bundles are not built"), std::string::npos) << whyNot;
  EXPECT_TRUE(releases.empty());
  EXPECT_FALSE(fs::exists(Archive()));

  std::ofstream(root / "content" / "StreamingAssets" / "assetbundle" / "staticdata" / "staticdata.assetbundle") << "PK";
  ASSERT_TRUE(Build(whyNot)) << whyNot;
  EXPECT_TRUE(fs::is_regular_file(Archive()));
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_EQ(releases[1].DiffPatchFileName, "patch_1.0.1.zip");
}

}  // namespace
