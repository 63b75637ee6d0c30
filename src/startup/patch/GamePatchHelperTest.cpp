/*
 * Runs the 7z helper and the unpacking routes on real archives, built in the fixture's data
 * folder, and checks the files on disk afterwards. 7z archives are written directly with
 * libarchive, so they can hold links and hostile names; zip, LZMA and UPK archives come from the
 * project's own packers. A route is started on the fixture's host, and Finish must succeed before
 * a test reads the values and failures collected in its Reports. The order of those values, and
 * what is already deleted when 1 arrives, is as much under test as the unpacked content.
 */
#include "startup/patch/GamePatchHelper.h"

#include "startup/patch/LZMAHelper.h"
#include "startup/patch/SevenZipHelper.h"
#include "startup/patch/UpkPackHelper.h"
#include "startup/patch/ZipControl.h"
#include "startup/patch/testing/PatchFixture.h"

#include "engine/runtime/Time.h"

#include <archive.h>
#include <archive_entry.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace fs = std::filesystem;
using namespace patch_testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The tail from the first exact match on, or an empty vector when there is none. It cuts off the
// values of the zip stage, whose number depends on how frames and worker interleave.
std::vector<float> From(const std::vector<float>& values, float first) {
  auto at = std::find(values.begin(), values.end(), first);
  return std::vector<float>(at, values.end());
}

// The body is the content of a file or the target of a link, and is not used for a folder. With
// the kind defaulting to File, two strings are enough for a plain entry.
struct Item {
  enum Kind { File, Folder, Link };
  std::string name;
  std::string body;
  Kind kind = File;
};

// A 7z archive of the items, in order; a link points at its body.
void Write7z(const fs::path& file, const std::vector<Item>& items) {
  fs::create_directories(file.parent_path());
  archive* out = archive_write_new();
  // A failed ASSERT leaves only this function, not the test that called it.
  ASSERT_EQ(archive_write_set_format_7zip(out), ARCHIVE_OK);
  ASSERT_EQ(archive_write_open_filename(out, file.c_str()), ARCHIVE_OK);
  for (const Item& item : items) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, item.name.c_str());
    if (item.kind == Item::Folder) {
      archive_entry_set_filetype(entry, AE_IFDIR);
      archive_entry_set_perm(entry, 0755);
    } else if (item.kind == Item::Link) {
      archive_entry_set_filetype(entry, AE_IFLNK);
      archive_entry_set_symlink(entry, item.body.c_str());
      archive_entry_set_perm(entry, 0777);
    } else {
      archive_entry_set_filetype(entry, AE_IFREG);
      archive_entry_set_perm(entry, 0644);
      // The size is declared before the header is written and must match the bytes that follow, or
      // the write below would not take the whole body.
      archive_entry_set_size(entry, static_cast<la_int64_t>(item.body.size()));
    }
    EXPECT_EQ(archive_write_header(out, entry), ARCHIVE_OK) << item.name;
    // Folders have no data, and a link's target already went into its entry.
    if (item.kind == Item::File) {
      EXPECT_EQ(archive_write_data(out, item.body.data(), item.body.size()), static_cast<la_ssize_t>(item.body.size()));
    }
    archive_entry_free(entry);
  }
  // The 7z format keeps the headers that describe its entries at the end, so the archive is
  // readable only after a successful close.
  EXPECT_EQ(archive_write_close(out), ARCHIVE_OK);
  archive_write_free(out);
}

// Progress values with the game time each came at.
struct Timed {
  std::vector<std::pair<float, float>> reports;  // (time, value)
  // Notes the game time and the value, then passes the value on. The callback holds a pointer to
  // this object, which must therefore outlive the route.
  std::function<void(float)> Progress(std::function<void(float)> inner) {
    return [this, inner = std::move(inner)](float v) {
      reports.emplace_back(engine::Time::time(), v);
      inner(v);
    };
  }
};

class SevenZipHelperTest : public patch_testing::PatchTest {
 protected:
  fs::path Dir() const { return dataDir() / "7z"; }
};

