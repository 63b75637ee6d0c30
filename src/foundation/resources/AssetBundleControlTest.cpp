/*
 * Drives the bundle control through bundle files, manifests and link tables that the fixture
 * writes to disk. Tests start coroutines on the one shared control, then run frames until the
 * callbacks have set their flags. Where a result must come within the call, it is checked with no
 * frames run in between. Manifests and link tables have to be on disk before OpenRoots, which
 * reads them. The last test covers the link table alone.
 */
#include "foundation/resources/AssetBundleControl.h"

#include "foundation/resources/AssetBundleFileLink.h"
#include "foundation/resources/testing/BundleFixture.h"

#include <gtest/gtest.h>

namespace {

using resources_testing::BundleTest;
using BundlePtr = std::shared_ptr<AssetBundle>;

// Control() goes through Instance() each time rather than keeping a reference, so the first use
// inside a test can itself be what is tested, as with the device model.
class AssetBundleControlTest : public BundleTest {
 protected:
  AssetBundleControl& Control() { return AssetBundleControl::Instance(); }

  // Starts a task on the loader that records what its callback got.
  struct Result {
    // True with an empty bundle means the open failed; false means no answer has come yet.
    bool called = false;
    // Shows a request that is answered twice, which the flag alone would hide.
    int calls = 0;
    BundlePtr bundle;
  };
  // The callback shares ownership of the result, so a late answer still has somewhere to write.
  // The result may already be filled on return, since an open bundle and a synchronous open answer
  // within the call.
  std::shared_ptr<Result> Open(const std::filesystem::path& file) {
    auto result = std::make_shared<Result>();
    Control().StartCoroutine(Control().LoadFromFileAsync(file.string(), false, false, [result](BundlePtr b) {
      result->called = true;
      ++result->calls;
      result->bundle = std::move(b);
    }));
    return result;
  }
  // Loads through the link table by folder and name. The separate done flag is needed because an
  // empty handle is a valid answer: without it, "not found" and "not answered yet" would look the
  // same.
  template <class T>
  std::shared_ptr<typename AssetKind<T>::Stored> LoadAsset(const std::string& folder, const std::string& name,
                                                           std::shared_ptr<bool> done) {
    auto stored = std::make_shared<typename AssetKind<T>::Stored>();
    Control().StartCoroutine(Control().LoadAsset<T>(folder, name, false, [stored, done](typename AssetKind<T>::Handle h) {
      *stored = h;
      *done = true;
    }));
    return stored;
  }
};

// Requests for one file join the open already under way instead of starting their own, and all get
// the same bundle object.
TEST_F(AssetBundleControlTest, ConcurrentRequestsShareOneOpenAndAreAnsweredInOrder) {
  const auto file = WriteBundle(Shipped(), "ui/a.assetbundle", {{"A", BundleAssetType::Text, "a"}});
  // The callbacks hold these vectors by reference, so the test has to wait for all three answers
  // before it goes on.
  std::vector<int> order;
  std::vector<BundlePtr> got;
  for (int i = 0; i < 3; ++i)
    Control().StartCoroutine(Control().LoadFromFileAsync(file.string(), false, false, [&, i](BundlePtr b) {
      order.push_back(i);
      got.push_back(std::move(b));
    }));
  // Three requests, one entry: the second and third found the key of the first already in the map.
  EXPECT_EQ(Control().DownloadingWWWs.size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  ASSERT_TRUE(got[0]);
  EXPECT_EQ(got[1], got[0]);
  EXPECT_EQ(got[2], got[0]);
  // The entry goes once the waiting requests are answered; one left behind would make later
  // requests wait on an open that has ended.
  EXPECT_TRUE(Control().DownloadingWWWs.empty());

  // Already open: answered within the call, even asked for in other letter
  // case, since the key ignores it.
  std::string upper = file.string();
  // The cast to unsigned char is required, because toupper is undefined for the negative values a
  // plain char can hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto again = Open(upper);
  EXPECT_TRUE(again->called);
  EXPECT_EQ(again->bundle, got[0]);
  // The key made from the upper-case path finds the entry stored under the original path, so no
  // second copy was opened.
  EXPECT_EQ(Control().LoadedAssetBundleMap.count(AssetBundleControl::BundleKey(upper)), 1u);
}

// The second argument, true, picks the web reader. The bundle it opens goes into the same map as
// the others.
TEST_F(AssetBundleControlTest, TheWebReaderOpensABundleFromItsBytes) {
  const auto file = WriteBundle(Shipped(), "ui/w.assetbundle", {{"W", BundleAssetType::Text, "w"}});
  BundlePtr got;
  Control().StartCoroutine(Control().LoadFromFileAsync(file.string(), true, false, [&](BundlePtr b) { got = b; }));
  ASSERT_TRUE(RunUntil([&] { return got != nullptr; }));
  EXPECT_EQ(got->LoadAsset("W")->text->text, "w");
  // The bundle is read straight after Open with no frame run, which works only because the file is
  // already open.
  EXPECT_EQ(Open(file)->bundle, got) << "shared like any other open";
}

// The file on disk is a good bundle, so the empty results come from its name and not from a failed
// read. Both ways of opening skip it without a log line.
TEST_F(AssetBundleControlTest, FontBundlesAreNeverOpened) {
  const auto file = WriteBundle(Shipped(), "ui/uifont.assetbundle", {{"F", BundleAssetType::Text, "f"}});
  engine::testing::LogCapture log;
  auto result = Open(file);
  EXPECT_TRUE(result->called);
  EXPECT_FALSE(result->bundle);
  EXPECT_FALSE(Control().LoadFromFile(file.string()));
  EXPECT_TRUE(log.Lines().empty());
}

// An open without blocking that fails leaves no entry behind, so the next request goes to the disk
// again and finds a file that has arrived since.
TEST_F(AssetBundleControlTest, AFailedOpenIsTriedAgainNextTimeWithoutBlocking) {
  const auto file = Shipped() / "late.assetbundle";
  engine::testing::LogCapture log;
  auto first = Open(file);
  ASSERT_TRUE(RunUntil([&] { return first->called; }));
  EXPECT_FALSE(first->bundle);
  EXPECT_EQ(log.Count("Tobin Load AB Fail....  AB==null :" + AssetBundleControl::BundleKey(file.string())), 1);
  EXPECT_TRUE(Control().LoadedAssetBundleMap.empty());

  // Written under the same file name, so the second request has the same key as the failed one.
  WriteBundle(Shipped(), file.filename().string(), {{"A", BundleAssetType::Text, "a"}});
  auto second = Open(file);
  ASSERT_TRUE(RunUntil([&] { return second->called; }));
  EXPECT_TRUE(second->bundle);
  // The retry must answer only its own caller; the first one had its answer when the open failed.
  EXPECT_EQ(first->calls, 1);
  EXPECT_EQ(second->calls, 1);
}

// A failed synchronous open stays until the release; an open without
// blocking reports it and tries again.
TEST_F(AssetBundleControlTest, AFailedSynchronousOpenIsRememberedUntilTheRelease) {
  const auto file = Shipped() / "late_sync.assetbundle";
  const std::string key = AssetBundleControl::BundleKey(file.string());
  // Switches to opens that finish within the call, so no frames are run before the checks below.
  Control().IsLoadABAsync = false;
  engine::testing::LogCapture log;
  auto first = Open(file);
  EXPECT_TRUE(first->called);
  EXPECT_FALSE(first->bundle);
  // The failed open is in the map under its key although there is no bundle. That entry is what
  // keeps the next synchronous call from reading the disk.
  ASSERT_TRUE(Control().LoadedAssetBundleMap.contains(key));

  WriteBundle(Shipped(), file.filename().string(), {{"A", BundleAssetType::Text, "a"}});
  EXPECT_EQ(Control().LoadFromFile(file.string()), nullptr) << "the failure is remembered";
  EXPECT_EQ(log.Count("Tobin Load AB Fail....  AB==null :" + key), 1) << "and the disk is not tried again";

  // Without blocking, the remembered failure is logged as an error and the file is opened again,
  // which now succeeds.
  Control().IsLoadABAsync = true;
  auto reopened = Open(file);
  ASSERT_TRUE(RunUntil([&] { return reopened->called; }));
  EXPECT_TRUE(reopened->bundle);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "the stored bundle is missing: " + key), 1);

