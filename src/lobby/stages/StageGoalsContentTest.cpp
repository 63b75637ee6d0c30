// Every star a shipped stage offers can be earned in its level, and every
// stage that other stages open can be entered by the account that played
// those once: the kills a star asks are within what the level spawns, its
// time within the level's limit, its words name its own numbers; the level
// and fight value a stage asks are within what its openers' first clears,
// stars and chapter star steps leave a new account with.

#include "engine/testing/ShippedContent.h"
#include "foundation/core/DataTable.h"
#include "hero/model/AttributeData.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/testing/ContentTexts.h"

#include <boost/json.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tables_testing::LanguageTexts;

// Compared as text with a drop row's DropRefrence; SureExp counts only this item.
constexpr std::string_view kAccountExpItem = "12";
// The SceneType whose star rows CheckStars skips.
constexpr int kStoryType = 4;

// One design table as rows of column name to trimmed cell.
using Rows = std::vector<std::map<std::string, std::string, std::less<>>>;

// A file that does not parse gives no rows rather than an error; Problems reports the main tables
// when they come out empty. A missing cell becomes an empty string, so each row has every column
// of the header and the later at() calls find it.
Rows ReadRows(const fs::path& inFile) {
  Rows rows;
  const std::optional<DataTable> table = DataTable::Parse(engine::testing::ReadFileText(inFile));
  if (!table) return rows;
  for (int32_t row = 0; row < table->RecordCount(); ++row) {
    auto& out = rows.emplace_back();
    for (const auto& [index, name] : table->NameIndexColumnMap())
      out[name] = std::string(DataTable::TrimWhiteSpace(table->GetDataByIndex(row, index).value_or("")));
  }
  return rows;
}

// A blank or malformed cell reads as 0, so a stage with a blank MinLevel asks for no level.
int ToInt(const std::string& inText) {
  int32_t value = 0;
  return DataTable::TryParseInt32(inText, value) ? value : 0;
}

// A blank or malformed cell reads as 0 here too, so a drop row with a blank Rate never counts as
// sure.
float ToFloat(const std::string& inText) {
  float value = 0;
  return DataTable::TryParseFloat(inText, value) ? value : 0.0f;
}

// What a level gives a star to work with.
struct Level {
  // Stays false when the prefab's text does not parse; the star check then skips the level.
  bool loaded = false;
  int limitTime = 0;  // seconds; 0: none
  int spawns = 0;     // monsters its waves bring, every wave played
};

// Parses the level's prefab as JSON and walks the whole tree, because the components of interest
// can sit at any depth.
Level ReadLevel(const fs::path& inRoot, const std::string& inName) {
  Level level;
  boost::system::error_code error;
  // Parsing with an error code reports bad text through error instead of throwing, so one broken
  // level does not end the test.
  const boost::json::value root =
      boost::json::parse(engine::testing::ReadFileText(inRoot / "LevelDesign" / (inName + ".prefab")), error);
  if (error) return level;
  level.loaded = true;
  // A std::function, because the lambda has to call itself by name.
  const std::function<void(const boost::json::value&)> walk = [&](const boost::json::value& inValue) {
    if (const boost::json::object* object = inValue.if_object()) {
      if (const boost::json::value* type = object->if_contains("type"); type && type->is_string()) {
        // Each such component counts as one monster.
        if (type->as_string() == "MonsterBornControl") ++level.spawns;
        if (type->as_string() == "LevelDesignControl")
          if (const boost::json::value* fields = object->if_contains("fields"); fields && fields->is_object())
            if (const boost::json::value* limit = fields->as_object().if_contains("LimitTime"); limit && limit->is_number())
              level.limitTime = static_cast<int>(limit->to_number<double>());
      }
      // Children are walked whether or not the object itself matched, since matches can nest.
      for (const auto& [key, child] : *object) walk(child);
    } else if (const boost::json::array* array = inValue.if_array()) {
      for (const boost::json::value& child : *array) walk(child);
    }
  };
  walk(root);
  return level;
}