TEST_F(SevenZipHelperTest, ListsAndExtractsEntriesWithTheirPathsAndCountsEach) {
  const std::string big = RandomBytes(200000);
  // The entries cover the special cases: a folder with its own entry, a file inside it and a file
  // without any bytes.
  Write7z(Dir() / "p.7z", {{"android", "manifest"}, {"ui", "", Item::Folder}, {"ui/main.ab", big}, {"c.ab", ""}});
  const SevenZipHelper helper(Dir());

  const std::optional<SevenZipHelper::Listing> listing = helper.List("p.7z");
  ASSERT_TRUE(listing);
  EXPECT_EQ(listing->fileCount, 4);
  // "manifest" is 8 bytes long; the folder and the empty file add nothing, so the total is 200008.
  EXPECT_EQ(listing->totalSize, static_cast<std::int64_t>(8 + big.size()));
  std::vector<std::string> files;
  std::vector<std::string> folders;
  for (const auto& e : listing->entries) (e.isDirectory ? folders : files).push_back(e.name);
  EXPECT_THAT(files, ElementsAre("android", "ui/main.ab", "c.ab"));
  // Compared by prefix, so the test holds whether or not the folder's name ends with a separator.
  EXPECT_THAT(folders, ElementsAre(::testing::StartsWith("ui")));

  std::atomic<int> extracted{0};
  std::vector<int> results;
  EXPECT_EQ(helper.ExtractAll("p.7z", "out", &extracted,
                              [&](int, const SevenZipHelper::Entry&, int result) { results.push_back(result); }),
            SevenZipHelper::kWritten);
  // The folder and the empty file are counted too. The single-7z route relies on this when it
  // compares the count with the listed total.
  EXPECT_EQ(extracted.load(), 4);
  EXPECT_THAT(results, ElementsAre(1, 1, 1, 1));
  EXPECT_EQ(ReadFile(Dir() / "out/android"), "manifest");
  EXPECT_EQ(ReadFile(Dir() / "out/ui/main.ab"), big);
  // An empty entry carries no data, yet its file must still be created.
  EXPECT_TRUE(fs::is_regular_file(Dir() / "out/c.ab"));
}

TEST_F(SevenZipHelperTest, RefusesLinksAndNamesLeadingOutsideAndGoesOn) {
  // Each bad name takes another way out: a leading "..", an absolute path, ".." behind a folder,
  // and a link followed by an entry that would pass through it.
  Write7z(Dir() / "p.7z", {{"../evil.ab", "x"},
                           {"/abs.ab", "x"},
                           {"ui/../../evil2.ab", "x"},
                           {"link", "/etc/passwd", Item::Link},
                           {"good.ab", "g"},
                           {"link/through.ab", "x"}});
  // A link already in the folder does not lead a file out of it either.
  fs::create_directories(Dir() / "out");
  fs::create_directories(Dir() / "elsewhere");
  // The name "hop/x.ab" looks harmless as text. Only a look at the folder on disk shows that "hop"
  // leads elsewhere.
  fs::create_directory_symlink(Dir() / "elsewhere", Dir() / "out/hop");
  Write7z(Dir() / "q.7z", {{"hop/x.ab", "x"}});

  std::atomic<int> extracted{0};
  std::vector<int> results;
  const SevenZipHelper helper(Dir());
  EXPECT_EQ(helper.ExtractAll("p.7z", "out", &extracted,
                              [&](int, const SevenZipHelper::Entry&, int result) { results.push_back(result); }),
            SevenZipHelper::kWritten);
  // The same counter and result list are used again, so the checks below cover both archives
  // together.
  EXPECT_EQ(helper.ExtractAll("q.7z", "out", &extracted,
                              [&](int, const SevenZipHelper::Entry&, int result) { results.push_back(result); }),
            SevenZipHelper::kWritten);
  // "link/through.ab" is a plain path once the link itself is refused.
  EXPECT_THAT(results, ElementsAre(0, 0, 0, 0, 1, 1, 0));
  EXPECT_EQ(extracted.load(), 7) << "refused entries are passed, not failed";
  EXPECT_EQ(ReadFile(Dir() / "out/good.ab"), "g");
  EXPECT_FALSE(fs::is_symlink(Dir() / "out/link"));
  // "link" was created as an ordinary folder for this file.
  EXPECT_EQ(ReadFile(Dir() / "out/link/through.ab"), "x");
  EXPECT_FALSE(fs::exists(Dir() / "evil.ab"));
  EXPECT_FALSE(fs::exists(dataDir() / "evil2.ab"));
  EXPECT_FALSE(fs::exists(Dir() / "elsewhere/x.ab"));
}