  // Back to synchronous opens. The release empties the map, so the next call has to read the disk
  // instead of answering from an entry.
  Control().IsLoadABAsync = false;
  Control().UnloadAllAssetBundle(false);
  EXPECT_NE(Control().LoadFromFile(file.string()), nullptr) << "after the release it opens afresh";
}

// The model name must be set before the control is first used in the test.
TEST_F(AssetBundleControlTest, ModelsThatNeedItOpenSynchronously) {
  AssetBundleControl::SetDeviceModel("motorola moto g(7)");
  // The capture starts after SetDeviceModel and still sees the message, so the switch to
  // synchronous opens happens when the control is first reached, not when the model is set.
  engine::testing::LogCapture log;
  EXPECT_FALSE(Control().IsLoadABAsync);
  EXPECT_EQ(log.Count("Tobin Change AB Load To Sync Function : motorola moto g(7)"), 1);
  const auto file = WriteBundle(Shipped(), "a.assetbundle", {{"A", BundleAssetType::Text, "a"}});
  auto result = Open(file);
  EXPECT_TRUE(result->called) << "a synchronous open answers within the call";
  EXPECT_TRUE(result->bundle);
}

// Opens the roots twice over the same files, first with a version in LastDownload.txt and then
// with that file empty, to show that its content alone decides whether the downloaded root opens.
TEST_F(AssetBundleControlTest, RootsOpenFromTheirManifestsAndAnUnfinishedPatchKeepsTheDownloadedRootClosed) {
  WriteManifest(Shipped(), {{"a.assetbundle", {}}});
  WriteManifest(Patch(), {{"a.assetbundle", {}}});
  WriteLinkTable(Shipped(), {{"UI/A", "a.assetbundle"}});
  WriteLinkTable(Patch(), {{"UI/A", "a.assetbundle"}, {"UI/B", "b.assetbundle"}});
  // Text in this file marks a patch that has not finished, so the downloaded root stays closed
  // although its manifest is there.
  WriteFile(dataDir() / "LastDownload.txt", "1.0.3");
  engine::testing::LogCapture log;
  OpenRoots(true);
  EXPECT_TRUE(Control().IsStreamingRuning);
  EXPECT_FALSE(Control().IsPatchRuning);
  EXPECT_TRUE(Control().IsRuning());
  EXPECT_TRUE(log.Contains("Is Run Streaming AssetBundle Mode..."));
  // UI/B is listed only in the downloaded table, so an empty answer proves that table was not
  // read.
  EXPECT_EQ(AssetBundleFileLink::GetAssetBundleName("ui/b.assetbundle"), "") << "the shipped table is in force";

  // An empty file means no patch is pending, and the next CoInit may open the downloaded root.
  WriteFile(dataDir() / "LastDownload.txt", "");
  auto done = std::make_shared<bool>(false);
  // The lambda takes its values as parameters, not captures. Parameters are kept in the coroutine
  // frame, while captures would die with the temporary lambda before the task resumes.
  ServiceHost::StartTask([](AssetBundleControl& c, std::shared_ptr<bool> flag) -> engine::Task {
    co_yield c.CoInit();
    *flag = true;
  }(Control(), done));
  ASSERT_TRUE(RunUntil([done] { return *done; }));
  EXPECT_TRUE(Control().IsPatchRuning);
  EXPECT_TRUE(log.Contains("Is Run AssetBundle Mode..."));
  // The downloaded table has now replaced the shipped one, and the lookup ignores letter case.
  EXPECT_EQ(AssetBundleFileLink::GetAssetBundleName("UI/B.assetbundle"), "b.assetbundle");
}

