/*
 * Drives GamePatchControl through whole patch runs under the fixture's root folder, with archives
 * built by ZipControl and a download that is a plain file copy. Serve packs the archives a version
 * list names, Env hands the controller callbacks that read and count in the fixture, and
 * CheckPatch then runs as a task that the tests pump until the callback or a quit comes. The
 * callbacks read list, builtIn and running when they are called, not when Env builds them, so a
 * test must set these before it starts the check. A run is judged by what it leaves: names
 * fetched, counters, messages, version texts and unpacked files.
 */
#include "startup/patch/GamePatchControl.h"

#include "foundation/core/PathGuard.h"
#include "foundation/resources/BundleRoots.h"
#include "startup/patch/ZipControl.h"
#include "startup/patch/testing/PatchFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace patch_testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Brings the served file over at once: the chain, not the transfer, is
// under test here.
class CopyDownload : public HttpDownload {
 public:
  // Holds a reference to the fixture's list: each attempt gets its own CopyDownload, yet the names
  // of all attempts gather in one place, in order.
  CopyDownload(fs::path served, std::vector<std::string>& fetched) : served_(std::move(served)), fetched_(fetched) {}
  void DownloadFile(const std::string& inURL, const std::string& inSavePath, const std::string& inSaveFileName,
                    bool) override {
    // Skips past the last slash, so an address ending in /android/d104.zip is recorded as
    // d104.zip.
    fetched_.push_back(inURL.substr(inURL.rfind('/') + 1));
    std::error_code ec;
    fs::copy_file(served_ / inSaveFileName, fs::path(inSavePath) / inSaveFileName, fs::copy_options::overwrite_existing, ec);
    const auto size = static_cast<std::int64_t>(fs::file_size(served_ / inSaveFileName, ec));
    // Sizes and flags are all set before this call returns, so the controller's polling loop finds
    // the attempt done on its first look and waits for no poll interval.
    state_->total = size;
    state_->received = size;
    state_->progress = 1.0f;
    state_->done = true;
    state_->finished = true;
  }

 private:
  fs::path served_;
  std::vector<std::string>& fetched_;
};

// Reads what follows the last dot as a number, so that 1.0.10 ranks above 1.0.9 (10 against 9),
// which a text comparison would reverse. Text without a dot is read whole; an ending that is empty
// or does not begin with a number makes stoll throw and gives none.
std::optional<long long> LastNumber(const std::string& version) {
  const auto dot = version.rfind('.');
  try {
    return std::stoll(version.substr(dot == std::string::npos ? 0 : dot + 1));
  } catch (...) {
    return std::nullopt;
  }
}

// One row of the chain table: the state before the check, the list that is served, and what the
// check must leave behind. The last two fields have defaults, so a row that ends without a message
// can stop at the panel count.
struct ChainCase {
  const char* name;
  std::string installed;  // "Version.txt"; "" for none
  std::string builtIn;
  std::vector<GamePatchInfo> list;
  std::vector<std::string> fetched;
  std::string finalVersion;
  int panelsShown = 0;
  bool message = false;  // the check ends with a message
};

// Builds one list entry: its version, the version that follows (empty at the end of the chain),
// then the names of the full and the diff archive. An empty name means the entry has no such
// archive.
GamePatchInfo Entry(std::string version, std::string next, std::string full = "", std::string diff = "") {
  GamePatchInfo info;
  info.Version = std::move(version);
  info.NextVersion = std::move(next);
  info.PatchFileName = std::move(full);
  info.DiffPatchFileName = std::move(diff);
  return info;
}

// Owns the controller and everything its environment reads or counts. The environment's callbacks
// capture this fixture, so it must outlive the controller.
class ChainTest : public PatchTest {
 protected:
  void SetUp() override {
    PatchTest::SetUp();
    // Archive names are appended straight to this text, so it needs its closing slash.
    GamePatchControl::GamePatchURL = "http://patch.example/GamePatch/android/";
    // Answers Yes before ShowMessage returns, so a message does not hold up the run. Tests that
    // need another answer replace this handler before they start the check.
    AppServices::Current().MessageBoxControl.ShowMessage =
        [this](const std::string&, const std::string& content, std::function<void(MessageBoxResult)> answer, bool,
               bool) {
          messages.push_back(content);
          answer(MessageBoxResult::Yes);
        };
  }
  void TearDown() override {
    // The controller goes before the base fixture is taken down, since its tasks may still use
    // what that fixture holds.
    control.reset();
    PatchTest::TearDown();
  }

