#include "startup/patch/UpkExtractHelper.h"
#include "startup/patch/UpkFormat.h"
#include "startup/patch/UpkPackHelper.h"

#include "startup/patch/testing/PatchFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;
using namespace patch_testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

struct Body {
  std::string path;
  std::string bytes;
  std::int32_t id = -1;      // -1: the index
  std::int32_t start = -1;   // -1: contiguous after the table
  std::int32_t size = -1;    // -1: the bytes' length
};

// A package built by hand, to say exactly what a reader is given.
std::string Package(const std::vector<Body>& bodies) {
  std::vector<UpkPackFileInfo> entries;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    UpkPackFileInfo info;
    info.m_id = bodies[i].id >= 0 ? bodies[i].id : static_cast<std::int32_t>(i);
    info.m_Size = bodies[i].size >= 0 ? bodies[i].size : static_cast<std::int32_t>(bodies[i].bytes.size());
    info.m_Path = bodies[i].path;
    entries.push_back(info);
  }
  std::int64_t start = UpkFormat::HeaderSize(entries);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].m_StartPos = bodies[i].start >= 0 ? bodies[i].start : static_cast<std::int32_t>(start);
    start += entries[i].m_Size;
  }
  const std::vector<std::uint8_t> table = UpkFormat::WriteTable(entries);
  std::string out(table.begin(), table.end());
  for (const Body& b : bodies) out += b.bytes;
  return out;
}