TEST_F(AssetBundleControlTest, NoManifestLeavesTheRootOff) {
  // The root has a file of this name, but it does not open as a bundle and so yields no manifest.
  WriteFile(Shipped() / "android", "not a bundle");
  OpenRoots(true);
  EXPECT_FALSE(Control().IsRuning());
}

// A dependency is looked for in the downloaded root first and then in the shipped one, and is open
// before the bundle that needs it is handed over.
TEST_F(AssetBundleControlTest, DependenciesOpenFirstAndComeFromTheRightRoot) {
  // The downloaded root holds a newer copy of dep1 only; dep2 is shipped.
  WriteManifest(Shipped(), {{"main.assetbundle", {"dep1.assetbundle", "dep2.assetbundle"}}});
  WriteManifest(Patch(), {{"main.assetbundle", {"dep1.assetbundle", "dep2.assetbundle"}}});
  // Upper case on purpose: the bundle name is lower-cased on lookup, so it still matches
  // main.assetbundle in the manifest.
  WriteLinkTable(Shipped(), {{"UI/Main", "MAIN.assetbundle"}});
  for (const auto& root : {Shipped(), Patch()}) {
    // The text is the path of the root itself, so the loaded asset tells which copy was opened.
    WriteBundle(root, "main.assetbundle", {{"Main", BundleAssetType::Text, root.string()}});
    WriteBundle(root, "dep1.assetbundle", {{"Dep1", BundleAssetType::Text, root.string()}});
  }
  WriteBundle(Shipped(), "dep2.assetbundle", {{"Dep2", BundleAssetType::Text, "shipped"}});
  OpenRoots(true);
  ASSERT_TRUE(Control().IsPatchRuning && Control().IsStreamingRuning);

  auto key = [](const std::filesystem::path& p) { return AssetBundleControl::BundleKey(p.string()); };
  BundlePtr main;
  bool depsOpenWhenMainCame = false;
  Control().StartCoroutine(Control().LoadAssetBundle("ui/main.assetbundle", false, [&](BundlePtr b) {
    // The dependencies are checked inside the callback because the order is the point; after the
    // wait they could have been opened later than the main bundle.
    main = b;
    depsOpenWhenMainCame = Control().LoadedAssetBundleMap.contains(key(Patch() / "dep1.assetbundle")) &&
                           Control().LoadedAssetBundleMap.contains(key(Shipped() / "dep2.assetbundle"));
  }));
  ASSERT_TRUE(RunUntil([&] { return main != nullptr; }));
  EXPECT_TRUE(depsOpenWhenMainCame);
  EXPECT_EQ(main->LoadAsset("Main")->text->text, Patch().string());
  // The downloaded dep1 was used, so the shipped copy must not be open beside it.
  EXPECT_FALSE(Control().LoadedAssetBundleMap.contains(key(Shipped() / "dep1.assetbundle")));

  // The shipped root takes its dependencies from itself only.
  Control().UnloadAllAssetBundle(false);
  BundlePtr shipped;
  Control().StartCoroutine(Control().LoadStreamingAssetBundle("UI/Main.assetbundle", false, [&](BundlePtr b) { shipped = b; }));
  ASSERT_TRUE(RunUntil([&] { return shipped != nullptr; }));
  EXPECT_EQ(shipped->LoadAsset("Main")->text->text, Shipped().string());
  // The release above emptied the map, so these keys come from the shipped load alone.
  EXPECT_TRUE(Control().LoadedAssetBundleMap.contains(key(Shipped() / "dep1.assetbundle")));
  EXPECT_FALSE(Control().LoadedAssetBundleMap.contains(key(Patch() / "dep1.assetbundle")));
}