  fs::path Served() const { return root_ / "served"; }

  // Every archive the list names: its version's marker file and a manifest
  // holding the version, so the folder shows which patches went in.
  void Serve(const std::vector<GamePatchInfo>& list) {
    for (const GamePatchInfo& info : list) {
      for (const std::string& file : {info.PatchFileName, info.DiffPatchFileName}) {
        // A name such as ../d104.zip would land outside the served folder, so nothing is packed
        // for it; the row that uses one expects the check to end without a fetch.
        if (file.empty() || !PathGuard::IsPlainFileName(file)) continue;
        const fs::path stage = root_ / "stage" / file;
        // Each archive carries the path android with its own version, so a later patch overwrites
        // an earlier one, while the markers under v add up. After d104.zip and then d106.zip,
        // android reads 1.0.6 and v holds both markers.
        WriteFile(stage / "android", info.Version);
        WriteFile(stage / "v" / file, info.Version);
        fs::create_directories(Served());
        ASSERT_TRUE(ZipControl::CreateFastZip(stage.string(), (Served() / file).string(), "", {}));
      }
    }
  }

  GamePatchControl::Environment Env() {
    GamePatchControl::Environment env;
    env.Host = [this]() -> engine::Behaviour* { return &host(); };
    env.IsAssetBundleMode = [] { return true; };
    env.PatchList = [this]() -> const GamePatchList* { return &list; };
    env.Version = [this] { return running; };
    // Takes the installed version when its last number is at least the built-in one's. With 1.0.8
    // installed under a built-in 1.0.10, 8 is below 10 and running becomes 1.0.10; without an
    // installed version LastNumber gives none and the built-in one is taken as well.
    env.ResetVersion = [this] {
      const std::string patch = GamePatchControl::PatchVersion();
      const auto p = LastNumber(patch), b = LastNumber(builtIn);
      running = !patch.empty() && p && b && *p >= *b ? patch : builtIn;
    };
    env.InitBundles = [this]() -> engine::Task {
      ++bundleOpens;
      co_return;
    };
    // Stands for a player who agrees at once: go is called before this returns.
    env.ShowPatchPanel = [this](std::function<void()> go) {
      ++panelsShown;
      go();
    };
    env.HidePatchPanel = [this] { ++panelsHidden; };
    env.NewHttpDownload = [this] { return std::make_shared<CopyDownload>(Served(), fetched); };
    // Called on the downloader's size thread, so it only looks at a path and the file system and
    // touches no counter. A file that is not there gives -1, which the downloader treats as a
    // failed request.
    env.GetLength = [this](const std::string& url) {
      std::error_code ec;
      const auto size = fs::file_size(Served() / url.substr(url.rfind('/') + 1), ec);
      return ec ? std::int64_t{-1} : static_cast<std::int64_t>(size);
    };
    return env;
  }

  // Runs the check to its callback.
  void Check(const ChainCase& c) {
    builtIn = c.builtIn;
    list.List = c.list;
    Serve(c.list);
    // An empty installed version writes nothing, so the check meets no Version.txt at all rather
    // than an empty one.
    if (!c.installed.empty()) GamePatchControl::SetPatchVersion(c.installed);
    running = builtIn;
    control = std::make_unique<GamePatchControl>(Env());
    control->CheckPatch([this] { ++callbacks; });
    // A failed ASSERT leaves only this function; the calling test goes on to its own expectations.
    ASSERT_TRUE(PumpUntil(rt(), [&] { return callbacks > 0; })) << "the check ends";
  }

  std::unique_ptr<GamePatchControl> control;
  GamePatchList list;
  std::string builtIn;
  std::string running;
  std::vector<std::string> fetched;
  std::vector<std::string> messages;
  int bundleOpens = 0;
  int panelsShown = 0;
  int panelsHidden = 0;
  int callbacks = 0;
};

