/*
 * Runs the table loader end to end on small content files and bundles written by the tests, and
 * checks which tables it queues, in what order, and what reaches the parsers. Two full loads are
 * covered: the resource-folder load begun by InitAllStaticData or LoadAllStaticData, and the
 * coroutine LoadAssetBundleStaticDataByAll. Both leave their texts in a ThreadStaticDataControl,
 * whose list Queued reads back. Loader and tables are static state shared between tests, so SetUp
 * and TearDown both reset them. A test that depends on the edition sets
 * StaticDataControl::GameArea before it starts the load.
 */
#include "tables/StaticDataControl.h"

#include "foundation/resources/testing/BundleFixture.h"
#include "tables/StandardStaticData.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using resources_testing::AssetSpec;
using resources_testing::BundleTest;

class StaticDataControlTest : public BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    StaticDataControl::ResetForTests();
    StandardStaticData::ClearStaticData();
    // Both callbacks capture this fixture. The first lets a test switch the current language
    // through `current`; the second copies each text into a std::string, so `parsed` does not
    // depend on the lifetime of the viewed buffer. The force flag is ignored here.
    StaticDataControl::InstallLanguageStore({[this] { return current; },
                                             [this](Languages l, std::string_view text, bool) {
                                               parsed.emplace_back(l, std::string(text));
                                             }});
  }
  // Undoes SetUp in reverse: loader and tables are cleared while the base fixture is still set up.
  void TearDown() override {
    StaticDataControl::ResetForTests();
    StandardStaticData::ClearStaticData();
    BundleTest::TearDown();
  }

  StaticDataControl& Tables() { return StaticDataControl::Instance(); }

  // The list is sorted by RegistryIndex before parsing begins and takes no more entries after
  // that, so once a load has finished this gives registry order, whatever order the texts arrived
  // in.
  std::vector<std::string> Queued() const {
    std::vector<std::string> paths;
    for (const ThreadStaticData& t : StaticDataControl::Instance().ThreadStaticDataControl->StaticDataList())
      paths.push_back(t.Path);
    return paths;
  }

  // Runs the bundle load to its end; the progress reports it made.
  std::vector<float> LoadFromBundles(bool force = true) {
    std::vector<float> reports;
    bool ended = false;
    // The lambda is a coroutine and must not capture: captures live in the temporary lambda
    // object, which is gone once this statement ends, while parameters are kept in the coroutine
    // frame. The references point at locals of LoadFromBundles, which waits below until `ended` is
    // set.
    ServiceHost::StartTask([](StaticDataControl& tables, bool force, std::vector<float>& out, bool& flag) -> engine::Task {
      // A local of the coroutine, so the callback stays alive across the co_yield until the load
      // has ended.
      auto report = [&out](float p) { out.push_back(p); };
      engine::Task load = tables.LoadAssetBundleStaticDataByAll(force, report);
      co_yield std::move(load);
      flag = true;
    }(Tables(), force, reports, ended));
    EXPECT_TRUE(RunUntil([&] { return ended; }, 300));
    return reports;
  }

  static std::filesystem::path TableBundle(const std::filesystem::path& root, bool global = false) {
    return root / (global ? "staticdata/staticdata_global.assetbundle" : "staticdata/staticdata.assetbundle");
  }

  Languages current = Languages::CHS;
  // Every text handed to the language store, in call order, with the language it was given for.
  std::vector<std::pair<Languages, std::string>> parsed;
};