TEST_F(SevenZipHelperTest, AMissingOrCorruptArchiveFails) {
  Write7z(Dir() / "whole.7z", {{"a.ab", RandomBytes(100000)}, {"b.ab", RandomBytes(100000, 9)}});
  const std::string whole = ReadFile(Dir() / "whole.7z");
  // Half of the file has lost the headers at its end, so this archive cannot even be opened
  // properly.
  WriteFile(Dir() / "cut.7z", whole.substr(0, whole.size() / 2));
  std::string flipped = whole;
  // Inverts the bytes from 100 to 999 and leaves the length and the beginning alone, so this
  // damage is of another kind than a missing end.
  for (std::size_t i = 100; i < 1000; ++i) flipped[i] = static_cast<char>(~flipped[i]);
  WriteFile(Dir() / "flipped.7z", flipped);
  WriteFile(Dir() / "junk.7z", "7z but nothing more");

  const SevenZipHelper helper(Dir());
  for (const std::string name : {"none.7z", "junk.7z", "cut.7z", "flipped.7z"}) {
    SCOPED_TRACE(name);
    std::string why;
    EXPECT_EQ(helper.ExtractAll(name, "out", nullptr, {}, &why), SevenZipHelper::kFailed);
    EXPECT_FALSE(why.empty());
    // Passes when the first file is absent or has its full 100000 bytes; anything in between would
    // be a partial file left behind.
    EXPECT_FALSE(fs::exists(Dir() / "out/a.ab") && ReadFile(Dir() / "out/a.ab").size() != 100000)
        << "a file cut short is not left";
  }
  EXPECT_FALSE(helper.List("none.7z"));
  EXPECT_FALSE(helper.List("junk.7z"));
}

class GamePatchHelperTest : public PatchTest {
 protected:
  // The archives and their sources stay apart from the target, so a listing of the target shows
  // only what a route or the test itself put there.
  fs::path Dir() const { return dataDir() / "helper"; }
  fs::path Target() const { return dataDir() / "assetbundle"; }

  void Zip(const fs::path& folder, const fs::path& zip) {
    ASSERT_TRUE(ZipControl::CreateFastZip(folder.string(), zip.string(), "", {}));
  }