TEST_F(ChainTest, WalksTheVersionChain) {
  // In the third row nothing is installed and 1.0.3 runs, so the walk begins with full103.zip,
  // takes d104.zip, steps over 1.0.5, which names no archive, and ends with d106.zip: three
  // fetches and four bundle openings. In the fourth row the walk starts from the installed 1.0.8,
  // not the built-in 1.0.10, and takes the diff archive of 1.0.10 although a full one is listed.
  const std::vector<ChainCase> cases = {
      {"up to date", "1.0.3", "1.0.3", {Entry("1.0.3", "")}, {}, "1.0.3", 0},
      {"one patch",
       "1.0.3",
       "1.0.3",
       {Entry("1.0.3", "1.0.4"), Entry("1.0.4", "", "", "d104.zip")},
       {"d104.zip"},
       "1.0.4",
       1},
      {"several, from nothing installed",
       "",
       "1.0.3",
       {Entry("1.0.3", "1.0.4", "full103.zip"), Entry("1.0.4", "1.0.5", "", "d104.zip"), Entry("1.0.5", "1.0.6"),
        Entry("1.0.6", "", "", "d106.zip")},
       {"full103.zip", "d104.zip", "d106.zip"},
       "1.0.6",
       1},
      {"an older patch below a newer app",
       "1.0.8",
       "1.0.10",
       {Entry("1.0.8", "1.0.9"), Entry("1.0.9", "1.0.10", "", "d109.zip"), Entry("1.0.10", "", "full1010.zip", "d1010.zip")},
       {"d109.zip", "d1010.zip"},
       "1.0.10",
       1},
      {"no full patch for the running version",
       "",
       "1.0.3",
       {Entry("1.0.3", "1.0.4"), Entry("1.0.4", "", "", "d104.zip")},
       {"d104.zip"},
       "1.0.4",
       1},
      {"the installed patch is no longer listed: the full patch",
       "1.0.1",
       "1.0.3",
       {Entry("1.0.3", "1.0.4", "full103.zip"), Entry("1.0.4", "", "", "d104.zip")},
       {"full103.zip", "d104.zip"},
       "1.0.4",
       1},
      {"the installed patch is no longer listed and there is no full patch",
       "1.0.1",
       "1.0.3",
       {Entry("1.0.3", "1.0.4"), Entry("1.0.4", "", "", "d104.zip")},
       {},
       "1.0.1",
       0,
       true},
      {"a cycle stops at the repeated version",
       "1.0.3",
       "1.0.3",
       {Entry("1.0.3", "1.0.4"), Entry("1.0.4", "1.0.3", "", "d104.zip")},
       {"d104.zip"},
       "1.0.4",
       1},
      {"an entry naming its own version",
       "1.0.3",
       "1.0.3",
       {Entry("1.0.3", "1.0.3", "", "self.zip")},
       {},
       "1.0.3",
       0},
      {"a file name that is not plain ends the check",
       "1.0.3",
       "1.0.3",
       {Entry("1.0.3", "1.0.4"), Entry("1.0.4", "1.0.5", "", "../d104.zip"), Entry("1.0.5", "", "", "d105.zip")},
       {},
       "1.0.3",
       1,
       true},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture, so the files and counters of the row before must go. A leftover
    // Version.txt would count as an installed patch in the rows that start with none.
    fs::remove_all(dataDir());
    fs::create_directories(dataDir());
    fetched.clear();
    messages.clear();
    bundleOpens = panelsShown = panelsHidden = callbacks = 0;
    Check(c);

    EXPECT_EQ(callbacks, 1);
    EXPECT_THAT(fetched, ElementsAreArray(c.fetched));
    EXPECT_EQ(GamePatchControl::PatchVersion(), c.finalVersion);
    // Expected in the rows that end with a message too, since those fetch nothing.
    EXPECT_EQ(GamePatchControl::LastDownloadVersion(), "");
    EXPECT_EQ(panelsShown, c.panelsShown);
    // A panel that was shown must be hidden again, even when the check ends with a message.
    EXPECT_EQ(panelsHidden, c.panelsShown);
    // Once after each patch, once at the end.
    EXPECT_EQ(bundleOpens, static_cast<int>(c.fetched.size()) + 1);
    EXPECT_EQ(messages.size(), c.message ? 1u : 0u);
    for (const std::string& file : c.fetched) {
      EXPECT_TRUE(fs::exists(fs::path(GamePatchControl::GamePatchPath()) / "v" / file)) << file;
      EXPECT_FALSE(fs::exists(dataDir() / file)) << file << " is deleted once unpacked";
    }
    if (!c.fetched.empty()) {
      EXPECT_EQ(ReadFile(fs::path(GamePatchControl::GamePatchPath()) / "android"), c.finalVersion);
    }
  }
}