// Pins the registry's sizes and indices. The 94 main tables take 0 to 93, the nine area tables 94
// to 102, and the second filter table has 104, so one edition's load covers 94 + 9 + 2 = 105
// tables.
TEST_F(StaticDataControlTest, TheRegistryHoldsEveryTableOnceInItsOrder) {
  const auto& main = StaticDataControl::StaticDataInfoMap();
  ASSERT_EQ(main.size(), 94u);
  EXPECT_EQ(main.begin()->Path, "StaticData/LobbyBg");
  EXPECT_EQ(std::prev(main.end())->Path, "StaticData/Fashion");
  EXPECT_EQ(main.Find("StaticData/STANDARD")->RegistryIndex, 27);
  ASSERT_EQ(StaticDataControl::StaticDataInfoMap_Default().size(), 9u);
  ASSERT_EQ(StaticDataControl::StaticDataInfoMap_Global().size(), 9u);
  EXPECT_EQ(StaticDataControl::StaticDataInfoMap_Default().begin()->Path, "StaticData/DropMain");
  // SkillUpgrade has the same index in the Global and the default list: the two are alternatives
  // for one edition, so their indices may coincide.
  EXPECT_EQ(StaticDataControl::StaticDataInfoMap_Global().Find("StaticData_Global/SkillUpgrade")->RegistryIndex, 102);
  EXPECT_EQ(StaticDataControl::StaticDataInfoMap_Default().Find("StaticData/SkillUpgrade")->RegistryIndex, 102);

  std::set<std::string> paths;
  // Runs on across both lists without a restart, so a gap, a repeat or a table out of place fails
  // at the first entry affected.
  int32_t expectedIndex = 0;
  for (const auto* list : {&main, &StaticDataControl::StaticDataInfoMap_Default()})
    for (const StaticDataInfo& info : *list) {
      EXPECT_TRUE(paths.insert(info.Path).second) << info.Path;
      EXPECT_EQ(info.RegistryIndex, expectedIndex++) << info.Path;
      EXPECT_TRUE(info.Parser) << info.Path;
    }

  struct Filters {
    GameArea area;
    const char* chat;
    const char* name;
  };
  // Taskel and Global share the filter tables without a suffix; SouthAsia and Korea have their
  // own. The name filter keeps index 104 in each edition, so it sorts last whichever path is
  // chosen.
  for (const Filters f : {Filters{GameArea::Taskel, "StaticData/Filter", "StaticData/NameFilter"},
                          Filters{GameArea::Global, "StaticData/Filter", "StaticData/NameFilter"},
                          Filters{GameArea::SouthAsia, "StaticData/Filter_SouthAsia", "StaticData/NameFilter_SouthAsia"},
                          Filters{GameArea::Korea, "StaticData/Filter_Korea", "StaticData/NameFilter_Korea"}}) {
    const StaticDataInfoList filters = StaticDataControl::FilterTables(f.area);
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters.begin()->Path, f.chat);
    EXPECT_EQ(filters.Find(f.name)->RegistryIndex, 104);
  }

  EXPECT_EQ(StaticDataControl::LanguagesTextMap().size(), 8u);
  EXPECT_EQ(StaticDataControl::GetLanguageTextPath(Languages::KOR), "StaticData/Text/KOR");
  // These languages have no text file of their own, so the lookup gives the English path instead
  // of an empty one.
  for (Languages noFile : {Languages::JPN, Languages::MSA, Languages::RUS, Languages::FRA, Languages::DEU})
    EXPECT_EQ(StaticDataControl::GetLanguageTextPath(noFile), "StaticData/Text/ENG");
}

// The files are written out of registry order, and both DropMain variants and two chat filters
// exist, so the expected lists show both the sorting and the choice by edition.
TEST_F(StaticDataControlTest, ResourceFolderLoadQueuesTheEditionsTablesInRegistryOrderThreeAtATime) {
  WriteContent("StaticData/STANDARD.txt", "Level,Points\n1,100\n2,180\n");
  WriteContent("StaticData/DropMain.txt", "ID\n1\n");
  WriteContent("StaticData_Global/DropMain.txt", "ID\n2\n");
  WriteContent("StaticData/LobbyBg.txt", "ID\n1\n");
  WriteContent("StaticData/Filter.txt", "ID,Word\n1,darn\n");
  WriteContent("StaticData/Filter_Korea.txt", "ID,Word\n1,korean\n");
  struct Case {
    GameArea area;
    std::vector<std::string> queued;
  };
  const Case cases[] = {
      {GameArea::Korea, {"StaticData/LobbyBg", "StaticData/STANDARD", "StaticData/DropMain", "StaticData/Filter_Korea"}},
      {GameArea::Global, {"StaticData/LobbyBg", "StaticData/STANDARD", "StaticData_Global/DropMain", "StaticData/Filter"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.area));
    StandardStaticData::ClearStaticData();
    StaticDataControl::GameArea = c.area;
    // Created anew for each case, so the counts below cover this load only.
    engine::testing::LogCapture log;
    StaticDataControl::InitAllStaticData(true);
    EXPECT_TRUE(StaticDataControl::IsLoading);
    EXPECT_FALSE(StaticDataControl::IsFinish());
    int most = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
          // Sampled each time the condition is evaluated, to record the highest number of loads in
          // flight. The check after the loop wants exactly 3: the limit is reached and not
          // exceeded.
          most = std::max(most, Tables().NowLoadCount);
          return StaticDataControl::IsFinish();
        },
        1000));
    EXPECT_EQ(most, 3);
    EXPECT_EQ(Queued(), c.queued);
    EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(2), 180.0f);
    EXPECT_EQ(log.Count("Start Load AllStaticData , NeedLoadCount : 105"), 1);
    // Four of the 105 tables have a file in each case, so the other 101 must each log one error.
    // Missing files do not stop the load; IsFinish still became true above.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ProcessLoadTextByResources ERROR! : "), 105 - 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ProcessLoadTextByResources ERROR! : StaticData/Fashion"), 1);
    EXPECT_EQ(log.Count("End Load AllStaticData : "), 1);
  }
}