  // A zip-of-LZMA patch: each file compressed under its own name, listed.
  void ManyLZMA(const std::vector<std::pair<std::string, std::string>>& rows, const fs::path& zip,
                bool withList = true) {
    const fs::path stage = Dir() / "stage";
    // A test may call this more than once, and files staged by an earlier call would end up in the
    // next zip.
    fs::remove_all(stage);
    std::string list = "LZMA,FilePath\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Rows get the names f0, f1 and so on. A first row for "android" is thus stored as "f0.lzma"
      // and listed as "f0,android", without the extension that the route adds itself.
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

  // When Finish gives up, the ASSERT returns from this method only, and the checks in the calling
  // test still run on what was collected.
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
  // Unpacking a patch must leave files of earlier ones in place; the final listing includes this
  // one.
  WriteFile(Target() / "older.ab", "from an earlier patch");

  Reports reports;
  bool archiveGoneAtOne = false;
  auto progress = reports.Progress();
  GamePatchHelper::ExtractPatch(
      host(), (Dir() / "p.zip").string(), Target().string(),
      [&](float v) {
        // Looks at the disk at the very moment 1 is delivered. A check after the route would not
        // show whether the deletion came before the report.
        if (v == 1.0f) archiveGoneAtOne = !fs::exists(Dir() / "p.zip");
        progress(v);
      },
      reports.Failed());
  ASSERT_TRUE(Finish(reports));
  EXPECT_THAT(reports.failures(), IsEmpty());
  // Four entries stand at 25, 50, 75 and 100 percent. The first three arrive as they are; the 100
  // is withheld, and the single 1 comes from the route after the deletion.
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
  // The archive is looked for before any work starts, so not one value is reported.
  EXPECT_THAT(missing.values(), IsEmpty());

  WriteFile(Dir() / "bad.zip", "PK but nothing more");
  Reports corrupt;
  Run(GamePatchHelper::CoExtractPatchByZip((Dir() / "bad.zip").string(), Target().string(), corrupt.Progress(),
                                           corrupt.Failed()),
      corrupt);
  EXPECT_EQ(corrupt.failures().size(), 1u);
  // Deletion comes only after a complete extraction, so the corrupt archive is still there.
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
  // The zip's own values are scaled into the first quarter and their number varies, so they are
  // only required to stay below 0.25.
  EXPECT_TRUE(std::all_of(values.begin(), std::find(values.begin(), values.end(), 0.25f),
                          [](float v) { return v < 0.25f; }));
  // Each of the four rows adds 0.1875 to the 0.25 of the zip. The last row shows 0.98 where the
  // sum would be 1, and 0.99 and 1 enclose the removal of the temporary folder.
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
  // With no row to expand, nothing comes between the end of the zip stage and the cleanup.
  EXPECT_THAT(From(reports.values(), 0.25f), ElementsAre(0.25f, 0.99f, 1.0f));
  EXPECT_THAT(FilesUnder(Target()), IsEmpty());
}

// A row with the packer's leading '/' lands in the target; a row that leads
// anywhere else is skipped.
TEST_F(GamePatchHelperTest, ListRowsLeadingOutsideAreSkipped) {
  ManyLZMA({{"good.ab", "g"}, {"../evil.ab", "x"}, {"//abs.ab", "x"}, {"ui/../../evil2", "x"}, {"/ui/lead.ab", "l"},
            {"/../evil3", "x"}},
           Dir() / "p.zip");
  // A name that is not a plain file name is refused too.
  const fs::path stage = Dir() / "stage";
  // The target of this row is fine, but its first column would read a file outside the temporary
  // folder. The stage was already zipped by the helper, so it is zipped again with the longer
  // list.
  WriteFile(stage / "LZMAList.txt", ReadFile(stage / "LZMAList.txt") + "../f0,sneaky.ab\n");
  Zip(stage, Dir() / "p.zip");

  Reports reports;
  Run(GamePatchHelper::CoExtractPatchByManyLZMA((Dir() / "p.zip").string(), Target().string(), reports.Progress(),
                                                reports.Failed()),
      reports);
  // Refused rows are logged and counted as done; they do not fail the route.
  EXPECT_THAT(reports.failures(), IsEmpty());
  // Searches the whole data folder, since a stray file could land beside the target. The test's
  // own material under "helper/" is taken out, and a temporary folder with files left in the
  // target would show up here as well.
  std::vector<std::string> written = FilesUnder(dataDir());
  std::erase_if(written, [](const std::string& file) { return file.starts_with("helper/"); });
  EXPECT_THAT(written, ElementsAre("assetbundle/good.ab", "assetbundle/ui/lead.ab"));
  EXPECT_EQ(ReadFile(Target() / "ui/lead.ab"), "l");
  // The row "//abs.ab" keeps one '/' after the first is dropped, which would make it an absolute
  // path.
  EXPECT_FALSE(fs::exists("/abs.ab"));
}

TEST_F(GamePatchHelperTest, TheUpkRouteExpandsThePackageThenTheFiles) {
  WriteFile(Dir() / "src/android", "manifest");
  WriteFile(Dir() / "src/ui/main.ab", RandomBytes(5000));
  const std::string package = GamePatchHelper::UpkPackagePath((Dir() / "p.zip").string());
  EXPECT_EQ(package, (Dir() / "p.upk").string());
  ASSERT_TRUE(UpkPackHelper::PackFolderAsync((Dir() / "src").string(), package, {}));
  ASSERT_TRUE(LZMAHelper::CreateLZMA(package, (Dir() / "p.zip").string(), {}));
  // With the package gone, the route has to produce it again from the archive and cannot skip its
  // first stage.
  fs::remove(package);

  Reports reports;
  Run(GamePatchHelper::CoExtractPatchByUPK((Dir() / "p.zip").string(), Target().string(), reports.Progress(),
                                           reports.Failed()),
      reports);
  EXPECT_THAT(reports.failures(), IsEmpty());
  const std::vector<float> values = reports.values();
  // The two stages share one scale, 0 to 0.75 and 0.75 to 1, so the values must not fall where the
  // second begins.
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_EQ(values.back(), 1.0f);
  EXPECT_EQ(std::count(values.begin(), values.end(), 1.0f), 1);
  EXPECT_EQ(ReadFile(Target() / "ui/main.ab"), ReadFile(Dir() / "src/ui/main.ab"));
  EXPECT_FALSE(fs::exists(Dir() / "p.zip"));
  // The expanded package is an intermediate file and goes the same way as the archive.
  EXPECT_FALSE(fs::exists(package));

  Reports nothing;
  // The first run deleted both inputs, so a second one has nothing to start from and must fail.
  Run(GamePatchHelper::CoExtractPatchByUPK((Dir() / "p.zip").string(), Target().string(), nothing.Progress(),
                                           nothing.Failed()),
      nothing);
  EXPECT_EQ(nothing.failures().size(), 1u) << "neither the archive nor the package: nothing was unpacked";
}

TEST_F(GamePatchHelperTest, TheSingle7zRouteCreepsUntilTheFirstEntryThenEndsOnceAllAreOut) {
  Write7z(Dir() / "p.7z", {{"android", "manifest"}, {"ui/a.ab", "aaa"}, {"ui/b.ab", RandomBytes(50000)}});
  WriteFile(Target() / "older.ab", "from an earlier patch");
  Reports reports;
  Timed timed;
  bool archiveGoneAtOne = false;
  auto progress = timed.Progress(reports.Progress());
  // Relative paths are taken from the persistent data folder.
  Run(GamePatchHelper::CoExtractPatchBy7z(
          "helper/p.7z", "assetbundle",
          [&](float v) {
            if (v == 1.0f) archiveGoneAtOne = !fs::exists(Dir() / "p.7z");
            progress(v);
          },
          reports.Failed()),
      reports);
  EXPECT_THAT(reports.failures(), IsEmpty());
  const auto& r = timed.reports;
  ASSERT_GE(r.size(), 2u);
  // The creep starts with its first step of 0.01, not with 0.
  EXPECT_FLOAT_EQ(r.front().second, 0.01f);
  // With three entries, one extracted entry already gives a third, so values below that can only
  // come from the creep. The bound on the index leaves out the final 1.
  for (std::size_t i = 1; i + 1 < r.size() && r[i].second < 1.0f / 3.0f; ++i) {
    EXPECT_NEAR(r[i].second - r[i - 1].second, 0.01f, 1e-5f) << i;
    // The time is game time, so the 3-second steps are compared with a small allowance for the
    // frame on which the wait ends.
    EXPECT_NEAR(r[i].first - r[i - 1].first, 3.0f, 0.05f) << i;
  }
  EXPECT_EQ(r.back().second, 1.0f);
  EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const auto& t) { return t.second == 1.0f; }), 1);
  EXPECT_TRUE(archiveGoneAtOne);
  EXPECT_THAT(FilesUnder(Target()), ElementsAre("android", "older.ab", "ui/a.ab", "ui/b.ab"));
  EXPECT_EQ(ReadFile(Target() / "ui/a.ab"), "aaa");
}

