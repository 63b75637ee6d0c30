/*
 * Each test parses a small comma-separated table into the static scene rows, then checks what the
 * rows, their derived lists and the static lookups answer. The rows, the activity and energy cost
 * tables and the drop callback are static state, so the fixture clears them on both sides of a
 * test. A table has to be loaded before its lookups, and the tests on prices, activities and scene
 * names fill a second table as well.
 */
#include "tables/catalogue/SceneStaticData.h"

#include "events/model/ActivityStaticData.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/MathHelper.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/EnergyCostStaticData.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using eType = SceneStaticData::eType;
using Element = SceneStaticData::Element;

// A switch text of eight bytes with the given ids on: never the empty text.
std::string Switches(std::initializer_list<int> on) {
  // Switches({}) is a text with no id on, which differs from an empty text:
  // GetStaticDataByActivity drops row 8 for the first and keeps it for the second.
  BaseBitData bits;
  bits.Bytes.assign(8, 0);
  for (int id : on) bits.SetIndex(id);
  return bits.GetBitString();
}

// The order of the rows is kept, so comparing with a vector checks sorting as well as membership.
// The rows must not be null.
std::vector<std::string> IdsOf(const std::vector<SceneStaticData*>& rows) {
  std::vector<std::string> ids;
  for (const SceneStaticData* row : rows) ids.push_back(row->ID);
  return ids;
}

// GetEnergy and GetCost accept a pointer to this local type, so ToDayTimes is the one thing they
// can read from a record.
struct StageRecord {
  int32_t ToDayTimes = 0;
};

class SceneStaticDataTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // The static state outlives a test. RollDropGold matters most: a test may set it to a lambda
  // that refers to its own locals, which are gone once the test body ends.
  static void Reset() {
    SceneStaticData::ResetForTests();
    ActivityStaticData::ResetForTests();
    SceneStaticData::RollDropGold = nullptr;
    EnergyCostStaticData::s_StaticDataMap.clear();
  }
  // A failed ASSERT_TRUE returns from Load only. The failure is recorded, but the test body goes
  // on with whatever rows there are.
  static void Load(const std::string& text, bool force = true) {
    ASSERT_TRUE(SceneStaticData::InitStaticData(text, force));
  }
};

TEST_F(SceneStaticDataTest, RowsLoadWithTheirDefaultsAndKeepTheFirstPlaceOfARepeatedId) {
  // Rows may stop early, and the cells left out take their defaults. Id 10 comes twice: the later
  // row replaces the data (type 0 becomes 4, level 12), while the id stays ahead of 11 and 12.
  Load("ID,SceneType,ClassID,Name,MinLevel,CanContinue,LimitTime,BossHP\n"
       "10,0,,Stage_10\n"
       "11,2,3,,0,0,,5000000000\n"
       "12,101\n"
       "10,4,7,Stage_10b,12\n");
  std::vector<std::string> order;
  for (const auto& [id, row] : SceneStaticData::s_StaticDataMap) order.push_back(id);
  EXPECT_EQ(order, (std::vector<std::string>{"10", "11", "12"}));

  const SceneStaticData* first = SceneStaticData::GetStaticData("11");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Type(), eType::Elite);
  EXPECT_EQ(first->MinLevel, 1) << "a 0 cell keeps the default";
  EXPECT_TRUE(first->CanContinue);
  EXPECT_FLOAT_EQ(first->LimitTime, 180.0f);
  // 5000000000 does not fit in 32 bits, so this fails if the cell is parsed or stored in a
  // narrower type.
  EXPECT_EQ(first->BossHP, 5000000000);
  EXPECT_EQ(SceneStaticData::GetStaticData("12")->ClassID, "0");

  const SceneStaticData* replaced = SceneStaticData::GetStaticData("10");
  EXPECT_EQ(replaced->Type(), eType::Story) << "the later row's data";
  EXPECT_EQ(replaced->MinLevel, 12);

  // A zero or empty type cell ends as Normal, but a cell that is not a number ends as None.
  Load("ID,SceneType\n20,0\n21,\n22,x\n");
  EXPECT_EQ(SceneStaticData::GetStaticData("20")->Type(), eType::Normal) << "\"0\" leaves the default 1";
  EXPECT_EQ(SceneStaticData::GetStaticData("21")->Type(), eType::Normal);
  EXPECT_EQ(SceneStaticData::GetStaticData("22")->Type(), eType::None);
  EXPECT_EQ(SceneStaticData::GetStaticData("10"), nullptr) << "gone with the forced reload";
  EXPECT_EQ(SceneStaticData::GetStaticData(""), nullptr);
}