TEST_F(ChainTest, OutsideBundleModeTheCheckEndsAtOnce) {
  // The lambda is called in place, so that one callback can be swapped before the controller
  // receives the environment.
  control = std::make_unique<GamePatchControl>([&] {
    GamePatchControl::Environment env = Env();
    env.IsAssetBundleMode = [] { return false; };
    return env;
  }());
  control->CheckPatch([this] { ++callbacks; });
  // Nothing is pumped after CheckPatch, so the callback must have come before that call returned.
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(bundleOpens, 0);
}

TEST_F(ChainTest, ABrokenArchiveIsDeletedAndFetchedAgainWhenThePlayerSaysSo) {
  list.List = {Entry("1.0.3", "1.0.4"), Entry("1.0.4", "", "", "d104.zip")};
  Serve(list.List);
  // The sound bytes are kept aside: the file is spoiled for the first fetch and restored inside
  // the message handler, so the second fetch brings a good archive.
  const std::string good = ReadFile(Served() / "d104.zip");
  WriteFile(Served() / "d104.zip", "not a zip");
  GamePatchControl::SetPatchVersion("1.0.3");
  builtIn = running = "1.0.3";

  std::vector<std::pair<std::string, bool>> asked;
  AppServices::Current().MessageBoxControl.ShowMessage =
      [&](const std::string&, const std::string& content, std::function<void(MessageBoxResult)> answer, bool,
          bool withCancel) {
        asked.emplace_back(content, withCancel);
        // The host has the right file by the time the player tries again.
        WriteFile(Served() / "d104.zip", good);
        EXPECT_FALSE(fs::exists(dataDir() / "d104.zip")) << "the bad archive is gone";
        // The version being fetched is noted before it is installed, so it reads 1.0.4 while the
        // question is open and is empty once the patch is in.
        EXPECT_EQ(GamePatchControl::LastDownloadVersion(), "1.0.4");
        answer(MessageBoxResult::Yes);
      };
  control = std::make_unique<GamePatchControl>(Env());
  control->CheckPatch([this] { ++callbacks; });
  ASSERT_TRUE(PumpUntil(rt(), [&] { return callbacks > 0; }));
  EXPECT_THAT(asked, ElementsAre(std::make_pair(std::string("UI_GamePatch_DecompressFailed"), true)));
  EXPECT_THAT(fetched, ElementsAre("d104.zip", "d104.zip"));
  EXPECT_EQ(GamePatchControl::PatchVersion(), "1.0.4");
  EXPECT_EQ(GamePatchControl::LastDownloadVersion(), "");
}

TEST_F(ChainTest, ABrokenArchiveQuitsCleanlyWhenThePlayerSaysSo) {
  list.List = {Entry("1.0.3", "1.0.4"), Entry("1.0.4", "", "", "d104.zip")};
  fs::create_directories(Served());
  WriteFile(Served() / "d104.zip", "not a zip");
  GamePatchControl::SetPatchVersion("1.0.3");
  builtIn = running = "1.0.3";
  AppServices::Current().MessageBoxControl.ShowMessage =
      [&](const std::string&, const std::string&, std::function<void(MessageBoxResult)> answer, bool, bool) {
        answer(MessageBoxResult::Cancel);
      };
  control = std::make_unique<GamePatchControl>(Env());
  control->CheckPatch([this] { ++callbacks; });
  ASSERT_TRUE(PumpUntil(rt(), [&] { return control->QuitRequested(); }));
  // A few more frames give a late callback the chance to show itself; after a quit there must be
  // none.
  rt().RunFrames(5);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(GamePatchControl::PatchVersion(), "1.0.3");
  EXPECT_EQ(GamePatchControl::LastDownloadVersion(), "1.0.4") << "the next start tries this patch again";
  EXPECT_FALSE(fs::exists(dataDir() / "d104.zip"));
}