// Covers four answers: a patched asset, one that only the shipped root holds, one of the wrong
// kind and one without a link.
TEST_F(AssetBundleControlTest, AssetsComeFromTheDownloadedRootFirstAndFallBackToTheShippedOne) {
  WriteManifest(Shipped(), {{"a.assetbundle", {}}, {"b.assetbundle", {}}});
  WriteManifest(Patch(), {{"a.assetbundle", {}}, {"b.assetbundle", {}}});
  WriteLinkTable(Shipped(), {{"UI/A", "a.assetbundle"}, {"UI/B", "b.assetbundle"}});
  WriteBundle(Shipped(), "a.assetbundle", {{"A", BundleAssetType::Text, "shipped a"}});
  WriteBundle(Patch(), "a.assetbundle", {{"A", BundleAssetType::Text, "patched a"}});
  // Both manifests list b, but only the shipped root has the file, so the load has to fall back
  // when the downloaded copy is missing.
  WriteBundle(Shipped(), "b.assetbundle", {{"B", BundleAssetType::Text, "shipped b"}});
  OpenRoots(true);

  auto doneA = std::make_shared<bool>(false), doneB = std::make_shared<bool>(false),
       doneKind = std::make_shared<bool>(false), doneNone = std::make_shared<bool>(false);
  auto a = LoadAsset<TextAsset>("UI/", "A", doneA);
  // Folder and name are both in another letter case than the link row and the asset, and are still
  // found.
  auto b = LoadAsset<TextAsset>("ui/", "b", doneB);
  // The bundle holds A as text, so asking for a game object gives an empty handle, not a wrong
  // cast.
  auto wrongKind = LoadAsset<engine::GameObject>("UI/", "A", doneKind);
  auto none = LoadAsset<TextAsset>("UI/", "Unlinked", doneNone);
  // Waits on the flags and not on the handles, since two of the four handles are meant to stay
  // empty.
  ASSERT_TRUE(RunUntil([&] { return *doneA && *doneB && *doneKind && *doneNone; }));
  ASSERT_TRUE(*a && *b);
  EXPECT_EQ((*a)->text, "patched a");
  EXPECT_EQ((*b)->text, "shipped b") << "linked, but only shipped";
  EXPECT_FALSE(*wrongKind);
  EXPECT_FALSE(*none);
}

