#include "startup/patch/ZipControl.h"

#include "startup/patch/testing/PatchFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>

namespace fs = std::filesystem;
using namespace patch_testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct Entry {
  std::string name;  // ending in '/': a folder
  std::string bytes;
  bool link = false;  // a symbolic link whose target is `bytes`
};

// An archive written entry by entry, names exactly as given.
void WriteZip(const fs::path& file, const std::vector<Entry>& entries) {
  fs::create_directories(file.parent_path());
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const Entry& e : entries) {
    if (!e.name.empty() && e.name.back() == '/') {
      ASSERT_GE(zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_RAW), 0);
      continue;
    }
    zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_RAW);
    ASSERT_GE(index, 0) << e.name;
    if (e.link)
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

class ZipControlTest : public PatchTest {
 protected:
  fs::path Dir() const { return dataDir() / "zip"; }

  std::shared_ptr<ZipControl::Extraction> Extract(const fs::path& zip, const fs::path& target,
                                                  std::function<void(float)> callback = {},
                                                  const std::string& password = "") {
    auto job = ZipControl::ExtractZip(zip.string(), target.string(), password, std::move(callback));
    EXPECT_TRUE(WaitFor([&] { return job->IsFinished(); }));
    return job;
  }
};

TEST_F(ZipControlTest, FileEntriesReportTheirPercentAndTheEndSetsDone) {
  WriteZip(Dir() / "a.zip", {{"dir/", ""}, {"dir/a", "A"}, {"dir/b", "B"}});
  Reports reports;
  const auto job = Extract(Dir() / "a.zip", Dir() / "out", reports.Progress());
  EXPECT_TRUE(job->IsDone());
  EXPECT_FALSE(job->IsFailed());
  EXPECT_THAT(reports.values(), ElementsAre(66.0f, 100.0f));
  EXPECT_EQ(job->Progress(), 100.0f);
  EXPECT_EQ(ReadFile(Dir() / "out/dir/a"), "A");
  EXPECT_EQ(ReadFile(Dir() / "out/dir/b"), "B");
  EXPECT_TRUE(ZipControl::ExtractZipIsDone());
}

TEST_F(ZipControlTest, AnArchiveEndingInAFolderOrWithoutEntriesIsDone) {
  WriteZip(Dir() / "b.zip", {{"a", "A"}, {"last/", ""}});
  EXPECT_TRUE(Extract(Dir() / "b.zip", Dir() / "out")->IsDone());
  // The end-of-directory record alone: an archive without entries.
  WriteFile(Dir() / "empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  EXPECT_TRUE(Extract(Dir() / "empty.zip", Dir() / "out")->IsDone());
}

TEST_F(ZipControlTest, AStopBetweenEntriesEndsBeforeTheNext) {
  WriteZip(Dir() / "c.zip", {{"one", "1"}, {"two", "2"}, {"three", "3"}});
  // The request arrives while the first entry is being written.
  const auto job = Extract(Dir() / "c.zip", Dir() / "out", [](float) { ZipControl::Close(); });
  EXPECT_FALSE(job->IsDone());
  EXPECT_FALSE(job->IsFailed());
  EXPECT_TRUE(job->IsStop());
  EXPECT_THAT(FilesUnder(Dir() / "out"), ElementsAre("one"));
}

TEST_F(ZipControlTest, EscapingNamesAndLinksAreNotWritten) {
  WriteZip(Dir() / "evil.zip", {{"ok.txt", "ok"},
                                {"../evil1", "x"},
                                {"/tmp/abs_evil_zip", "x"},
                                {"C:/evil2", "x"},
                                {"a\\..\\..\\evil3", "x"},
                                {"ok/../../evil4", "x"},
                                {"link", "..", true},
                                {"link/evil5", "x"},
                                {"up", "../../outside", true}});
  const auto job = Extract(Dir() / "evil.zip", Dir() / "target/inner");
  EXPECT_TRUE(job->IsDone());
  EXPECT_THAT(FilesUnder(Dir()), ElementsAre("evil.zip", "target/inner/link/evil5", "target/inner/ok.txt"));
  EXPECT_FALSE(fs::is_symlink(Dir() / "target/inner/link"));
  EXPECT_FALSE(fs::exists("/tmp/abs_evil_zip"));
}

TEST_F(ZipControlTest, ACorruptArchiveFailsAndSaysWhy) {
  const std::string body = RandomBytes(200000);
  WriteZip(Dir() / "good.zip", {{"big.bin", body}});
  const std::string good = ReadFile(Dir() / "good.zip");
  std::string damaged = good;
  // Deep inside the stored bytes of the one entry.
  for (std::size_t i = 1000; i < 150000; i += 4099) damaged[i] = static_cast<char>(damaged[i] ^ 0xff);
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c : std::vector<Case>{{"not an archive", "hello"},
                                         {"cut short", good.substr(0, good.size() / 2)},
                                         {"damaged data", damaged}}) {
    SCOPED_TRACE(c.what);
    WriteFile(Dir() / "bad.zip", c.bytes);
    const auto job = Extract(Dir() / "bad.zip", Dir() / "out");
    EXPECT_TRUE(job->IsFailed());
    EXPECT_FALSE(job->IsDone());
    EXPECT_FALSE(job->Error().empty());
    EXPECT_FALSE(fs::exists(Dir() / "out/big.bin")) << "no short file is left";
  }
  const auto missing = Extract(Dir() / "none.zip", Dir() / "out");
  EXPECT_TRUE(missing->IsFailed());
}

TEST_F(ZipControlTest, PackingCountsFilesEachTimeAndExtractsBack) {
  WriteFile(Dir() / "src/a.txt", "a");
  WriteFile(Dir() / "src/sub/b.txt", "bb");
  WriteFile(Dir() / "src/sub/deeper/c.meta", "ccc");
  EXPECT_EQ(ZipControl::FolderContentsCount((Dir() / "src").string()), 3);
  for (int round = 0; round < 2; ++round) {
    std::vector<int> percents;
    ASSERT_TRUE(ZipControl::CreateFastZip((Dir() / "src").string(), (Dir() / "p.zip").string(), "",
                                          [&](int p) { percents.push_back(p); }));
    EXPECT_THAT(percents, ElementsAre(33, 66, 100));
  }
  EXPECT_TRUE(Extract(Dir() / "p.zip", Dir() / "out")->IsDone());
  EXPECT_THAT(FilesUnder(Dir() / "out"), ElementsAre("a.txt", "sub/b.txt", "sub/deeper/c.meta"));
  EXPECT_EQ(ReadFile(Dir() / "out/sub/b.txt"), "bb");

  ASSERT_TRUE(ZipControl::CreateFastZip((Dir() / "src").string(), (Dir() / "locked.zip").string(), "secret", {}));
  EXPECT_TRUE(Extract(Dir() / "locked.zip", Dir() / "plain")->IsFailed());
  EXPECT_TRUE(Extract(Dir() / "locked.zip", Dir() / "opened", {}, "secret")->IsDone());
  EXPECT_EQ(ReadFile(Dir() / "opened/a.txt"), "a");
}

}  // namespace