TEST_F(SceneStaticDataTest, TypePropertiesFollowTheStageType) {
  // Row ids are not type numbers: row 3 has type 6 and row 11 has type 103. Rows 11 and 12 differ
  // in IsAllCharacter, where 1 means AI from the start and 2 means AI at the final wave.
  Load("ID,SceneType,IsAllCharacter,BOSSIcon\n1,1\n2,4\n3,6\n4,7\n5,8\n6,9\n7,14\n8,15\n9,16\n10,17\n11,103,1\n12,5,2,1\n");
  auto row = [](const char* id) { return SceneStaticData::GetStaticData(id); };
  EXPECT_TRUE(row("1")->IsNormalBattle());
  EXPECT_TRUE(row("2")->IsNormalBattle() && row("2")->IsStory());
  EXPECT_TRUE(row("11")->IsAdventure() && !row("11")->IsNormalBattle());
  EXPECT_FALSE(row("3")->IsAdventure());
  EXPECT_TRUE(row("3")->IsKingPVP() && !row("3")->IsTimeUpFail());
  EXPECT_TRUE(row("4")->IsStory());
  EXPECT_TRUE(row("5")->IsFristScene() && !row("5")->CanBattlePause());
  EXPECT_TRUE(row("6")->IsTestSkill() && row("6")->CanBattlePause());
  EXPECT_TRUE(row("7")->IsAIPVP());
  EXPECT_TRUE(row("8")->IsPVP1V1());
  EXPECT_TRUE(row("9")->IsRoleHPSaveScene() && row("10")->IsRoleHPSaveScene());
  EXPECT_TRUE(row("11")->IsAllAIWhenStart());
  EXPECT_TRUE(row("12")->IsAllAIWhenFinalWave() && row("12")->IsNormalPVE() && row("12")->IsBossBattle());
  EXPECT_TRUE(row("2")->IsNoChangeHelper() && row("3")->IsNoChangeHelper() && !row("1")->IsNoChangeHelper());
  EXPECT_EQ(row("3")->LogTypeName(), "PVP");
  EXPECT_EQ(row("8")->LogTypeName(), "PVP1V1");
  EXPECT_EQ(row("1")->LogTypeName(), "PVE");
}