TEST_F(StaticDataControlTest, ALaterUnforcedLoadDoesNothingAndUnforcedParsesKeepFilledTables) {
  WriteContent("StaticData/STANDARD.txt", "Level,Points\n1,100\n");
  StaticDataControl::InitAllStaticData(false);
  // Kept only to compare identity: a load that really starts builds a new ThreadStaticDataControl,
  // a skipped one leaves this object in place.
  const auto* first = Tables().ThreadStaticDataControl.get();
  ASSERT_TRUE(RunUntil([] { return StaticDataControl::IsFinish(); }, 1000));
  StaticDataControl::InitAllStaticData(false);
  EXPECT_EQ(Tables().ThreadStaticDataControl.get(), first);

  WriteContent("StaticData/STANDARD.txt", "Level,Points\n1,999\n");
  // Unlike InitAllStaticData(false), this call does start a second load. Its parsers then run
  // without force, so STANDARD, already holding 100 for level 1, ignores the new 999.
  Tables().LoadAllStaticData(false);
  ASSERT_TRUE(RunUntil([] { return StaticDataControl::IsFinish(); }, 1000));
  EXPECT_NE(Tables().ThreadStaticDataControl.get(), first);
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(1), 100.0f) << "filled tables stay without force";
}

TEST_F(StaticDataControlTest, BundleLoadTakesTheEditionsTablesFiltersAndTheCurrentLanguage) {
  // Several entries must not be queued: Filter_Korea belongs to another edition, Unregistered is
  // not in the registry, and LobbyBg is registered but stored as a prefab, not a text. CHS and ENG
  // are language texts and go to the language store, not to the table list.
  const std::vector<AssetSpec> main = {
      {"STANDARD", BundleAssetType::Text, "Level,Points\n1,50\n"},
      {"DropMain", BundleAssetType::Text, "ID\nmain\n"},
      {"Filter", BundleAssetType::Text, "ID,Word\n1,darn\n"},
      {"NameFilter", BundleAssetType::Text, "ID,Word\n1,admin\n"},
      {"Filter_Korea", BundleAssetType::Text, "ID,Word\n1,korean\n"},
      {"Unregistered", BundleAssetType::Text, "x"},
      {"LobbyBg", BundleAssetType::Prefab, Prefab("NotAText")},
      {"CHS", BundleAssetType::Text, "Key@Text\nA@chs\n"},
      {"ENG", BundleAssetType::Text, "Key@Text\nA@eng\n"},
  };
  WriteBundle(Shipped(), "staticdata/staticdata.assetbundle", main);
  // This STANDARD must lose: main tables come from the main bundle even when the global one is
  // open, which the value 50 and the single STANDARD log line below confirm.
  WriteBundle(Shipped(), "staticdata/staticdata_global.assetbundle",
              {{"DropMain", BundleAssetType::Text, "ID\nglobal\n"}, {"STANDARD", BundleAssetType::Text, "ignored"}});

  struct Case {
    GameArea area;
    std::vector<std::string> queued;
    bool globalOpened;
  };
  const Case cases[] = {
      {GameArea::Taskel, {"StaticData/STANDARD", "StaticData/DropMain", "StaticData/Filter", "StaticData/NameFilter"}, false},
      {GameArea::Global, {"StaticData/STANDARD", "StaticData_Global/DropMain", "StaticData/Filter", "StaticData/NameFilter"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.area));
    // Drops what the previous case loaded, so the check of LoadedAssetBundleMap below speaks for
    // this case alone.
    AssetBundleControl::Instance().UnloadAllAssetBundle(false);
    parsed.clear();
    StaticDataControl::GameArea = c.area;
    engine::testing::LogCapture log;
    const std::vector<float> progress = LoadFromBundles();
    ASSERT_FALSE(Tables().IsLoadFailed());
    ASSERT_TRUE(StaticDataControl::IsFinish());
    EXPECT_EQ(Queued(), c.queued);
    EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(1), 50.0f);
    ASSERT_EQ(parsed.size(), 1u) << "only the current language";
    EXPECT_EQ(parsed[0].first, Languages::CHS);
    EXPECT_EQ(log.Count("Load StaticData Text : Text/CHS"), 1);
    EXPECT_EQ(log.Count("Load StaticData Text : STANDARD"), 1);
    const std::string globalKey =
        AssetBundleControl::BundleKey(TableBundle(Shipped(), true).string());
    // Checked in both directions: the global bundle is on disk in both cases, yet Taskel must not
    // open it.
    EXPECT_EQ(AssetBundleControl::Instance().LoadedAssetBundleMap.contains(globalKey), c.globalOpened);

    ASSERT_GE(progress.size(), 4u);
    // The early steps mark stages: 0.01 comes before the main bundle is open, 0.25 before the
    // global one is. The failure test relies on this, since a load that breaks at either bundle
    // stops at that value.
    EXPECT_FLOAT_EQ(progress[0], 0.01f);
    EXPECT_FLOAT_EQ(progress[1], 0.25f);
    EXPECT_FLOAT_EQ(progress[2], 0.5f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // Progress may repeat a value but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  }
}

// Both roots hold the same bundle with different values for level 1, so reading 2 rather than 1
// shows that the Patch root wins over the Shipped one.
TEST_F(StaticDataControlTest, TheDownloadedTableBundleIsPreferred) {
  WriteBundle(Shipped(), "staticdata/staticdata.assetbundle", {{"STANDARD", BundleAssetType::Text, "Level,Points\n1,1\n"}});
  WriteBundle(Patch(), "staticdata/staticdata.assetbundle", {{"STANDARD", BundleAssetType::Text, "Level,Points\n1,2\n"}});
  LoadFromBundles();
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(1), 2.0f);
}