// The whole numbers a text names ("Defeat 2 enemies within 5 seconds").
std::vector<int> NumbersIn(std::string_view inText) {
  std::vector<int> numbers;
  // The loop has no step of its own: a non-digit moves i on by one, and a run of digits moves it
  // past the whole number. Only digits count, so "1.5" gives 1 and 5, and a minus sign is ignored.
  for (std::size_t i = 0; i < inText.size();) {
    if (inText[i] < '0' || inText[i] > '9') {
      ++i;
      continue;
    }
    int value = 0;
    while (i < inText.size() && inText[i] >= '0' && inText[i] <= '9') value = value * 10 + (inText[i++] - '0');
    numbers.push_back(value);
  }
  return numbers;
}

// The shipped content's stages, star rows and rewards under a root, for one
// edition's folder of the area tables; Problems() says, one line each, what
// no player can meet.
class StageGoals {
 public:
  // inRoot is moved from first, so the languages are read through m_Root. That works because
  // members are initialised in the order they are declared, and m_Root is declared before
  // m_Languages.
  StageGoals(fs::path inRoot, std::string inAreaFolder, int inStartingFightValue)
      : m_Root(std::move(inRoot)), m_AreaFolder(std::move(inAreaFolder)), m_StartingFightValue(inStartingFightValue),
        m_Languages(tables_testing::ShippedLanguages(m_Root)) {
    // If an ID appears twice, the later row replaces the earlier one.
    for (auto& row : Table("SCENE")) m_Stages[row["ID"]] = row;
    // A stage has one row per star, so the rows are gathered in a list under its id; the drops
    // below are grouped the same way.
    for (auto& row : Table("StarCondition")) m_Stars[row["SceneID"]].push_back(row);
    for (auto& row : Table("Activity")) m_ActivityOpeners[row["ID"]] = row["PreScene"];
    for (auto& row : AreaTable("DropMain")) m_Drops[row["ID"]].push_back(row);
    // Maps a level to the experience needed to reach it from the level below, which is how
    // LevelAfter spends it.
    for (auto& row : AreaTable("LevelEvent")) m_LevelExp[ToInt(row["Level"])] = ToInt(row["NeedExp"]);
    for (auto& row : Table("SceneClassStarReward")) m_Ladders.push_back(row);
  }

  std::set<std::string> Problems() {
    std::set<std::string> problems;
    // Without this line, tables that fail to load would leave nothing to check and the test would
    // pass.
    if (m_Stages.empty() || m_Drops.empty() || m_LevelExp.empty()) problems.insert("the stage tables do not load");
    for (const auto& [id, stage] : m_Stages) {
      CheckStars(id, stage, problems);
      CheckEntry(id, stage, problems);
    }
    return problems;
  }

 private:
  // These tables come from StaticData whatever the edition; AreaTable reads the edition's own
  // folder.
  Rows Table(std::string_view inName) const { return ReadRows(m_Root / "StaticData" / (std::string(inName) + ".txt")); }
  Rows AreaTable(std::string_view inName) const { return ReadRows(m_Root / m_AreaFolder / (std::string(inName) + ".txt")); }

  // A named level wins, and the random list counts only when that cell is blank. All the random
  // levels are returned, because a star has to be possible in whichever one is played.
  std::vector<std::string> Levels(const std::map<std::string, std::string, std::less<>>& inStage) const {
    std::vector<std::string> names;
    if (!inStage.at("LevelDesign").empty()) names.push_back(inStage.at("LevelDesign"));
    else
      for (std::string_view name : DataTable::SplitCell(inStage.at("RandomLevelDesigns")))
        if (!name.empty()) names.emplace_back(name);
    return names;
  }