TEST_F(SceneStaticDataTest, DerivedListsAndTextsComeFromTheirCells) {
  Load("ID,SceneType,BossType,MinLevel,MaxLevel,CanPassCard,PassLimit,ReviveCost,NextID,DropID,ProtectionSetting,"
       "DisableRoleID,RoleOpenID,RecommendRole,Name\n"
       "1,1,,10,20,1,0,50,2-3,d1-d2,a--b,,,4,UI_Stage_1\n"
       "2,4,,15,15,1,3\n"
       "3,7,10-13-14,,,1,10,,,,,-r1-,h1-h2\n"
       "4,1,,,,0,0\n");
  SceneStaticData* normal = SceneStaticData::GetStaticData("1");
  SceneStaticData* story = SceneStaticData::GetStaticData("2");
  SceneStaticData* petStory = SceneStaticData::GetStaticData("3");
  // The list has to be asked for before BossType is compared, because deriving it fills the empty
  // cell of a normal stage with "8". A story stage with an empty cell gives All and its cell stays
  // empty.
  EXPECT_EQ(normal->BossTypeList(), std::vector<Element>{Element::Physical});
  EXPECT_EQ(normal->BossType, "8") << "written back";
  EXPECT_EQ(story->BossTypeList(), std::vector<Element>{Element::All});
  EXPECT_EQ(story->BossType, "");
  EXPECT_EQ(petStory->BossTypeList(), (std::vector<Element>{Element::Dark, Element::Thunder, Element::Wind}));

  // Levels 10 and 20 make a range, while 15 and 15 collapse to a single number.
  EXPECT_EQ(normal->RecommendLevel(), "10 - 20");
  EXPECT_EQ(story->RecommendLevel(), "15");
  EXPECT_TRUE(normal->RecommendGirl() && !normal->RecommendBoy());

  struct Sweeps {
    const char* id;
    bool three, ten;
  };
  // CanPassCard 0 forbids both sweeps (row 4). With it on, PassLimit 3 allows three but not ten,
  // 10 allows both, and 0 sets no limit (row 1).
  for (const Sweeps& s : {Sweeps{"1", true, true}, Sweeps{"2", true, false}, Sweeps{"3", true, true},
                          Sweeps{"4", false, false}})
    EXPECT_EQ(std::make_pair(SceneStaticData::GetStaticData(s.id)->CanPass3Time(),
                             SceneStaticData::GetStaticData(s.id)->CanPass10Time()),
              std::make_pair(s.three, s.ten))
        << s.id;

  EXPECT_TRUE(normal->CanRevive() && !story->CanRevive());
  EXPECT_EQ(normal->NextIDs(), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(normal->DropIDs(), (std::vector<std::string>{"d1", "d2"}));
  // Empty pieces are dropped here, so "a--b" gives two entries and "-r1-" gives one. NextIDs
  // differs: an empty cell yields a list holding one empty string.
  EXPECT_EQ(normal->ProtectionSettingList(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(petStory->DisableRoleIDs(), std::vector<std::string>{"r1"});
  EXPECT_TRUE(petStory->CreateRole());
  EXPECT_EQ(petStory->RoleOpenIDs(), (std::vector<std::string>{"h1", "h2"}));
  EXPECT_EQ(story->NextIDs(), std::vector<std::string>{""});

  // Name is a text key, resolved in the current language. The fixture does not reset the language,
  // so the test clears the texts and sets CHS again itself.
  LocalizationText::CurrentLanguage = Languages::ENG;
  LocalizationText::InitStaticData(Languages::ENG, "Key@Text\nUI_Stage_1@The Gate\n", true);
  EXPECT_EQ(normal->SceneName(), "The Gate");
  LocalizationText::ResetAll();
  LocalizationText::CurrentLanguage = Languages::CHS;
}

TEST_F(SceneStaticDataTest, ListsKeepRowsWhoseSwitchesAreAllOn) {
  Load("ID,SceneType,ClassID,VERSION_SWITCH,Activity,MinLevel\n"
       "1,1,1,,,\n"
       "2,1,1,12-40,,\n"
       "3,1,1,12-,,\n"
       "4,4,1,,,\n"
       "5,2,1,,,\n"
       "6,1,2,x,,\n"
       "7,10,1,,act,30\n"
       "8,10,1,12,act,5\n"
       "9,10,1,,act,20\n");
  const std::string none = Switches({});
  const std::string only12 = Switches({12});
  const std::string both = Switches({12, 40});
  const std::string empty;

  // Unlike the activity lookup, this one still refuses row 2 when the switch text is empty. Row 2
  // needs both 12 and 40 on.
  EXPECT_EQ(IdsOf(SceneStaticData::GetStaticDataByType(eType::Normal, empty)), (std::vector<std::string>{"1"}));
  EXPECT_EQ(IdsOf(SceneStaticData::GetStaticDataByType(eType::Normal, none)), (std::vector<std::string>{"1"}));
  EXPECT_EQ(IdsOf(SceneStaticData::GetStaticDataByType(eType::Normal, only12)), (std::vector<std::string>{"1"}))
      << "12- holds an empty second id, which the table test refuses";
  EXPECT_EQ(IdsOf(SceneStaticData::GetStaticDataByType(eType::Normal, both)), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(IdsOf(SceneStaticData::GetStaticDataByType({eType::Normal, eType::Elite}, empty)),
            (std::vector<std::string>{"1", "5"}));

  EXPECT_EQ(IdsOf(SceneStaticData::GetStaticDataByClassID("1", eType::Normal, empty)),
            (std::vector<std::string>{"1", "4"}))
      << "normal brings the story rows";
  EXPECT_EQ(IdsOf(SceneStaticData::GetStaticDataByClassID("1", eType::Elite, empty)), (std::vector<std::string>{"5"}));
  // Rows 1 and 2 count, 2 x 3 = 6. Row 4 is a story row and row 3 is refused for its empty second
  // id.
  EXPECT_EQ(SceneStaticData::GetClassTotalStar("1", eType::Normal, both), 6) << "three per non-story row";
  // Class 2 is absent because its one row, 6, has the switch cell "x", which is refused.
  EXPECT_EQ(SceneStaticData::GetClassIDList(eType::Normal, empty), std::vector<std::string>{"1"});

  EXPECT_EQ(IdsOf(SceneStaticData::GetStaticDataByActivity("act", empty)), (std::vector<std::string>{"8", "9", "7"}))
      << "no switch test without a switch text; sorted by MinLevel";
  EXPECT_EQ(IdsOf(SceneStaticData::GetStaticDataByActivity("act", none)), (std::vector<std::string>{"9", "7"}));
}

TEST_F(SceneStaticDataTest, LookupWithTheAccountsManagerTestsTheAccountsSwitches) {
  Load("ID,VERSION_SWITCH\n1,\n2,12-\n3,40\n");
  std::optional<std::string> account;
  // The manager asks the callback again at lookup time, so assigning account below takes effect
  // without a new manager. The callback refers to account, which is declared first and so outlives
  // it.
  VersionControlManager manager([&]() -> const std::string* { return account ? &*account : nullptr; });

  EXPECT_EQ(SceneStaticData::GetStaticData("1", &manager), nullptr) << "no account copy yet";
  EXPECT_NE(SceneStaticData::GetStaticData("1"), nullptr) << "without a manager no switch is tested";
  account = Switches({12});
  EXPECT_NE(SceneStaticData::GetStaticData("1", &manager), nullptr);
  EXPECT_NE(SceneStaticData::GetStaticData("2", &manager), nullptr) << "the account test skips the empty id";
  EXPECT_EQ(SceneStaticData::GetStaticData("3", &manager), nullptr);
}

TEST_F(SceneStaticDataTest, ArenaTutorialAndSkillTestRowsAreRemembered) {
  // Repeated types resolve differently: the last type 6 row wins (id 2), but the first type 8 row
  // does (id 4).
  Load("ID,SceneType,Name\n1,6,first king\n2,6,last king\n3,15,duel\n4,8,tutorial\n5,9,skills\n6,8,second\n");
  ASSERT_TRUE(SceneStaticData::PVPSceneStaticData);
  EXPECT_EQ(SceneStaticData::PVPSceneStaticData->ID, "2");
  EXPECT_EQ(SceneStaticData::PVP1V1SceneStaticData->ID, "3");
  EXPECT_EQ(SceneStaticData::AIPVPSceneStaticData, nullptr);
  ASSERT_TRUE(SceneStaticData::S1_0_StaticData());
  EXPECT_EQ(SceneStaticData::S1_0_StaticData()->ID, "4");
  EXPECT_EQ(SceneStaticData::TestSkillStaticData()->ID, "5");

  // This table has neither type 6 nor type 8, so the checks below read rows that are no longer in
  // the map.
  Load("ID,SceneType\n9,14\n");
  EXPECT_EQ(SceneStaticData::PVPSceneStaticData->Name, "last king") << "kept through a reload without one";
  EXPECT_EQ(SceneStaticData::AIPVPSceneStaticData->ID, "9");
  EXPECT_EQ(SceneStaticData::S1_0_StaticData()->Name, "tutorial") << "remembered, and still readable";
}

TEST_F(SceneStaticDataTest, LevelDesignIsTheSetOneOrARandomPick) {
  Load("ID,LevelDesign,RandomLevelDesigns\n1,Fixed,A-B\n2,,A-B-C\n3,,\n");
  EXPECT_EQ(SceneStaticData::GetStaticData("1")->RandomLevelDesign(), "Fixed");
  EXPECT_EQ(SceneStaticData::GetStaticData("3")->RandomLevelDesign(), "");
  // The fixed seed makes the draws repeatable. Comparing whole sets shows both that each design
  // turns up and that nothing else does.
  MathHelper::Seed(7);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(SceneStaticData::GetStaticData("2")->RandomLevelDesign());
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(SceneStaticDataTest, EnergyIsPricedByTheNextEntryOfToday) {
  // Entry 1 costs 5 alone, while a room of three pays 12 from NetCosts. One play today leads to
  // entry 2, cost 10; six plays go past the end and stay at entry 3, cost 20.
  ASSERT_TRUE(EnergyCostStaticData::InitStaticData(
      "ID,CostTimes,Cost,NetCosts\n5,1,5,8-12\n5,2,10\n5,3,20\n", true));
  Load("ID,Energy\n1,5\n2,0\n3,9\n");
  const SceneStaticData* paid = SceneStaticData::GetStaticData("1");
  StageRecord record;
  EXPECT_EQ(paid->GetEnergy(nullptr, 1), 5);
  EXPECT_EQ(paid->GetEnergy(&record, 1), 5);
  EXPECT_EQ(paid->GetEnergy(&record, 3), 12) << "a room of three";
  record.ToDayTimes = 1;
  EXPECT_EQ(paid->GetEnergy(&record, 1), 10);
  record.ToDayTimes = 6;
  EXPECT_EQ(paid->GetEnergy(&record, 1), 20);
  // Adding one to this count would overflow, so the last entry has to be chosen without that sum.
  record.ToDayTimes = INT32_MAX;
  EXPECT_EQ(paid->GetEnergy(&record, 1), 20);
  EXPECT_EQ(paid->GetCost(&record)->CostTimes, 3);
  EXPECT_EQ(SceneStaticData::GetStaticData("2")->GetEnergy(&record, 1), 0) << "free";
  EXPECT_EQ(SceneStaticData::GetStaticData("2")->GetCost(nullptr), nullptr);
  EXPECT_EQ(SceneStaticData::GetStaticData("3")->GetEnergy(nullptr, 1), 0) << "no cost rows";
  // The second argument is the entry number itself, not the plays already made: 2 gives cost 10.
  EXPECT_EQ(SceneStaticData::GetEnergy(5, 2, 1), 10);
}

TEST_F(SceneStaticDataTest, ActivityRowsDecideRoomSizesAndActivityKinds) {
  // Scene rows load before the activity table here, so their parsing cannot rely on it.
  Load("ID,SceneType,Activity,GroupID,ClassID\n1,5,coop,g1\n2,5,\n3,17,abyss\n4,15,coop\n5,6,\n6,11,boss\n"
       "7,10,,g1,2\n8,10,,g2,3\n");
  ASSERT_TRUE(ActivityStaticData::InitStaticData("ID,Type,CanPVE\ncoop,NetPVE,1\nabyss,Abyss,1\nboss,Gboss,\n", true));
  auto row = [](const char* id) { return SceneStaticData::GetStaticData(id); };
  EXPECT_EQ(row("1")->PlayerCount(), 4);
  EXPECT_EQ(row("2")->PlayerCount(), 1) << "no activity row";
  EXPECT_TRUE(row("3")->IsAbyss() && row("3")->IsPVE());
  EXPECT_EQ(row("3")->PlayerCount(), 1);
  // Row 4 shares its activity with row 1, yet its type 15 sets the size to two. Row 5 gets four
  // with no activity at all.
  EXPECT_EQ(row("4")->PlayerCount(), 2);
  EXPECT_EQ(row("5")->PlayerCount(), 4);
  EXPECT_TRUE(row("6")->IsGuildBoss() && !row("6")->IsPVE());
  EXPECT_EQ(SceneStaticData::GetPVESceneIDs(""), (std::vector<std::string>{"1", "3", "4"}));
  EXPECT_EQ(SceneStaticData::GetPVESceneIDs("g1"), std::vector<std::string>{"1"});
  // An empty group matches any group, and class 0 any class: row 7 is found with 0 although its
  // ClassID is 2.
  EXPECT_EQ(SceneStaticData::GetDayTrialSceneIDs("", 3), std::vector<std::string>{"8"});
  EXPECT_EQ(SceneStaticData::GetDayTrialSceneIDs("g1", 0), std::vector<std::string>{"7"});
}

TEST_F(SceneStaticDataTest, StarRewardsRollTheirDropThroughTheDropTables) {
  Load("ID,OneStarDropID,TwoStarDropID,ThreeStarDropID\n1,d1,d2,d3\n");
  const SceneStaticData* row = SceneStaticData::GetStaticData("1");
  EXPECT_EQ(row->GetStarDiamond(3, ""), 0) << "no drop tables yet";
  std::vector<std::string> rolled;
  // The lambda writes to the local list, so the last check can prove that asking for four stars
  // rolled nothing.
  SceneStaticData::RollDropGold = [&](std::string_view drop, std::string_view) {
    rolled.emplace_back(drop);
    return 15;
  };
  EXPECT_EQ(row->GetStarDiamond(2, ""), 15);
  EXPECT_EQ(row->GetStarDiamond(4, ""), 0);
  EXPECT_EQ(rolled, std::vector<std::string>{"d2"});
}

}  // namespace
