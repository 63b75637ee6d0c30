// The chapters of the shipped content play through: every stage of a
// chapter's stage lists is opened by the rows before it, from the stages a
// new account starts with, loads its scene and its level, and has what its
// kind needs (a story its dialogue, a battle its star rows). The walk reads
// whatever content folder the resources stand on, so it also runs on an
// edited copy, where it must find what the edit broke.

#include "battle/model/StarConditionStaticData.h"
#include "battle/scene/BattleComponents.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/ShippedContent.h"
#include "quests/model/DialogStaticData.h"
#include "tables/catalogue/SceneClassStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using eType = SceneStaticData::eType;

class ChapterContent : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BattleComponents::RegisterTypes();
  }
  void TearDown() override {
    SceneStaticData::ResetForTests();
    SceneClassStaticData::s_StaticDataMap.clear();
    StarConditionStaticData::ClearStaticData();
    DialogStaticData::ShowDataMap.clear();
    EngineTest::TearDown();
  }

  // What stops a player on the content under the resource root, one line
  // per fault; empty when every chapter plays through.
  static std::vector<std::string> ChapterProblems() {
    std::vector<std::string> problems;
    auto table = [&](const char* path, bool (*parse)(std::string_view, bool)) {
      const std::optional<std::string> text = engine::Resources::LoadText(path);
      if (!text || !parse(*text, true)) problems.push_back(std::string("the table ") + path + " does not load");
    };
    table("StaticData/SCENE", &SceneStaticData::InitStaticData);
    table("StaticData/SceneClass", &SceneClassStaticData::InitStaticData);
    table("StaticData/StarCondition", &StarConditionStaticData::InitStaticData);
    table("StaticData/Dialog", &DialogStaticData::InitStaticData);
    if (!problems.empty()) return problems;

    // What a new account can open: its default stages, then whatever the
    // clears of opened stages name next.
    std::set<std::string> opened;
    std::deque<const SceneStaticData*> open;
    for (const auto& [id, row] : SceneStaticData::s_StaticDataMap)
      if (row.DefaultOpen && opened.insert(id).second) open.push_back(&row);
    while (!open.empty()) {
      const SceneStaticData* row = open.front();
      open.pop_front();
      for (const std::string& next : row->NextIDs())
        if (const SceneStaticData* stage = SceneStaticData::GetStaticData(next); stage && opened.insert(next).second)
          open.push_back(stage);
    }

    const std::vector<std::string> scenes = engine::SceneManager::SceneList();
    for (const auto& [classID, chapter] : SceneClassStaticData::s_StaticDataMap) {
      const std::set<eType> kinds{chapter.SceneNormalType(), chapter.SceneEliteType(), eType::Story};
      for (const auto& [id, stage] : SceneStaticData::s_StaticDataMap) {
        if (stage.ClassID != classID || !kinds.contains(stage.Type())) continue;
        const std::string where = "stage " + id + " of chapter " + classID;
        if (!opened.contains(id)) problems.push_back(where + " is opened by no row a new account reaches");
        if (stage.LevelName.empty() || std::find(scenes.begin(), scenes.end(), stage.LevelName) == scenes.end() ||
            !engine::SceneManager::Exists(stage.LevelName))
          problems.push_back(where + " names no scene of the build ('" + stage.LevelName + "')");
        const bool story = stage.Type() == eType::Story;
        std::vector<std::string> designs;
        if (!stage.LevelDesign.empty()) designs.push_back(stage.LevelDesign);
        else
          for (const std::string& name : stage.GetRandomLevelDesigns())
            if (!name.empty()) designs.push_back(name);
        if (designs.empty()) problems.push_back(where + " names no level");
        for (const std::string& design : designs) CheckLevel(where, design, story, problems);
        if (!story && !StarConditionStaticData::GetStaticData(id, 1))
          problems.push_back(where + " has no pass star row");
      }
    }
    return problems;
  }

  // A battle level needs a final wave to be won; a story level a wave that
  // runs from the start with dialogue of the table, and no show missing.
  static void CheckLevel(const std::string& where, const std::string& design, bool story,
                         std::vector<std::string>& problems) {
    engine::GameObject* level = engine::Resources::LoadTemplate("LevelDesign/" + design);
    if (!level || !level->GetComponent<LevelDesignControl>()) {
      problems.push_back(where + ": its level " + design + " does not load");
      if (level) engine::Destroy(level);
      return;
    }
    bool final = false;
    bool told = false;
    for (const WaveControl* wave : level->GetComponentsInChildren<WaveControl>(true)) {
      final = final || wave->IsFinalWave;
      for (const std::string& show : {wave->BeginShowID, wave->EndShowID}) {
        if (show.empty()) continue;
        if (!DialogStaticData::GetShowData(show))
          problems.push_back(where + ": its level " + design + " plays the show " + show + ", which has no lines");
        else
          told = told || wave->WaveEnable;
      }
    }
    if (story && !told) problems.push_back(where + ": its story level " + design + " plays no dialogue");
    if (!story && !final) problems.push_back(where + ": its level " + design + " has no final wave");
    engine::Destroy(level);
  }

  // The shipped content copied as the test's own content folder, on which
  // the resources then stand (levels name animators and other assets).
  void UseShippedCopy() {
    const fs::path content = root_ / "content";
    std::error_code ec;
    fs::remove_all(content, ec);
    fs::copy(engine::testing::ShippedContentFolder(), content, fs::copy_options::recursive);
    engine::Resources::SetRoot(content);
  }

  // Rewrites a copied file line by line; a line the edit empties goes.
  void EditLines(const std::string& relative, const std::function<std::string(const std::string&)>& edit) {
    const fs::path file = root_ / "content" / relative;
    std::ifstream in(file, std::ios::binary);
    std::string text, line;
    while (std::getline(in, line)) {
      const std::string edited = edit(line);
      if (!edited.empty()) text += edited + "\n";
    }
    in.close();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
};

