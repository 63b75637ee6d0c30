/*
 * Checks the drop-count event and the drop-rate rows and records against small tables written
 * inline. The fixture sets the game clock and loads items, one activity and one stage before each
 * test, then clears them together with whatever drop-rate rows and text source a test installed.
 * The tests build up from one filter's bonus and conditions, through the event's time window, to
 * both ways of applying several filters. The last one covers tag sets, rate texts and the
 * selection of running records.
 */
#include "events/model/ExtraDropCountSetting.h"

#include "engine/runtime/WallClock.h"
#include "events/model/ActivityStaticData.h"
#include "events/model/ExtraDropRateStaticData.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/ItemStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using std::chrono::hours;

// Items "ore" (type 16, tags rock and grey) and "gem" (type 5, tag shiny);
// stage "S1" of type 10 belongs to the holiday activity "H".
class DropBonusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(1'700'000'000'000)));
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,NAME,DropTag\nore,16,Ore,rock-grey\ngem,5,Gem,shiny\n", true));
    ASSERT_TRUE(ActivityStaticData::InitStaticData("ID,Type\nH,Holiday\n", true));
    ASSERT_TRUE(SceneStaticData::InitStaticData("ID,SceneType,Activity\nS1,10,H\n", true));
  }
  // The tables, the text source and the clock are shared by the whole process, so each is put back
  // here; otherwise a later test would see this one's rows or time. The drop-rate table is cleared
  // too, although SetUp does not load it.
  void TearDown() override {
    SceneStaticData::ResetForTests();
    ActivityStaticData::ResetForTests();
    ItemStaticData::ClearStaticData();
    ExtraDropRateStaticData::ClearStaticData();
    TextSource::Install(nullptr);
    engine::WallClock::UseSystemClock();
  }
  // The window reaches one hour to either side of the game clock, so only the filters decide the
  // result.
  static ExtraDropCountSetting Running(std::vector<ExtraDropCountData> inFilters) {
    ExtraDropCountSetting event;
    event.StartTime = TimeHelper::NowTime() - hours(1);
    event.EndTime = TimeHelper::NowTime() + hours(1);
    event.SettingList = std::move(inFilters);
    return event;
  }
  static const SceneStaticData* Stage() { return SceneStaticData::GetStaticData("S1"); }
};

TEST_F(DropBonusTest, TheBonusIsAMultipleOfTheCountPlusAFixedAmountWithMultipleZeroCountingAsOne) {
  struct Case {
    int multiple, add, count, bonus;
  };
  // Traced: 2 * 3 + 1 = 7, and 1 + 5 = 6 because multiple 0 takes the count once. A multiple of 3
  // on a count of 0 stays 0.
  for (const Case& c : {Case{0, 0, 3, 3}, Case{2, 1, 3, 7}, Case{0, 5, 1, 6}, Case{3, 0, 0, 0}}) {
    ExtraDropCountData filter;
    filter.AddMultiple = c.multiple;
    filter.AddCount = c.add;
    EXPECT_EQ(filter.GetExtraDropCount("ore", c.count, 0, nullptr), c.bonus) << c.multiple << "x+" << c.add;
  }
  ExtraDropCountData filter;
  filter.ItemID = "gem";
  EXPECT_EQ(filter.GetExtraDropCount("ore", 3, 0, nullptr), 0) << "no match, no bonus";
}

