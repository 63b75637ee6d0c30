/*
 * Tests the name rules with tables of inputs and expected results, and the link rule with real
 * folders and symbolic links in the temp directory. Both normalizing functions go through
 * ExpectCases, so their tables read alike.
 */
#include "foundation/core/PathGuard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

struct NameCase {
  std::string name;
  std::optional<std::string> normalised;  // none: refused
  bool isDirectory = false;
};

void ExpectCases(std::optional<PathGuard::Relative> (*normalize)(std::string_view), const std::vector<NameCase>& cases) {
  for (const NameCase& c : cases) {
    SCOPED_TRACE("name '" + c.name + "'");
    const auto out = normalize(c.name);
    // ASSERT leaves the function on a mismatch, so the dereferences below run only when both sides
    // hold a value.
    ASSERT_EQ(out.has_value(), c.normalised.has_value());
    if (!out) continue;
    EXPECT_EQ(out->path, *c.normalised);
    EXPECT_EQ(out->isDirectory, c.isDirectory);
  }
}

TEST(PathGuard, NormalisesPlainNamesAndRefusesEveryEscape) {
  // Dots inside a longer part, as in "..a/b..", are ordinary characters; "a/.." is refused even
  // though it would not leave the root. The NUL case passes its length because a plain literal
  // would end at the NUL.
  const std::vector<NameCase> cases = {
      {"android", "android"},
      {"bundles/ui/main.ab", "bundles/ui/main.ab"},
      {"a//./b", "a/b"},
      {"./a", "a"},
      {"dir/", "dir", true},
      {"x.META", "x.META"},
      {"..a/b..", "..a/b.."},
      {"", std::nullopt},
      {".", std::nullopt},
      {"./", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"//server/share", std::nullopt},
      {"..", std::nullopt},
      {"../x", std::nullopt},
      {"a/../../x", std::nullopt},
      {"a/..", std::nullopt},
      {"a\\..\\x", std::nullopt},
      {"a\\b", std::nullopt},
      {"C:/Windows/x", std::nullopt},
      {"c:x", std::nullopt},
      {"./c:x", std::nullopt},
      {".//C:/x", std::nullopt},
      {"a/c:x", "a/c:x"},
      {std::string("a\0b", 3), std::nullopt},
      {"a\nb", std::nullopt},
  };
  ExpectCases(&PathGuard::Normalize, cases);
}

// Both patch readers (the UPK package, the LZMA list) take their paths this
// way: one leading separator is the packers' joint, nothing more.
TEST(PathGuard, APatchPathMayBeginWithOneSeparatorAndNoOtherEscape) {
  // Only one slash is stripped: "//abs" still begins with one and is refused. "/./x:x" loses its
  // slash and its "." part, and the remaining "x:x" reads as a drive.
  const std::vector<NameCase> cases = {
      {"/a.txt", "a.txt"},
      {"/ui/main.ab", "ui/main.ab"},
      {"android", "android"},
      {"/dir/", "dir", true},
      {"/", std::nullopt},
      {"//abs", std::nullopt},
      {"/../x", std::nullopt},
      {"/a/../../x", std::nullopt},
      {"../x", std::nullopt},
      {"/C:/x", std::nullopt},
      {"/./x:x", std::nullopt},
      {"/a\\b", std::nullopt},
  };
  ExpectCases(&PathGuard::NormalizePatchPath, cases);
}

TEST(PathGuard, PlainFileNamesAreOnePartWithoutSeparators) {
  for (const char* name : {"patch_1.0.4.zip", "a b.zip", "x..zip"}) EXPECT_TRUE(PathGuard::IsPlainFileName(name)) << name;
  for (const char* name : {"", ".", "..", "a/b.zip", "../b.zip", "a\\b.zip", "C:b.zip", "a\tb"})
    EXPECT_FALSE(PathGuard::IsPlainFileName(name)) << name;
}

TEST(PathGuard, ALinkOnTheWayThatLeadsOutIsRefused) {
  std::random_device rd;
  // The random suffix keeps runs from sharing a folder.
  const fs::path base = fs::temp_directory_path() / ("pathguard-" + std::to_string(rd()));
  fs::create_directories(base / "root" / "inner");
  fs::create_directories(base / "outside");
  fs::create_directory_symlink(base / "outside", base / "root" / "out");
  fs::create_directory_symlink(base / "root" / "inner", base / "root" / "in");

  // Neither "new" nor the file exists, so this covers a target still to be written.
  EXPECT_EQ(PathGuard::ResolveBelow(base / "root", "inner/new/file.txt"), base / "root" / "inner/new/file.txt");
  // A link is no reason to refuse by itself; this one ends inside the root.
  EXPECT_TRUE(PathGuard::ResolveBelow(base / "root", "in/file.txt"));
  EXPECT_FALSE(PathGuard::ResolveBelow(base / "root", "out/file.txt"));
  EXPECT_FALSE(PathGuard::ResolveBelow(base / "root", "out"));
  // Refused by its ".." part, before any link is looked at.
  EXPECT_FALSE(PathGuard::ResolveBelow(base / "root", "../outside/file.txt"));

  std::error_code ec;
  // The error_code form keeps a failed cleanup from throwing. remove_all deletes the links
  // themselves, not what they point to.
  fs::remove_all(base, ec);
}

}  // namespace