// Names that climb out of the root with "../" are refused both as a linked bundle and as a
// dependency, each with its own message.
TEST_F(AssetBundleControlTest, EscapingBundleNamesAreRefused) {
  std::filesystem::create_directories(root_ / "outside");
  WriteBundle(root_, "outside/evil.assetbundle", {{"Evil", BundleAssetType::Text, "evil"}});
  WriteManifest(Shipped(), {{"good.assetbundle", {"../../../outside/evil.assetbundle"}}});
  WriteLinkTable(Shipped(), {{"UI/Evil", "../../../outside/evil.assetbundle"}, {"UI/Good", "good.assetbundle"}});
  WriteBundle(Shipped(), "good.assetbundle", {{"Good", BundleAssetType::Text, "good"}});
  OpenRoots();

  engine::testing::LogCapture log;
  auto doneEvil = std::make_shared<bool>(false), doneGood = std::make_shared<bool>(false);
  auto evil = LoadAsset<TextAsset>("UI/", "Evil", doneEvil);
  auto good = LoadAsset<TextAsset>("UI/", "Good", doneGood);
  ASSERT_TRUE(RunUntil([&] { return *doneEvil && *doneGood; }));
  EXPECT_FALSE(*evil);
  ASSERT_TRUE(*good) << "a refused dependency does not stop the bundle";
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "refused bundle name"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "refused dependency name"), 1);
  // Keys are checked rather than bundles, because the map can also hold entries for opens that
  // failed.
  for (const auto& [key, entry] : Control().LoadedAssetBundleMap) EXPECT_EQ(key.find("outside"), std::string::npos);
}

// Also pins what happens to an open that is still running when everything is released.
TEST_F(AssetBundleControlTest, ReleaseClosesEveryBundleAndDestroysWhatCameFromThem) {
  const auto file = WriteBundle(Shipped(), "p.assetbundle", {{"Panel", BundleAssetType::Prefab, Prefab("Panel")}});
  auto opened = Open(file);
  ASSERT_TRUE(RunUntil([&] { return opened->called; }));
  // This reference does not keep the object alive: it turns false once the object is destroyed,
  // which is what the test looks for.
  engine::Ref<engine::GameObject> panel = opened->bundle->LoadAsset("Panel")->prefab;
  ASSERT_TRUE(panel);

  const auto pendingFile = WriteBundle(Shipped(), "pending.assetbundle", {{"X", BundleAssetType::Text, "x"}});
  // Started but not finished, so the release below runs in the middle of this open.
  auto pending = Open(pendingFile);
  Control().UnloadAllAssetBundle(true);
  EXPECT_TRUE(Control().LoadedAssetBundleMap.empty());
  ASSERT_TRUE(RunUntil([&] { return pending->called; }));
  // Checked only after frames have run, not right after the release.
  EXPECT_FALSE(panel);
  // The bundle object is still held here, so it can be asked about its state after the release.
  EXPECT_TRUE(opened->bundle->unloaded());
  EXPECT_EQ(Control().LoadedAssetBundleMap.size(), 1u) << "an open under way enters its bundle afterwards";
}

TEST_F(AssetBundleControlTest, LoadLevelEndsAtOnceWithoutABundleAndKeepsOneOpen) {
  OpenRoots();
  bool ended = false;
  ServiceHost::StartTask([](AssetBundleControl& c, bool& flag) -> engine::Task {
    co_yield c.LoadLevel("nowhere");
    flag = true;
  }(Control(), ended));
  // No frames have run: a level without a bundle must not hold up its caller.
  EXPECT_TRUE(ended);

  WriteManifest(Shipped(), {{"scenes/lobby.assetbundle", {}}});
  // The level is asked for as "lobby" but linked under Scenes/, so LoadLevel supplies the folder.
  WriteLinkTable(Shipped(), {{"Scenes/lobby", "scenes/lobby.assetbundle"}});
  WriteBundle(Shipped(), "scenes/lobby.assetbundle", {{"lobby", BundleAssetType::Text, "{}"}});
  // Opened a second time, because the manifest and link table were written after the first.
  OpenRoots();
  bool loaded = false;
  ServiceHost::StartTask([](AssetBundleControl& c, bool& flag) -> engine::Task {
    co_yield c.LoadLevel("lobby");
    flag = true;
  }(Control(), loaded));
  ASSERT_TRUE(RunUntil([&] { return loaded; }));
  EXPECT_EQ(Control().LoadedAssetBundleMap.size(), 1u);
}

