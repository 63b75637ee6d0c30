/*
 * Tests the synchronous server-side load on a folder that WriteServerFolder fills with a tiny file
 * for each table of one edition. STANDARD serves as the probe: its value for level 3 tells whether
 * a load reached it and replaced older rows. The language store is a recorder, so the tests see
 * each language's force flag without real texts being parsed. Loader and tables are static and are
 * therefore reset around each test.
 */
#include "tables/StaticDataHelper.h"

#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "tables/StandardStaticData.h"

#include <gtest/gtest.h>

namespace {

class StaticDataHelperTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticDataControl::ResetForTests();
    StandardStaticData::ClearStaticData();
    // No getter for the current language is given, as the server load walks every language; the
    // callback keeps the language and the force flag and drops the text.
    StaticDataControl::InstallLanguageStore(
        {nullptr, [this](Languages l, std::string_view, bool force) { languages.emplace_back(l, force); }});
  }
  void TearDown() override {
    StaticDataControl::ResetForTests();
    StandardStaticData::ClearStaticData();
    EngineTest::TearDown();
  }

  // A server folder with a file for every registered table of the edition.
  std::string WriteServerFolder(GameArea area) {
    // Ends with a slash because InitInServer joins folder and table path by plain concatenation.
    const std::string folder = (root_ / "server").string() + "/";
    // WriteContent resolves paths against the content folder, so "../server/" steps out of it to
    // reach the sibling folder named above.
    auto write = [&](const std::string& path, const std::string& text) {
      WriteContent("../server/" + path + ".txt", text);
    };
    for (const auto& [path, language] : StaticDataControl::LanguagesTextMap()) write(path, "Key@Text\nA@a\n");
    const auto& areaTables =
        area == GameArea::Global ? StaticDataControl::StaticDataInfoMap_Global() : StaticDataControl::StaticDataInfoMap_Default();
    for (const auto* list : {&StaticDataControl::StaticDataInfoMap(), &areaTables})
      for (const StaticDataInfo& info : *list) write(info.Path, "ID\n1\n");
    for (const StaticDataInfo& info : StaticDataControl::FilterTables(area)) write(info.Path, "ID,Word\n1,x\n");
    // Must come after the loops: it replaces the generic STANDARD file with one that gives 33 for
    // level 3.
    write("StaticData/STANDARD", "Level,Points\n3,33\n");
    return folder;
  }

  std::vector<std::pair<Languages, bool>> languages;
};

TEST_F(StaticDataHelperTest, LoadsEveryTableOfTheEditionFromAFolderForced) {
  const std::string folder = WriteServerFolder(GameArea::Korea);
  // Fills the table with 1 for level 3 first. An unforced parse would keep that row, so reading 33
  // afterwards proves that force was passed.
  ASSERT_TRUE(StandardStaticData::InitStaticData("Level,Points\n3,1\n", false));
  EXPECT_TRUE(StaticDataHelper::InitInServer(folder, GameArea::Korea));
  EXPECT_EQ(StaticDataHelper::ServerPath, folder);
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(3), 33.0f) << "forced over the filled table";
  ASSERT_EQ(languages.size(), 8u);
  EXPECT_EQ(languages.front(), std::make_pair(Languages::CHT, true));
  EXPECT_EQ(languages.back().first, Languages::VIE);
}

TEST_F(StaticDataHelperTest, StopsAtTheFirstMissingFile) {
  const std::string folder = WriteServerFolder(GameArea::Taskel);
  // Fashion is the last main table, so STANDARD, which comes earlier, is already loaded when the
  // walk stops.
  std::filesystem::remove(folder + "StaticData/Fashion.txt");
  engine::testing::LogCapture log;
  EXPECT_FALSE(StaticDataHelper::InitInServer(folder, GameArea::Taskel));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "StaticData/Fashion.txt"), 1);
  EXPECT_FLOAT_EQ(StandardStaticData::GetFightValueByLV(3), 33.0f) << "what came before stays loaded";

  EXPECT_FALSE(StaticDataHelper::InitInServer(folder, GameArea::SouthAsia)) << "its filter files are not there";
}

TEST_F(StaticDataHelperTest, EmptyFilesAreNotHandedToTheirParser) {
  WriteContent("../server/empty.txt", "");
  int calls = 0;
  EXPECT_TRUE(StaticDataHelper::LoadServerText((root_ / "server/empty.txt").string(), [&](std::string_view, bool) {
    ++calls;
    return true;
  }));
  EXPECT_EQ(calls, 0);
  // The missing file decides the result before the null parser matters.
  EXPECT_FALSE(StaticDataHelper::LoadServerText((root_ / "server/none.txt").string(), nullptr));
}

}  // namespace