TEST_F(StaticDataControlTest, ABundleFromNeitherRootFailsTheLoadClearly) {
  // The order matters. The Taskel pass runs with no bundle at all and fails on the main one; the
  // Global pass then adds the main bundle, so only staticdata_global is missing.
  for (GameArea area : {GameArea::Taskel, GameArea::Global}) {
    SCOPED_TRACE(static_cast<int>(area));
    StaticDataControl::GameArea = area;
    if (area == GameArea::Global)
      WriteBundle(Shipped(), "staticdata/staticdata.assetbundle", {{"STANDARD", BundleAssetType::Text, "Level,Points\n1,7\n"}});
    engine::testing::LogCapture log;
    const std::vector<float> progress = LoadFromBundles();
    EXPECT_TRUE(Tables().IsLoadFailed());
    EXPECT_NE(Tables().LoadError().find(area == GameArea::Global ? "staticdata_global" : "staticdata.assetbundle"),
              std::string::npos);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Load ab fail. File not found!"), 1);
    EXPECT_FALSE(StaticDataControl::IsFinish());
    EXPECT_FLOAT_EQ(progress.back(), area == GameArea::Global ? 0.25f : 0.01f) << "never reports done";
    // In the Global pass the main bundle was found and holds 7 for level 1, yet the table stays
    // empty: parsing does not begin until all the bundles needed are there.
    EXPECT_EQ(StandardStaticData::GetFightValueByLV(1), 0.0f) << "nothing was parsed";
  }
  // A later load that succeeds clears the failure.
  StaticDataControl::GameArea = GameArea::Taskel;
  // Works without writing anything more, because the main bundle from the Global pass is still
  // there and Taskel needs no global bundle.
  LoadFromBundles();
  EXPECT_FALSE(Tables().IsLoadFailed());
  EXPECT_TRUE(StaticDataControl::IsFinish());
}