  void CheckStars(const std::string& inID, const std::map<std::string, std::string, std::less<>>& inStage,
                  std::set<std::string>& outProblems) {
    auto rows = m_Stars.find(inID);
    // A story is told, not fought: its telling gives every star.
    if (rows == m_Stars.end() || ToInt(inStage.at("SceneType")) == kStoryType) return;
    for (const auto& row : rows->second) {
      const std::string test = row.at("FunctionKey");
      const std::string where = fmt::format("stage {} star {} ({} {} {})", inID, row.at("Star"), test, row.at("Value"),
                                            row.at("StrValue"));
      // Value holds seconds or a count for most tests, used as the whole number below, but a
      // fraction for HPRate, which needs the float.
      const float value = ToFloat(row.at("Value"));
      const int whole = static_cast<int>(value);
      for (const std::string& name : Levels(inStage)) {
        const Level level = ReadLevel(m_Root, name);
        if (!level.loaded) continue;  // the chapter check reports a level that does not load
        const std::string in = where + ": its level " + name;
        // The spawn count is the most a player could kill, so a star may ask for exactly that many
        // but not one more.
        const auto kills = [&](int inKills) {
          if (inKills > level.spawns) outProblems.insert(fmt::format("{} spawns {} monsters, not {}", in, level.spawns, inKills));
        };
        // A limit of 0 means the level has none, so any positive time passes. A time equal to the
        // limit also passes: against 300 s, 300 is fine and 400 is reported.
        const auto within = [&](int inSeconds) {
          if (inSeconds <= 0) outProblems.insert(fmt::format("{}: no time to do it in", in));
          else if (level.limitTime > 0 && inSeconds > level.limitTime)
            outProblems.insert(fmt::format("{} ends at {} s", in, level.limitTime));
        };
        if (DataTable::EqualsIgnoreCase(test, "TIME")) within(whole);
        // Value is the time and StrValue the kills, so "TimeKill,5,10" asks for 10 kills within 5
        // seconds.
        if (DataTable::EqualsIgnoreCase(test, "TimeKill")) {
          within(whole);
          kills(ToInt(row.at("StrValue")));
        }
        // Here the kill count is in Value, not in StrValue.
        if (DataTable::EqualsIgnoreCase(test, "SkillKill") || DataTable::EqualsIgnoreCase(test, "PetKillCount"))
          kills(whole);
        // This does not depend on the level, but outProblems is a set and keeps one copy however
        // many levels repeat it.
        if (DataTable::EqualsIgnoreCase(test, "HPRate") && (value <= 0 || value > 1))
          outProblems.insert(where + ": a share of HP is above 0 and at most 1");
      }
      // What the star screen says is what the row counts.
      std::set<int> own{whole, ToInt(row.at("StrValue"))};
      // A TIME star of 180 with a blank StrValue may name 180 or 0, so a text that says 120 is
      // reported once for each language that says it.
      for (const LanguageTexts& language : m_Languages) {
        const auto text = language.texts.find(row.at("DescKey"));
        if (text == language.texts.end()) continue;  // the reference check reports it
        for (const int number : NumbersIn(text->second))
          if (!own.contains(number))
            outProblems.insert(fmt::format("{}: its words in {} say {}", where, language.path, number));
      }
    }
  }

  // The stages that open a stage: those whose clears name it next, and the
  // stage its activity asks to have cleared.
  std::vector<std::string> OpenersOf(const std::string& inID) const {
    // The table links a stage forward to the next ones, so finding what opens it means scanning
    // all stages. The same opener can be listed twice; CheckEntry filters repeats through its set.
    std::vector<std::string> openers;
    for (const auto& [id, stage] : m_Stages)
      for (std::string_view next : DataTable::SplitCell(stage.at("NextID")))
        if (next == inID) openers.push_back(id);
    const auto& stage = m_Stages.at(inID);
    // An activity with a blank PreScene adds no opener. The id added here is not checked against
    // the stage table, which is why CheckEntry tests it before following it.
    if (auto activity = m_ActivityOpeners.find(stage.at("Activity"));
        activity != m_ActivityOpeners.end() && !activity->second.empty())
      openers.push_back(activity->second);
    return openers;
  }

  // The account experience a drop gives for certain: its sure rows.
  int SureExp(const std::string& inDrop) const {
    // Counts the least a player is certain to get: a row with Rate 1, Min 50 and Max 80 adds 50,
    // and one with Rate 0.5 adds nothing. An unknown or blank drop id gives 0.
    int exp = 0;
    if (auto rows = m_Drops.find(inDrop); rows != m_Drops.end())
      for (const auto& row : rows->second)
        if (row.at("DropType") == "Item" && row.at("DropRefrence") == kAccountExpItem && ToFloat(row.at("Rate")) >= 1)
          exp += ToInt(row.at("Min"));
    return exp;
  }

