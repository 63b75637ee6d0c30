/*
 * Exercises the developer tools: test player entries, test equipment groups, the editor's account
 * list, the room traffic recorder and the key-driven mover. Much of what they touch is static and
 * outlives a test, so the fixtures and some test bodies clear it before or after use. The recorder
 * tests also replace the working directory and the wall clock, and put both back. The engine-based
 * tests drive time and keys by hand instead of waiting for real ones.
 */
#include "engine/runtime/WallClock.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "engine/assets/Resources.h"
#include "foundation/core/JsonSerializer.h"
#include "startup/AccountManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "gm/EditorAccountInfo.h"
#include "gm/RoomServerTestHelper.h"
#include "gm/TestTools.h"
#include "gm/model/TestEquipStaticData.h"
#include "gm/model/TestPlayerData.h"
#include "hero/model/CharacterData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/testing/ItemTablesFixture.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

using Account::EditorAccountInfo;
using Account::EditorAccountInfoContainer;
using RoomServer::Room::RoomServerTestHelper;

// The hot-key list takes only the B to AAAAB fields, in that order, and an unset slot still prints
// as 0, so the text has five places whatever is filled in.
TEST(TestPlayerDataTest, ANewEntryStartsAtLevelOneAndJoinsItsHotKeysByCommas) {
  TestPlayerDataEditor entry;
  EXPECT_EQ(entry.AccountLevel, 1);
  EXPECT_EQ(entry.FirstBattleCharLevel, 1);
  EXPECT_EQ(entry.SecondBattleCharLevel, 1);
  EXPECT_EQ(entry.FirstBattleCharHotKeyList(), "0,0,0,0,0");
  entry.FirstBattleCharB = 101;
  entry.FirstBattleCharAB = 102;
  entry.FirstBattleCharAAB = 103;
  entry.FirstBattleCharAAAB = 104;
  entry.FirstBattleCharAAAAB = 105;
  EXPECT_EQ(entry.FirstBattleCharHotKeyList(), "101,102,103,104,105");
  TestPlayerDataEditor copy = entry.Clone();
  copy.FirstBattleCharB = 7;
  EXPECT_EQ(entry.FirstBattleCharB, 101) << "the clone is a copy";
}

// Drops the cached asset after each test, because the cache is process-wide and a later test would
// otherwise read the shipped entry instead of loading its own.
class ShippedTestPlayerTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    TestPlayerData::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(ShippedTestPlayerTest, TheShippedEntryBuildsTwoHeroesOfTheShippedCharacterTable) {
  engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
  // Instance keeps whatever it loaded first, so the cache is emptied after the root is set and
  // before the first read. The reference taken next stays valid only until the following reset.
  TestPlayerData::ResetForTests();
  const TestPlayerData& asset = TestPlayerData::Instance();
  ASSERT_FALSE(asset.JsonData.empty()) << "the asset is shipped";
  EXPECT_EQ(&TestPlayerData::Instance(), &asset) << "loaded once";

  // The asset holds its entries as JSON text inside a string field, so a second parse is needed to
  // reach them. CurrentKey must name one of the parsed entries.
  JsonResult<TestPlayerDataListEditor> list =
      JsonSerializer::s_JsonSerializer.DeserializeFromString<TestPlayerDataListEditor>(asset.JsonData);
  ASSERT_TRUE(list);
  ASSERT_TRUE(list->PlayerList.contains(asset.CurrentKey));
  const TestPlayerDataEditor& entry = list->PlayerList.at(asset.CurrentKey);
  EXPECT_EQ(entry.AccountLevel, 1);
  EXPECT_EQ(entry.FirstBattleCharLevel, 1);
  EXPECT_EQ(entry.SecondBattleCharLevel, 1);
  EXPECT_EQ(entry.FirstBattleCharHotKeyList(), "1101,1102,1103,0,0");
  EXPECT_EQ(entry.SecondBattleCharHotKeyList(), "2101,2102,0,0,0");

  AccountManager root;
  root.LoadTestPlayer();
  ASSERT_NE(root.TestCharacterData1, nullptr);
  ASSERT_NE(root.TestCharacterData2, nullptr);
  const std::string characters = engine::testing::ShippedText("StaticData/Character.txt");
  for (const auto* hero : {root.TestCharacterData1.get(), root.TestCharacterData2.get()})
    EXPECT_NE(characters.find("\n" + hero->StaticID + ","), std::string::npos)
        << "character " << hero->StaticID << " is no row of the shipped table";
  // Unused slots stay in the list as "0", so a skill's position still tells which hot key it
  // belongs to.
  EXPECT_EQ(root.TestCharacterData1->SkillHotKeyList(),
            (std::vector<std::string>{"1101", "1102", "1103", "0", "0"}));
  EXPECT_EQ(root.TestCharacterData2->ChargeSkillID, "2201");
}