TEST_F(DropBonusTest, EachSetConditionMustHoldAndTheDefaultsMatchEveryKnownItem) {
  const ExtraDropCountData any;
  for (const char* id : {"ore", "gem"})
    for (int source : {0, 3, 9}) EXPECT_TRUE(any.Check(id, source, nullptr)) << id << " from " << source;
  // Without conditions the item must still exist in the table.
  EXPECT_FALSE(any.Check("unknown", 0, nullptr));

  struct Case {
    const char* what;
    ExtraDropCountData filter;
    const char* item;
    int source;
    bool withStage;
    bool match;
  };
  // Applies a change to a default filter and returns it, so a case states only the field under
  // test and the rest keep matching anything.
  auto with = [](auto set) {
    ExtraDropCountData f;
    set(f);
    return f;
  };
  // The tag cases rely on '|' separating alternatives and '-' joining tags that must all be
  // present. Ore passes "shiny|rock-grey" through the second alternative and fails "rock-shiny"
  // because it lacks shiny. Stage cases come with and without a stage, since a set stage or
  // activity type cannot match a null one.
  const Case cases[] = {
      {"source", with([](auto& f) { f.ItemSource = 3; }), "ore", 3, false, true},
      {"other source", with([](auto& f) { f.ItemSource = 3; }), "ore", 4, false, false},
      {"id", with([](auto& f) { f.ItemID = "gem"; }), "ore", 0, false, false},
      {"type", with([](auto& f) { f.ItemType = 16; }), "ore", 0, false, true},
      {"other type", with([](auto& f) { f.ItemType = 5; }), "ore", 0, false, false},
      {"all tags of one alternative", with([](auto& f) { f.Tags = "shiny|rock-grey"; }), "ore", 0, false, true},
      {"a tag missing", with([](auto& f) { f.Tags = "rock-shiny"; }), "ore", 0, false, false},
      {"stage type without a stage", with([](auto& f) { f.SceneType = "10"; }), "ore", 0, false, false},
      {"stage type", with([](auto& f) { f.SceneType = "10"; }), "ore", 0, true, true},
      {"other stage type", with([](auto& f) { f.SceneType = "11"; }), "ore", 0, true, false},
      {"activity type", with([](auto& f) { f.ActivityType = "Holiday"; }), "ore", 0, true, true},
      {"other activity type", with([](auto& f) { f.ActivityType = "Element"; }), "ore", 0, true, false},
      {"empty texts match", with([](auto& f) { f.SceneType = ""; f.ActivityType = ""; }), "gem", 0, false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.filter.Check(c.item, c.source, c.withStage ? Stage() : nullptr), c.match) << c.what;
}

TEST_F(DropBonusTest, AnEventRunsFromItsStartUpToButNotIncludingItsEnd) {
  const DateTime now = TimeHelper::NowTime();
  ExtraDropCountSetting event;
  // Start and end are both the minimum date, which leaves an empty window.
  EXPECT_FALSE(event.CheckTime()) << "a new event";
  event.StartTime = now;
  event.EndTime = now + hours(1);
  EXPECT_TRUE(event.CheckTime()) << "starting now";
  event.StartTime = now - hours(1);
  event.EndTime = now;
  EXPECT_FALSE(event.CheckTime()) << "ending now";
}

TEST_F(DropBonusTest, FiltersCompoundOnADropListButNotOnASingleCount) {
  ExtraDropCountSetting event = Running({ExtraDropCountData{}, ExtraDropCountData{}});
  ExtraDropCountSetting::DropList drops;
  drops["ore"] = {1, 2};
  drops["unknown"] = {5};
  ExtraDropCountSetting::DropList& raised = event.GetNewDrop(drops, 0);
  EXPECT_EQ(&raised, &drops);
  // Each default filter doubles the value left by the one before: 1 goes to 2 and 4, 2 goes to 4
  // and 8. The unknown item keeps its 5 because no filter matches it.
  EXPECT_EQ(drops["ore"], (std::vector<int32_t>{4, 8}));
  EXPECT_EQ(drops["unknown"], (std::vector<int32_t>{5}));
  // Here both filters work from the original 1, giving 1 + 1 + 1.
  EXPECT_EQ(event.GetNewCount("ore", 1, 0, nullptr), 3);

  ExtraDropCountData stageOnly;
  stageOnly.SceneType = "10";
  event = Running({stageOnly});
  // Replaces the counts raised above, so the next check starts from a known 2.
  drops["ore"] = {2};
  event.GetNewDrop(drops, 0);
  EXPECT_EQ(drops["ore"], (std::vector<int32_t>{2})) << "a drop list knows no stage";
  // With the stage passed in, the filter for type 10 matches and adds 2 to 2.
  EXPECT_EQ(event.GetNewCount("ore", 2, 0, Stage()), 4);

  // The end is exclusive, so an event ending now is already over. The default filter put in next
  // would double the 2 if the window were still open, so an unchanged count proves that the time
  // test came first.
  event.EndTime = TimeHelper::NowTime();
  event.SettingList = {ExtraDropCountData{}};
  event.GetNewDrop(drops, 0);
  EXPECT_EQ(drops["ore"], (std::vector<int32_t>{2})) << "an ended event";
  EXPECT_EQ(event.GetNewCount("ore", 2, 0, nullptr), 2);
}

TEST_F(DropBonusTest, DropRateRowsMatchAnyGivenTagAndRecordsReadTheirRate) {
  TextSource::Install([](std::string_view key) { return key == "Rate_A" ? std::string("Rare stones") : std::string(key); });
  // "rock--grey-" splits into rock, an empty piece, grey and another empty piece; row B has no
  // tags at all.
  ASSERT_TRUE(ExtraDropRateStaticData::InitStaticData("ID,NameKey,Tags\nA,Rate_A,rock--grey-\nB,Rate_B,\n", true));
  const ExtraDropRateStaticData& a = *ExtraDropRateStaticData::GetStaticData("A");
  EXPECT_EQ(a.TagSet().size(), 2u) << "empty pieces are dropped";
  EXPECT_TRUE(a.CheckTags(std::vector<std::string>{"shiny", "grey"}));
  // An empty tag cannot match, since empty pieces never enter the set.
  EXPECT_FALSE(a.CheckTags(std::vector<std::string>{"shiny", ""}));
  EXPECT_TRUE(a.CheckTags(std::vector<std::vector<std::string>>{{"shiny"}, {"rock"}}));
  EXPECT_FALSE(a.CheckTags(std::vector<std::vector<std::string>>{}));
  // The installed source has a text for Rate_A only and echoes other keys, hence "Rate_B" as the
  // second name.
  EXPECT_EQ(ExtraDropRateStaticData::GetIDNameList(), (std::vector<std::string>{"A: Rare stones", "B: Rate_B"}));

  Game::ExtraDropRateData record;
  EXPECT_EQ(record.EDropType, DropMainStaticData::eDropType::Tag);
  EXPECT_FALSE(record.InTime());
  record.StaticID = "missing";
  EXPECT_FALSE(record.CheckTags(std::vector<std::string>{"rock"})) << "no row, no tags";
  record.StaticID = "A";
  EXPECT_TRUE(record.CheckTags(std::vector<std::string>{"rock"}));

  record.Rate = 20;
  EXPECT_EQ(record.RateString(), "+ 20 %");
  record.ERateType = Game::ExtraDropRateData::RateType::multiplied;
  record.Rate = 1.5f;
  EXPECT_EQ(record.RateString(), "x 1.5");

  Game::ExtraDropRateDataList list;
  Game::ExtraDropRateData running = record;
  running._id = "run";
  running.StartTime = TimeHelper::NowTime();
  running.EndTime = TimeHelper::NowTime() + hours(1);
  // The first record still has its default, empty window, so only the second one may be returned.
  list.List = {record, running};
  const auto shown = list.GetRunningDataList();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]._id, "run");
  EXPECT_EQ(list.QueryCD, 270);
}

}  // namespace