  // Spends the experience level by level from level 1. If level 2 needs 100 and level 3 needs 200,
  // then 250 reaches level 2 with 150 left over. It stops at the first level missing from the
  // table, which is also the cap.
  int LevelAfter(int inExp) const {
    int level = 1;
    for (auto next = m_LevelExp.find(level + 1); next != m_LevelExp.end() && inExp >= next->second;
         next = m_LevelExp.find(level + 1)) {
      inExp -= next->second;
      ++level;
    }
    return level;
  }

  // Works out the level an account has after playing everything that leads to the stage, then
  // compares it with the stage's MinLevel. The fight value is compared with the starting value
  // alone.
  void CheckEntry(const std::string& inID, const std::map<std::string, std::string, std::less<>>& inStage,
                  std::set<std::string>& outProblems) {
    const bool startsOpen = inStage.at("DefaultOpen") == "1";
    // A stage open from the start is still checked, even with no openers; with nothing played the
    // account is at level 1.
    if (!startsOpen && OpenersOf(inID).empty()) return;  // a mode of its own, opened by the level it asks
    // Everything before it, each played once with every star.
    std::set<std::string> played;
    // Walks backwards from the stage through its openers, and through theirs in turn. A stage is
    // queued only the first time it enters played, so the walk ends even if the links form a loop.
    std::deque<std::string> todo{inID};
    while (!todo.empty()) {
      const std::string id = todo.front();
      todo.pop_front();
      for (const std::string& opener : OpenersOf(id))
        if (m_Stages.contains(opener) && played.insert(opener).second) todo.push_back(opener);
    }
    int exp = 0;
    std::map<std::pair<std::string, int>, int> stars;
    for (const std::string& id : played) {
      const auto& stage = m_Stages.at(id);
      // A first clear with three stars pays each of these drops once.
      for (const char* drop : {"FirstPassDropID", "DropID", "OneStarDropID", "TwoStarDropID", "ThreeStarDropID"})
        exp += SureExp(stage.at(drop));
      // Stars add up per chapter and scene type, the same pair that identifies a ladder. A ClassID
      // of "0" belongs to no chapter.
      if (stage.at("ClassID") != "0") stars[{stage.at("ClassID"), ToInt(stage.at("SceneType"))}] += 3;
    }
    for (const auto& ladder : m_Ladders) {
      const auto held = stars.find({ladder.at("ClassID"), ToInt(ladder.at("Type"))});
      // A ladder with no stars held is skipped by the loop condition. With 12 stars held and steps
      // at 3, 6 and 9, all three steps pay out; with 6 held, only the first two do.
      for (int step = 1; step <= 3 && held != stars.end(); ++step)
        if (held->second >= ToInt(ladder.at(fmt::format("Step{}_Star", step))))
          for (std::string_view drop : DataTable::SplitCell(ladder.at(fmt::format("Step{}_DropIDs", step))))
            exp += SureExp(std::string(drop));
    }
    std::string before;
    // A stage played asked its own level first.
    int level = LevelAfter(exp);
    // Being allowed into a played stage proves at least its MinLevel: if the experience gives
    // level 5 but one of these stages asked for 7, the account counts as level 7. The set is
    // sorted as text, so the ids in the message come in a fixed order, which the second test
    // relies on.
    for (const std::string& id : played) {
      before += (before.empty() ? "" : " ") + id;
      level = std::max(level, ToInt(m_Stages.at(id).at("MinLevel")));
    }
    if (before.empty()) before = "nothing";
    if (ToInt(inStage.at("MinLevel")) > level)
      outProblems.insert(fmt::format("stage {} asks level {}; an account that played {} once is at level {} ({} experience)",
                                     inID, inStage.at("MinLevel"), before, level, exp));
    // Judged against an unimproved leader, so a stage that passes here can be entered whatever the
    // account has gained since.
    if (ToInt(inStage.at("MinFightValue")) > m_StartingFightValue)
      outProblems.insert(fmt::format("stage {} asks a fight value of {}; a new account's leader starts at {}", inID,
                                     inStage.at("MinFightValue"), m_StartingFightValue));
  }