TEST_F(ChainTest, WithoutAMessageBoxAFailingPatchIsTriedAFewTimesThenTheGameQuits) {
  AppServices::Current().MessageBoxControl.ShowMessage = nullptr;
  list.List = {Entry("1.0.3", "1.0.4"), Entry("1.0.4", "", "", "d104.zip")};
  fs::create_directories(Served());
  WriteFile(Served() / "d104.zip", "not a zip");
  GamePatchControl::SetPatchVersion("1.0.3");
  builtIn = running = "1.0.3";
  control = std::make_unique<GamePatchControl>(Env());
  control->CheckPatch([this] { ++callbacks; });
  ASSERT_TRUE(PumpUntil(rt(), [&] { return control->QuitRequested(); }));
  // With nobody to ask, the first fetch is followed by exactly kUnattendedRetries more before the
  // quit.
  EXPECT_EQ(fetched.size(), 1u + GamePatchControl::kUnattendedRetries);
  EXPECT_EQ(callbacks, 0);
}

TEST_F(ChainTest, TheVersionFilesAreReplacedWhole) {
  GamePatchControl::SetPatchVersion("1.0.12");
  EXPECT_EQ(ReadFile(dataDir() / "Version.txt"), "1.0.12");
  // This text is one character shorter than the last. Writing over the old bytes in place would
  // leave 1.0.92, so reading back 1.0.9 shows that the whole file was replaced.
  GamePatchControl::SetPatchVersion("1.0.9");
  EXPECT_EQ(GamePatchControl::PatchVersion(), "1.0.9");
  GamePatchControl::SetLastDownloadVersion("1.0.10");
  EXPECT_EQ(BundleRoots::LastDownloadVersion(), "1.0.10") << "where the bundle loader looks";
  fs::remove(dataDir() / "Version.txt");
  EXPECT_EQ(GamePatchControl::PatchVersion(), "");

  // The folder is configured with a lower-case android and must come back as Android, in the data
  // path and in the patch folder below it.
  engine::Application::Configure(root_ / "content", root_ / "data" / "android" / "files");
  EXPECT_EQ(GamePatchControl::GetPersistentDataPath(), (root_ / "data" / "Android" / "files").generic_string());
  EXPECT_EQ(GamePatchControl::GamePatchPath(), (root_ / "data" / "Android" / "files" / "assetbundle").generic_string());
  // Both files live in the case-fixed folder.
  GamePatchControl::SetPatchVersion("1.0.13");
  GamePatchControl::SetLastDownloadVersion("1.0.14");
  EXPECT_EQ(ReadFile(root_ / "data" / "Android" / "files" / "Version.txt"), "1.0.13");
  EXPECT_EQ(ReadFile(root_ / "data" / "Android" / "files" / "LastDownload.txt"), "1.0.14");
}

// Walking back from 1.0.7 passes 1.0.6 and stops at 1.0.5, because that entry is a reset, although
// 1.0.4 leads to it. A reset entry is its own first patch, and so is 1.0.4, which no entry leads
// to.
TEST_F(ChainTest, TheFirstPatchOfAResetRunIsFoundWalkingBack) {
  GamePatchInfo reset = Entry("1.0.5", "1.0.6", "full105.zip");
  reset.PatchReset = true;
  list.List = {Entry("1.0.4", "1.0.5"), reset, Entry("1.0.6", "1.0.7"), Entry("1.0.7", "")};
  control = std::make_unique<GamePatchControl>(Env());
  EXPECT_EQ(control->GetFirstPatchInfo(&list.List[3])->Version, "1.0.5");
  EXPECT_EQ(control->GetFirstPatchInfo(&list.List[1])->Version, "1.0.5");
  EXPECT_EQ(control->GetFirstPatchInfo(&list.List[0])->Version, "1.0.4");
}

}  // namespace