TEST_F(GamePatchHelperTest, The7zRoutesFailOnAMissingOrCorruptArchiveAndKeepIt) {
  Write7z(Dir() / "whole.7z", {{"a.ab", RandomBytes(100000)}, {"b.ab", RandomBytes(100000, 9)}});
  const std::string whole = ReadFile(Dir() / "whole.7z");
  WriteFile(Dir() / "cut.7z", whole.substr(0, whole.size() / 2));
  // A zip whose inner 7z archive is cut short.
  WriteFile(Dir() / "inner/base.7z", whole.substr(0, whole.size() / 2));
  // This zip is sound and only its content is damaged, so the failure arises in the worker after
  // the zip stage has passed.
  Zip(Dir() / "inner", Dir() / "bad.zip");
  WriteFile(Dir() / "junk.zip", "PK but nothing more");

  struct Case {
    const char* archive;
    bool many;
  };
  for (const Case c : {Case{"none.7z", false}, Case{"cut.7z", false}, Case{"none.zip", true},
                       Case{"junk.zip", true}, Case{"bad.zip", true}}) {
    SCOPED_TRACE(c.archive);
    const std::string archive = (Dir() / c.archive).string();
    Reports reports;
    Run(c.many ? GamePatchHelper::CoExtractPatchByMany7z(archive, Target().string(), reports.Progress(),
                                                         reports.Failed())
               : GamePatchHelper::CoExtractPatchBy7z(archive, Target().string(), reports.Progress(), reports.Failed()),
        reports);
    // A failure must be reported once, whether it is found before the work, by the zip stage or by
    // the 7z worker.
    EXPECT_EQ(reports.failures().size(), 1u);
    // Earlier values are allowed, as a route may have shown progress before it failed, but 1 is
    // kept for success.
    EXPECT_THAT(reports.values(), ::testing::Not(::testing::Contains(1.0f)));
    // The search gives 0 only for names that start with "none", which never existed. For the
    // others the archive must still be there.
    EXPECT_EQ(fs::exists(archive), std::string(c.archive).rfind("none", 0) != 0);
  }
}