  // Must stay declared before m_Languages, which is initialised from it.
  fs::path m_Root;
  std::string m_AreaFolder;
  int m_StartingFightValue = 0;
  std::vector<LanguageTexts> m_Languages;
  std::map<std::string, std::map<std::string, std::string, std::less<>>> m_Stages;
  std::map<std::string, Rows> m_Stars;
  // Activity id to the stage that must be cleared first, blank when there is none.
  std::map<std::string, std::string> m_ActivityOpeners;
  std::map<std::string, Rows> m_Drops;
  std::map<int, int> m_LevelExp;
  Rows m_Ladders;
};

std::string Joined(const std::set<std::string>& inLines) {
  std::string out;
  for (const std::string& line : inLines) out += "  " + line + "\n";
  return out;
}

class StageGoalsContent : public hero_testing::HeroModelTest {
 protected:
  // StartingFightValue fills this static table, so it is emptied here to keep the shipped values
  // out of other tests.
  void TearDown() override {
    PublicVariableStaticData::s_StaticDataMap.clear();
    HeroModelTest::TearDown();
  }

  // What a new account's leader is worth before it wears or learns anything:
  // its base row and its first class's passive. Every clear only adds.
  static int StartingFightValue() {
    // Any table that fails to load gives 0, which the tests reject before they look at a single
    // stage.
    for (const auto& [parse, table] : std::vector<std::pair<bool (*)(std::string_view, bool), const char*>>{
             {&AttributeStaticData::InitStaticData, "Attribute"},
             {&CharacterStaticData::InitStaticData, "Character"},
             {&CharacterClassRefrenceStaticData::InitStaticData, "CharacterClassRefrence"},
             {&PublicVariableStaticData::InitStaticData, "PUBLIC_VARIABLE"}})
      if (!parse(engine::testing::ShippedText(std::string("StaticData/") + table + ".txt"), true)) return 0;
    PublicVariableStaticData::Install();
    const CharacterStaticData* leader = CharacterStaticData::GetStaticData(CharacterStaticData::PlayerInitID_1);
    if (!leader) return 0;
    const CharacterClassRefrenceStaticData* first =
        CharacterClassRefrenceStaticData::GetStaticData(leader->ID, leader->InitialClass);
    if (!first) return 0;
    AttributeData worth;
    worth.CalculateAttr(AttributeStaticData::GetStaticData(leader->ATTRIBUTE_ID), 1.0f);
    worth.CalculateAttr(first->AttributeStaticData(), 1.0f);
    return worth.FightValue();
  }

  // Checks the content once for each area folder. Only the area tables differ between the two
  // runs, so a problem in a shared table shows up twice, once under each folder's prefix.
  static std::set<std::string> EveryEdition(const fs::path& inRoot, int inFightValue) {
    std::set<std::string> problems;
    for (const char* folder : {"StaticData", "StaticData_Global"})
      for (const std::string& line : StageGoals(inRoot, folder, inFightValue).Problems())
        problems.insert(std::string(folder) + ": " + line);
    return problems;
  }
};