// Gives the test a coroutine owner other than the loader, one that can be stopped on its own.
struct BundleCaller : engine::Behaviour {};

// A screen that asks for a bundle and goes away mid-open must not leave the
// bundle half open for everyone after it.
TEST_F(AssetBundleControlTest, ACallerStoppedMidOpenLeavesNoRequestWaiting) {
  WriteManifest(Shipped(), {{"ui/main.assetbundle", {}}});
  WriteLinkTable(Shipped(), {{"UI/Main", "ui/main.assetbundle"}});
  WriteBundle(Shipped(), "ui/main.assetbundle", {{"Main", BundleAssetType::Text, "m"}});
  OpenRoots();
  ASSERT_TRUE(Control().IsStreamingRuning);

  auto* caller = engine::GameObject::Create("Caller")->AddComponent<BundleCaller>();
  bool callerAnswered = false;
  caller->StartCoroutine(
      Control().LoadStreamingAssetBundle("UI/Main.assetbundle", false, [&](BundlePtr) { callerAnswered = true; }));
  // Without an open under way, stopping the caller would prove nothing.
  ASSERT_FALSE(Control().DownloadingWWWs.empty()) << "the open is under way";
  caller->StopAllCoroutines();

  // A second request for the same bundle would wait forever if the stopped one had left its entry
  // behind.
  BundlePtr later;
  Control().StartCoroutine(
      Control().LoadStreamingAssetBundle("UI/Main.assetbundle", false, [&](BundlePtr b) { later = std::move(b); }));
  ASSERT_TRUE(RunUntil([&] { return later != nullptr; }));
  EXPECT_TRUE(Control().DownloadingWWWs.empty());
  EXPECT_TRUE(callerAnswered) << "the open finished on the loader and still answered";
}

// The table is static, so no fixture is needed. The first load replaces whatever rows earlier
// tests left.
TEST(AssetBundleFileLinkTable, KeysIgnoreCaseAndFindKeyMatchesTheFileName) {
  // The bundle column comes first here, while the struct lists Path first: the header row decides
  // which column is which.
  ASSERT_TRUE(AssetBundleFileLink::InitStaticData(
      "AssetBundle,Path\nui/sell.assetbundle,UI/Sell/EquipSellPanel\nUI/Common.AssetBundle,UI/Common/Close\n"
      "ui/other.assetbundle,Other/Close\n"));
  EXPECT_EQ(AssetBundleFileLink::GetAssetBundleName("ui/sell/equipsellpanel.assetbundle"), "ui/sell.assetbundle");
  EXPECT_EQ(AssetBundleFileLink::GetAssetBundleName("UI/Common/Close.assetbundle"), "ui/common.assetbundle");
  // The key includes the ".assetbundle" ending, so the bare path finds nothing.
  EXPECT_EQ(AssetBundleFileLink::GetAssetBundleName("UI/Sell/EquipSellPanel"), "");
  // Two keys end in close.assetbundle; the folder text picks between them.
  EXPECT_EQ(AssetBundleFileLink::FindKey("Close", "other"), "other/close.assetbundle");
  EXPECT_EQ(AssetBundleFileLink::FindKey("CLOSE", "ui/"), "ui/common/close.assetbundle");
  EXPECT_EQ(AssetBundleFileLink::FindKey("Close", "UI/"), "") << "the folder is matched with its case";
  // A header without rows is still a valid table, and loading it clears the old rows.
  ASSERT_TRUE(AssetBundleFileLink::InitStaticData("Path,AssetBundle\n"));
  EXPECT_EQ(AssetBundleFileLink::GetAssetBundleName("ui/sell/equipsellpanel.assetbundle"), "") << "replaced whole";
}

}  // namespace