TEST_F(ChapterContent, EveryShippedChapterPlaysThrough) {
  engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
  const std::vector<std::string> problems = ChapterProblems();
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(ChapterContent, ACopyWithOnePieceTakenAwayFailsOnTheStageItStops) {
  struct Case {
    const char* what;
    std::string stage;
    std::function<void()> edit;
    std::string problem;
  };
  const auto dropLine = [](const std::string& prefix) {
    return [prefix](const std::string& line) { return line.rfind(prefix, 0) == 0 ? std::string() : line; };
  };
  const std::vector<Case> cases{
      {"the story level removed", "103",
       [this] { fs::remove(root_ / "content/LevelDesign/LD_103.prefab"); },
       "stage 103 of chapter 1: its level LD_103 does not load"},
      {"the story's dialogue removed", "103",
       [this] {
         EditLines("StaticData/Dialog.txt", [](const std::string& line) {
           const bool story = line.find(",Dialog_Story103_") != std::string::npos;
           return story ? std::string() : line;
         });
       },
       "stage 103 of chapter 1: its level LD_103 plays the show Story_103, which has no lines"},
      {"the boss stage's pass star removed", "104",
       [this, dropLine] { EditLines("StaticData/StarCondition.txt", dropLine("104,1,")); },
       "stage 104 of chapter 1 has no pass star row"},
      {"the elite stage's opening link removed", "105",
       [this] {
         EditLines("StaticData/SCENE.txt", [](const std::string& line) {
           std::string edited = line;
           if (edited.rfind("104,", 0) == 0) edited.replace(edited.find(",201-105,"), 9, ",201,");
           return edited;
         });
       },
       "stage 105 of chapter 1 is opened by no row a new account reaches"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseShippedCopy();
    const std::vector<std::string> untouched = ChapterProblems();
    ASSERT_TRUE(untouched.empty()) << "the untouched copy plays through:\n" << Joined(untouched);
    c.edit();
    const std::vector<std::string> problems = ChapterProblems();
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end()) << Joined(problems);
    for (const std::string& problem : problems)
      EXPECT_EQ(problem.rfind("stage " + c.stage + " ", 0), 0u) << "only the stage the edit broke: " << problem;
  }
}

}  // namespace