TEST_F(GamePatchHelperTest, TheZipOf7zRouteUnpacksEachArchiveAndCopiesLooseFiles) {
  Write7z(Dir() / "stage/base.7z", {{"android", "manifest"}, {"AssetBundleLink.txt", "links"}});
  const std::string main = RandomBytes(30000);
  Write7z(Dir() / "stage/ui.7z", {{"ui/main.ab", main}, {"ui/fonts.ab", "fonts"}});
  WriteFile(Dir() / "stage/loose.txt", "new");
  Zip(Dir() / "stage", Dir() / "p.zip");
  WriteFile(Target() / "older.ab", "from an earlier patch");
  // Left by a run that was cut off.
  WriteFile(dataDir() / "temp/stale.7z", "not an archive");
  // The copy of the loose file has to replace this one instead of failing because the name is
  // taken.
  WriteFile(dataDir() / "loose.txt", "old");

  Reports reports;
  bool archiveGoneAtOne = false;
  auto progress = reports.Progress();
  Run(GamePatchHelper::CoExtractPatchByMany7z(
          (Dir() / "p.zip").string(), Target().string(),
          [&](float v) {
            // Both the zip and the temporary folder must be gone when 1 is delivered, not just
            // when the route has ended.
            if (v == 1.0f) archiveGoneAtOne = !fs::exists(Dir() / "p.zip") && !fs::exists(dataDir() / "temp");
            progress(v);
          },
          reports.Failed()),
      reports);
  EXPECT_THAT(reports.failures(), IsEmpty());
  const std::vector<float> values = reports.values();
  ASSERT_FALSE(values.empty());
  // The zip's share, the easing and the last climb follow one another, and none of them may start
  // below the value shown before.
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  // The zip stage fills only the first tenth, so a larger first value would mean a wrong scale.
  EXPECT_LE(values.front(), 0.1f);
  EXPECT_EQ(values.back(), 1.0f);
  EXPECT_EQ(std::count(values.begin(), values.end(), 1.0f), 1);
  ASSERT_GE(values.size(), 2u);
  // The value before the final 1 comes from repeated float additions of 0.01, hence the small
  // tolerance.
  EXPECT_GE(values[values.size() - 2], 0.99f - 1e-4f) << "climbs to 0.99 before the end";
  EXPECT_TRUE(archiveGoneAtOne);
  // The loose file is missing from this list on purpose: it belongs in the data folder itself,
  // where the last check finds it with its new content.
  EXPECT_THAT(FilesUnder(Target()),
              ElementsAre("AssetBundleLink.txt", "android", "older.ab", "ui/fonts.ab", "ui/main.ab"));
  EXPECT_EQ(ReadFile(Target() / "ui/main.ab"), main);
  EXPECT_EQ(ReadFile(Target() / "ui/fonts.ab"), "fonts");
  EXPECT_EQ(ReadFile(dataDir() / "loose.txt"), "new");
}

}  // namespace