UpkFormat::Table TableOf(const std::string& bytes) {
  return UpkFormat::ReadTable(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

class UpkTest : public PatchTest {
 protected:
  fs::path Base() const { return dataDir() / "upk"; }

  // a.txt of 3 bytes and b/c.bin of 5, the package's worked example.
  fs::path ExampleFolder() {
    WriteFile(Base() / "src/a.txt", "abc");
    WriteFile(Base() / "src/b/c.bin", "12345");
    return Base() / "src";
  }

  bool Extract(const fs::path& package, const fs::path& out, Reports& reports) {
    UpkExtractHelper::ExtractUPKAsync(package.string(), out.string(), reports.Progress(), reports.Failed());
    return WaitFor([&] { return reports.finished(); });
  }
};

TEST_F(UpkTest, PackingWritesTheTableThenContiguousBodies) {
  const fs::path folder = ExampleFolder();
  Reports packing;
  ASSERT_TRUE(UpkPackHelper::PackFolderAsync(folder.string(), (Base() / "p.upk").string(), packing.Progress()));

  const std::string bytes = ReadFile(Base() / "p.upk");
  ASSERT_EQ(bytes.size(), 58u);
  const UpkFormat::Table table = TableOf(bytes);
  ASSERT_TRUE(table) << table.error;
  ASSERT_EQ(table.entries.size(), 2u);
  std::vector<std::string> paths;
  for (const UpkPackFileInfo& e : table.entries) {
    paths.push_back(e.m_Path + " L" + std::to_string(e.m_PathLength) + " size" + std::to_string(e.m_Size));
  }
  EXPECT_THAT(paths, UnorderedElementsAre("/a.txt L6 size3", "/b/c.bin L8 size5"));
  EXPECT_EQ(table.entries[0].m_id, 0);
  EXPECT_EQ(table.entries[1].m_id, 1);
  EXPECT_EQ(table.entries[0].m_StartPos, 50);
  EXPECT_EQ(table.entries[1].m_StartPos, 50 + table.entries[0].m_Size);
  EXPECT_EQ(bytes.substr(50), table.entries[0].m_Path == "/a.txt" ? "abc12345" : "12345abc");
  EXPECT_EQ(packing.values().front(), 0.0f);
  EXPECT_EQ(packing.values().back(), 1.0f);
}

TEST_F(UpkTest, OnlyTheExactMetaExtensionIsLeftOut) {
  WriteFile(Base() / "src/x.meta", "m");
  WriteFile(Base() / "src/x.META", "M");
  ASSERT_TRUE(UpkPackHelper::PackFolderAsync((Base() / "src/").string(), (Base() / "p.upk").string(), {}));
  const UpkFormat::Table table = TableOf(ReadFile(Base() / "p.upk"));
  ASSERT_EQ(table.entries.size(), 1u);
  // With a trailing separator the paths do not begin with '/'.
  EXPECT_EQ(table.entries[0].m_Path, "x.META");
}

TEST_F(UpkTest, AnEmptyFolderIsFourZeroBytesAndStillReportsTheEnd) {
  fs::create_directories(Base() / "empty");
  Reports packing;
  ASSERT_TRUE(UpkPackHelper::PackFolderAsync((Base() / "empty").string(), (Base() / "e.upk").string(), packing.Progress()));
  EXPECT_EQ(ReadFile(Base() / "e.upk"), std::string(4, '\0'));
  EXPECT_THAT(packing.values(), ElementsAre(0.0f, 1.0f));

  Reports extracting;
  ASSERT_TRUE(Extract(Base() / "e.upk", Base() / "out", extracting));
  EXPECT_THAT(extracting.values(), ElementsAre(0.0f, 1.0f));
}

TEST_F(UpkTest, RoundTripGivesTheFilesBackTwiceInARow) {
  ASSERT_TRUE(UpkPackHelper::PackFolderAsync(ExampleFolder().string(), (Base() / "p.upk").string(), {}));
  const UpkFormat::Table table = TableOf(ReadFile(Base() / "p.upk"));
  ASSERT_TRUE(table);

  for (const char* out : {"out1", "out2"}) {
    SCOPED_TRACE(out);
    Reports reports;
    ASSERT_TRUE(Extract(Base() / "p.upk", Base() / out, reports));
    EXPECT_THAT(reports.failures(), IsEmpty());
    EXPECT_THAT(FilesUnder(Base() / out), ElementsAre("a.txt", "b/c.bin"));
    EXPECT_EQ(ReadFile(Base() / out / "a.txt"), "abc");
    EXPECT_EQ(ReadFile(Base() / out / "b/c.bin"), "12345");
    // One value after the first body's chunk; 1 only once everything is closed.
    EXPECT_THAT(reports.values(), ElementsAre(0.0f, static_cast<float>(table.entries[0].m_Size) / 8.0f, 1.0f));
  }
}

TEST_F(UpkTest, StartsAreTakenAsGiven) {
  // Both entries read the same 3 bytes, which lie after a gap behind the table.
  const auto at = static_cast<std::int32_t>(Package({{"/one", ""}, {"/two", ""}}).size() + 3);
  WriteFile(Base() / "p.upk", Package({{"/one", "", 0, at, 3}, {"/two", "---XYZ", 1, at, 3}}));

  Reports reports;
  ASSERT_TRUE(Extract(Base() / "p.upk", Base() / "out", reports));
  EXPECT_THAT(reports.failures(), IsEmpty());
  EXPECT_EQ(ReadFile(Base() / "out/one"), "XYZ");
  EXPECT_EQ(ReadFile(Base() / "out/two"), "XYZ");
}

TEST_F(UpkTest, EntriesLeadingOutsideTheOutputAreNotWritten) {
  WriteFile(Base() / "p.upk", Package({{"/ok.txt", "ok"},
                                       {"/../evil1", "x"},
                                       {"//abs_evil", "x"},
                                       {"/a/../../evil2", "x"},
                                       {"/C:/evil3", "x"},
                                       {"/sub\\..\\..\\evil4", "x"},
                                       {"/dir/", "x"},
                                       {"", "x"}}));
  Reports reports;
  ASSERT_TRUE(Extract(Base() / "p.upk", Base() / "out", reports));
  EXPECT_THAT(reports.failures(), IsEmpty());
  EXPECT_THAT(FilesUnder(Base()), ElementsAre("out/ok.txt", "p.upk"));
  EXPECT_FALSE(fs::exists(dataDir() / "evil1"));
  EXPECT_FALSE(fs::exists("/abs_evil"));
}

TEST_F(UpkTest, AMalformedPackageFailsBeforeAnythingIsWritten) {
  const std::string good = Package({{"/a", "aaaa"}, {"/b", "bbbb"}});
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string negative = good;
  negative[0] = '\xff';
  negative[1] = negative[2] = negative[3] = '\xff';
  const std::vector<Case> cases = {
      {"a short last body", good.substr(0, good.size() - 2)},
      {"a table cut short", good.substr(0, 10)},
      {"no count at all", ""},
      {"a negative count", negative},
      {"an id given twice", Package({{"/a", "aaaa", 5}, {"/b", "bbbb", 5}})},
      {"a body beyond the end", Package({{"/a", "aaaa", 0, 1000}})},
      {"a size beyond the end", Package({{"/a", "aaaa", 0, -1, 5}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Base());
    WriteFile(Base() / "p.upk", c.bytes);
    Reports reports;
    ASSERT_TRUE(Extract(Base() / "p.upk", Base() / "out", reports));
    EXPECT_EQ(reports.failures().size(), 1u);
    EXPECT_THAT(reports.values(), ElementsAre(0.0f));
    EXPECT_FALSE(fs::exists(Base() / "out/a"));
    EXPECT_FALSE(fs::exists(Base() / "out/b"));
  }
}

TEST_F(UpkTest, AMissingPackageFailsWithoutTheEnd) {
  Reports reports;
  ASSERT_TRUE(Extract(Base() / "none.upk", Base() / "out", reports));
  EXPECT_EQ(reports.failures().size(), 1u);
  EXPECT_THAT(reports.values(), ElementsAre(0.0f));
}

}  // namespace