TEST(TestEquipStaticDataTest, AGroupListsOnlyTheItemsTheItemTableKnows) {
  item_testing::ResetItemTables();
  // The item table gets 5001 and 5002 but not 9999. Group A names 5001, 9999 and 5002, so its list
  // must come back as 5001 and 5002, still in table order.
  item_testing::Fill<ItemStaticData>("ID,TYPE\n5001,2\n5002,2\n");
  // Forced, so that rows left in the static map by earlier code cannot make the call return
  // without parsing.
  ASSERT_TRUE(Game::TestEquipStaticData::InitStaticData(
      "Group,ItemID,RedicalHead,RedicalTail\nA,5001,,\nB,5002,,\nA,9999,,\nA,5002,,\n", true));
  std::vector<std::string> ids;
  for (const auto& row : Game::TestEquipStaticData::GetTestEquipList("A", 0)) ids.push_back(row.ItemID);
  EXPECT_EQ(ids, (std::vector<std::string>{"5001", "5002"}));
  EXPECT_TRUE(Game::TestEquipStaticData::GetTestEquipList("none", 0).empty());
  // Groups A and B are still loaded, so this unforced call reports success without reading its
  // text, and C never appears.
  EXPECT_TRUE(Game::TestEquipStaticData::InitStaticData("Group,ItemID\nC,5001\n", false));
  EXPECT_FALSE(Game::TestEquipStaticData::s_StaticDataMap.contains("C")) << "a loaded table is kept unless forced";
  item_testing::ResetItemTables();
  Game::TestEquipStaticData::s_StaticDataMap.clear();
}

// The account list is shared by the whole process, so it is emptied on both sides of each test;
// the size checks count from zero.
class EditorAccountInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { EditorAccountInfo::AllAccountContainer().Infos.clear(); }
  void TearDown() override { EditorAccountInfo::AllAccountContainer().Infos.clear(); }
  static std::vector<std::shared_ptr<EditorAccountInfo>>& Infos() { return EditorAccountInfo::AllAccountContainer().Infos; }
};

// Covers both paths of an insert: a blank entry takes the first account, and a repeated id changes
// nothing even when its other values differ.
TEST_F(EditorAccountInfoTest, InsertingFillsABlankEntryOnceAndKnowsItsIds) {
  Infos().push_back(std::make_shared<EditorAccountInfo>());
  EditorAccountInfo::InsertAccount("x1", "3", "host:1");
  ASSERT_EQ(Infos().size(), 1u) << "the blank entry is filled, not listed again";
  EXPECT_EQ(Infos()[0]->ToString(), "host:1_3__x1");
  EditorAccountInfo::InsertAccount("x1", "4", "host:2");
  EXPECT_EQ(Infos().size(), 1u) << "a known id is kept as it is";
  EditorAccountInfo::InsertAccount("x2", "3", "host:1");
  EditorAccountInfo::InsertAccount("x3", "3", "host:2");
  // Of the three accounts, x1 and x2 are on host:1 and x3 is on host:2, so the map holds two and
  // x2 has index 1. Index 0 is ambiguous: it means either the first entry or an unknown id.
  auto onHost1 = EditorAccountInfo::GetAccountInfoMap("host:1");
  ASSERT_EQ(onHost1.size(), 2u);
  EXPECT_EQ(EditorAccountInfo::GetNowIndex("x2", onHost1), 1);
  EXPECT_EQ(EditorAccountInfo::GetNowIndex("x9", onHost1), 0) << "an unknown id reads as the first";
}

// Both entries share "host" and "3" but differ in id, so the second takes the first one's place
// and the list stays at one. The return value tells whether the list changed: adding the stored
// pointer again gives false.
TEST_F(EditorAccountInfoTest, OneEntryPerServerPairTellsAReplacementFromTheSameEntry) {
  EditorAccountInfoContainer container;
  auto first = std::make_shared<EditorAccountInfo>(EditorAccountInfo{"x1", "host", "3", "Ann"});
  auto second = std::make_shared<EditorAccountInfo>(EditorAccountInfo{"x2", "host", "3", "Bob"});
  EXPECT_TRUE(container.AddUnitAccount(first));
  EXPECT_FALSE(container.AddUnitAccount(first)) << "already the stored entry";
  EXPECT_TRUE(container.AddUnitAccount(second));
  ASSERT_EQ(container.Infos.size(), 1u);
  EXPECT_EQ(container.Infos[0], second);

  container.AddAccount(std::make_shared<EditorAccountInfo>(EditorAccountInfo{"x2", "host", "3", "Other"}));
  EXPECT_EQ(container.Infos.size(), 1u) << "the same account is listed once";
}