TEST_F(StageGoalsContent, EveryStarCanBeEarnedAndEveryOpenedStageEntered) {
  const int fightValue = StartingFightValue();
  // A value of 0 means the tables or the leader did not load; stopping here avoids a long list of
  // misleading fight value problems.
  ASSERT_GT(fightValue, 0);
  const std::set<std::string> problems = EveryEdition(engine::testing::ShippedContentFolder(), fightValue);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// Proves that the check can fail: each case spoils one row in a copy of the content and expects
// the matching message.
TEST_F(StageGoalsContent, ACopyWithAGoalOutOfReachNamesTheStageAndWhatStandsInTheWay) {
  const int fightValue = StartingFightValue();
  ASSERT_GT(fightValue, 0);
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path copy = fs::temp_directory_path() / ("stage-goals-" + std::to_string(::getpid()));
  struct Case {
    const char* what;
    std::string file;
    std::string row;   // the start of the line to replace
    std::string with;  // its new text
    std::string problem;
  };
  // A case with new text replaces the whole row; one with an empty text has a single column
  // changed further down.
  const std::vector<Case> cases = {
      {"a kill star above the level's monsters", "StaticData/StarCondition.txt", "102,3,",
       "102,3,Star_Desc_TimeKill,TimeKill,5,10",
       "StaticData: stage 102 star 3 (TimeKill 5 10): its level LD_102a spawns 2 monsters, not 10"},
      {"a time star past the level's limit", "StaticData/StarCondition.txt", "101,3,",
       "101,3,Star_Desc_Time,TIME,400,",
       "StaticData: stage 101 star 3 (TIME 400 ): its level LD_101 ends at 300 s"},
      {"a star whose words name another number", "StaticData/StarCondition.txt", "4001,3,",
       "4001,3,Star_Desc_Time,TIME,180,",
       "StaticData: stage 4001 star 3 (TIME 180 ): its words in StaticData/Text/ENG.txt say 120"},
      {"a chapter's next stage above its level", "StaticData/SCENE.txt", "201,", "",
       "stage 201 asks level 8; an account that played 1 101 102 103 104 once is at level 5"},
      {"a trial's fight value no one reaches", "StaticData/SCENE.txt", "2302,", "",
       "stage 2302 asks a fight value of 999999; a new account's leader starts at "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy, so the row spoiled by the case before is gone.
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const char* folder : {"StaticData", "StaticData_Global", "LevelDesign"})
      fs::copy(engine::testing::ShippedContentFolder() / folder, copy / folder, fs::copy_options::recursive);
    // The untouched copy must have no problems, so whatever is found later comes from the edit.
    ASSERT_TRUE(EveryEdition(copy, fightValue).empty());
    // The stage rows change one column: 201's level, 2302's fight value.
    std::istringstream in(engine::testing::ReadFileText(copy / c.file));
    std::string text, line, header;
    // The header is read apart from the rows: it is written back unchanged and gives the column
    // names for the edit.
    std::getline(in, header);
    text = header + "\n";
    while (std::getline(in, line)) {
      // True when the line starts with the text. The comma at its end matters: "201," does not
      // match a row for 2010.
      if (line.rfind(c.row, 0) == 0) {
        if (!c.with.empty()) {
          line = c.with;
        } else {
          std::vector<std::string> cells;
          for (std::string_view cell : DataTable::SplitCell(line, ',')) cells.emplace_back(cell);
          std::vector<std::string> names;
          for (std::string_view name : DataTable::SplitCell(header, ',')) names.emplace_back(name);
          // Finds the column by its name in the header, so the edit still works if the table's
          // columns are reordered. Cells beyond the end of a short row are left alone.
          const auto set = [&](const char* inColumn, const char* inValue) {
            for (std::size_t k = 0; k < names.size() && k < cells.size(); ++k)
              if (DataTable::TrimWhiteSpace(names[k]) == inColumn) cells[k] = inValue;
          };
          if (c.row == "201,") set("MinLevel", "8");
          if (c.row == "2302,") set("MinFightValue", "999999");
          line.clear();
          // Puts a comma before each cell except the first, which restores the row's layout.
          for (std::size_t k = 0; k < cells.size(); ++k) line += (k ? "," : "") + cells[k];
        }
      }
      text += line + "\n";
    }
    // The stream is a temporary, so it is closed and its text written out at the end of this
    // statement, before EveryEdition reads the file.
    std::ofstream(copy / c.file, std::ios::binary | std::ios::trunc) << text;
    const std::set<std::string> problems = EveryEdition(copy, fightValue);
    bool found = false;
    // Looks for part of a message, because each one begins with its edition's folder and the fight
    // value message ends in a number the case leaves out.
    for (const std::string& problem : problems) found = found || problem.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << c.problem << "\nin:\n" << Joined(problems);
  }
  fs::remove_all(copy);
}

}  // namespace