TEST_F(StaticDataControlTest, AFailingParserDoesNotStopTheLoad) {
  // An empty text makes the STANDARD parser fail, while Filter is valid and must still be parsed.
  WriteBundle(Shipped(), "staticdata/staticdata.assetbundle",
              {{"STANDARD", BundleAssetType::Text, ""}, {"Filter", BundleAssetType::Text, "ID,Word\n1,darn\n"}});
  engine::testing::LogCapture log;
  const std::vector<float> progress = LoadFromBundles();
  ASSERT_TRUE(StaticDataControl::IsFinish());
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  // Read only after IsFinish, because the parse worker appends to this list without a lock. The
  // exact match also proves that Filter did not fail.
  EXPECT_EQ(Tables().ThreadStaticDataControl->FailedPaths(), std::vector<std::string>{"StaticData/STANDARD"});
  EXPECT_GE(log.Count(engine::LogLevel::Error, "StaticData/STANDARD"), 1);
}

TEST_F(StaticDataControlTest, LanguageTextsLoadOnDemandWithEnglishForLanguagesWithoutAFile) {
  WriteContent("StaticData/Text/ENG.txt", "Key@Text\nA@eng\n");
  WriteContent("StaticData/Text/KOR.txt", "Key@Text\nA@kor\n");
  auto run = [&](Languages language, bool fromResource) {
    bool ended = false;
    // Takes everything as parameters for the same reason as in LoadFromBundles: a coroutine lambda
    // must not depend on captures.
    ServiceHost::StartTask([](StaticDataControl& t, Languages l, bool r, bool& flag) -> engine::Task {
      engine::Task load = t.InitLanguagesText(l, true, r);
      co_yield std::move(load);
      flag = true;
    }(Tables(), language, fromResource, ended));
    EXPECT_TRUE(RunUntil([&] { return ended; }));
  };

  // JPN falls back to the ENG file, but the text is still handed over under JPN, the language that
  // was asked for.
  run(Languages::JPN, false);
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0], std::make_pair(Languages::JPN, std::string("Key@Text\nA@eng\n")));

  parsed.clear();
  engine::testing::LogCapture log;
  run(Languages::KOR, true);
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0].first, Languages::KOR);
  EXPECT_EQ(log.Count("Language ReadFrom Resoure  OK : StaticData/Text/KOR"), 1);

  // In bundle mode the table bundle's current-language text comes first.
  WriteBundle(Shipped(), "staticdata/staticdata.assetbundle", {{"KOR", BundleAssetType::Text, "Key@Text\nA@bundle\n"}});
  StaticDataControl::IsAssetBundleMode = [] { return true; };
  // The bundle step picks its text by the store's current language, so `current` has to change
  // along with the requested one.
  current = Languages::KOR;
  parsed.clear();
  run(Languages::KOR, false);
  // Both sources are handed over, bundle first and content file second, so the store sees two
  // calls for one request.
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0].second, "Key@Text\nA@bundle\n");
  EXPECT_EQ(parsed[1].second, "Key@Text\nA@kor\n");
}

TEST_F(StaticDataControlTest, TheContentTablesLoadThroughBundlesPackedByTheTool) {
  // Uses the project's real content folder, not test data, so a broken table in the content fails
  // here.
  const std::filesystem::path content = std::filesystem::path(GAME_SOURCE_DIR) / "content";
  for (const auto& [folder, bundle] : {std::pair{"StaticData", "staticdata/staticdata.assetbundle"},
                                       std::pair{"StaticData_Global", "staticdata/staticdata_global.assetbundle"}}) {
    AssetBundleWriter writer(bundle);
    std::string error;
    ASSERT_TRUE(writer.AddFolder(content / folder, &error)) << error;
    ASSERT_TRUE(writer.Write(Shipped() / bundle, &error)) << error;
  }
  StaticDataControl::GameArea = GameArea::Global;
  LoadFromBundles();
  ASSERT_FALSE(Tables().IsLoadFailed()) << Tables().LoadError();
  ASSERT_TRUE(StaticDataControl::IsFinish());
  // Adds one failure per table, so a single run names every table that does not parse.
  for (const std::string& failed : Tables().ThreadStaticDataControl->FailedPaths())
    ADD_FAILURE() << "the content's table does not parse: " << failed;
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(1), 100.0f);
  const auto queued = Queued();
  EXPECT_NE(std::find(queued.begin(), queued.end(), "StaticData/Filter"), queued.end());
  // One text although the folder was packed whole: only the current language, CHS by default in
  // this fixture, is handed over.
  EXPECT_EQ(parsed.size(), 1u) << "the CHS texts";
}

}  // namespace