// Gives each test an empty folder of its own and a clock that moves only when told to. The
// recorder opens relative paths, so the working directory has to change; the process id in the
// folder name keeps parallel runs apart.
class RoomTrafficRecorderTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() / ("room-record-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    RoomServerTestHelper::ResetForTests();
    engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(1'700'000'000'000)));
  }
  void TearDown() override {
    // The streams are closed first and the folder is left before it is removed, since some
    // platforms refuse to delete open files or the current directory.
    RoomServerTestHelper::ResetForTests();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
    engine::WallClock::UseSystemClock();
    EngineTest::TearDown();
  }
  // Reads a record back as parsed objects, one per line. A file that does not exist gives an empty
  // list, while a malformed line throws and fails the test.
  static std::vector<boost::json::object> Lines(const std::string& netID) {
    std::ifstream file(netID + "_RoomTestCmd.txt");
    std::vector<boost::json::object> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(boost::json::parse(line).as_object());
    return lines;
  }
  std::filesystem::path folder_, previous_;
};

TEST_F(RoomTrafficRecorderTest, EachMessageCarriesTheSecondsSinceTheNetIdsLast) {
  RoomServerTestHelper::OnDataReceive("net-1", boost::json::parse(R"({"Move":1})"));
  // The clock stands still between calls, so the second line's time is exactly this advance: 2000
  // ms reads as 2 seconds.
  engine::WallClock::Advance(std::chrono::milliseconds(2000));
  RoomServerTestHelper::OnDataReceive("net-1", boost::json::value("hit"));
  std::vector<boost::json::object> lines = Lines("net-1");
  ASSERT_EQ(lines.size(), 2u) << "every write reaches the file at once";
  EXPECT_EQ(lines[0].at("NID"), "net-1");
  EXPECT_EQ(lines[0].at("Cmd"), boost::json::parse(R"({"Move":1})"));
  EXPECT_NEAR(lines[0].at("Time").to_number<double>(), 0, 0.01);
  EXPECT_NEAR(lines[1].at("Time").to_number<double>(), 2, 0.01);
}

TEST_F(RoomTrafficRecorderTest, OnlyPlainNetIdsBecomeFilesAndFewFilesStayOpen) {
  engine::testing::LogCapture log;
  // One name each for a parent path, a separator, an empty id and a space. Each must log one
  // warning and create no file.
  for (const char* bad : {"../escape", "a/b", "", "name with space"}) RoomServerTestHelper::OnDataReceive(bad, 1);
  EXPECT_EQ(log.Count("not recorded"), 4);
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
  RoomServerTestHelper::OnDataReceive(std::string(65, 'a'), 1);
  EXPECT_TRUE(std::filesystem::is_empty(folder_)) << "a name over 64 characters";

  // Sends 65 ids, n0 to n64. The first 64 fill the limit, and n64 pushes out n0, the one opened
  // earliest.
  for (int i = 0; i <= 64; ++i) RoomServerTestHelper::OnDataReceive("n" + std::to_string(i), i);
  EXPECT_EQ(RoomServerTestHelper::StreamMap.size(), RoomServerTestHelper::MaxOpenFiles);
  EXPECT_FALSE(RoomServerTestHelper::StreamMap.contains("n0")) << "the oldest was closed";
  // Reopening n0 closes n1 in turn. Append mode keeps the earlier line, so the record holds the
  // values 0 and 99.
  RoomServerTestHelper::OnDataReceive("n0", 99);
  EXPECT_EQ(Lines("n0").size(), 2u) << "a closed record is appended to again";
}

class TestRoleTest : public engine::testing::EngineTest {};

TEST_F(TestRoleTest, WAndSTogetherMoveForwardAndATurnsLeft) {
  engine::GameObject* go = engine::GameObject::Create("Mover");
  // Added before TestRole, which looks the body up only once, in Awake.
  auto* body = go->AddComponent<engine::Rigidbody>();
  go->AddComponent<TestRole>();
  rt().input().PressKey(engine::KeyCode::W);
  rt().input().PressKey(engine::KeyCode::S);
  rt().RunFrames(1, 1.0f / 30);
  // An unrotated object faces along +z, so forward speed shows in z alone. W is read after S and
  // overwrites it, giving 10 rather than a sum of 0.
  EXPECT_NEAR(body->velocity.z, 10, 1e-4);
  rt().input().ReleaseKey(engine::KeyCode::W);
  rt().RunFrames(1, 1.0f / 30);
  EXPECT_NEAR(body->velocity.z, -10, 1e-4);
  rt().input().ReleaseKey(engine::KeyCode::S);
  rt().input().PressKey(engine::KeyCode::A);
  rt().RunFrames(1, 1.0f / 30);
  EXPECT_NEAR(body->velocity.z, 0, 1e-4) << "no key, no speed";
  // One frame of A turns the yaw from 0 to -2 degrees, which reads back as 358.
  EXPECT_NEAR(go->transform()->eulerAngles().y, 358, 1e-3);
}

}  // namespace
