// The shipped stages: every stage row's battle scene is in the build's scene
// list with the battle's roots, and its level designs load with monsters the
// tables know and AI graphs that load; and every shipped AI graph loads and
// is used by some model or level.

#include "app/GameServices.h"
#include "battle/ai/AIObjectRegistry.h"
#include "battle/ai/AIStateContainer.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/MonsterBornControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/LogCapture.h"
#include "online/rooms/NetAISetting.h"
#include "tables/StaticDataControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Runs the tests against the game's own content folder and tables instead of made-up fixtures, so
// a failure here usually points at data rather than code.
class StageContent : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    ResetTables();
    // The AI types are registered and the graph cache is emptied before anything loads, so that
    // graphs are built from the shipped files and not left over from an earlier test.
    AIObjectRegistry::RegisterTypes();
    AIStateContainer::ClearCache();
    engine::Resources::SetRoot(Content());
    GameServices::InstallTables();
    for (std::string_view path : {"StaticData/Attribute", "StaticData/Character", "StaticData/SKILL",
                                  "StaticData/SKILL_TRIGGER", "StaticData/SCENE"}) {
      const StaticDataInfo* table = StaticDataControl::StaticDataInfoMap().Find(path);
      ASSERT_NE(table, nullptr) << path;
      // A failed assertion in SetUp also skips the test body, so no test runs on half-loaded
      // tables.
      ASSERT_TRUE(table->Parser(ShippedText(std::string(path) + ".txt"), true)) << path;
    }
  }
  void TearDown() override {
    // Cleared before the base class tears down, so graphs loaded from the shipped content do not
    // reach later tests.
    AIStateContainer::ClearCache();
    CombatantTest::TearDown();
  }

  static std::filesystem::path Content() { return std::filesystem::path(GAME_SOURCE_DIR) / "content"; }

  // The names of the component types on one object of a scene description.
  static std::set<std::string> TypesOf(const boost::json::object& inObject) {
    std::set<std::string> types;
    // An object without a component list gives an empty set. A component without a type makes at()
    // throw, which the test framework reports as a failure.
    if (const boost::json::value* components = inObject.if_contains("components"))
      for (const boost::json::value& component : components->as_array())
        types.insert(std::string(component.as_object().at("type").as_string()));
    return types;
  }
};

TEST_F(StageContent, EveryStagesSceneIsListedWithTheBattleRootsAndItsLevelsLoad) {
  const std::vector<std::string> scenes = engine::SceneManager::SceneList();
  int stages = 0;
  for (const auto& [id, row] : SceneStaticData::s_StaticDataMap) {
    if (row.LevelName.empty()) continue;  // a story stage plays no battle
    SCOPED_TRACE("stage " + id + ", scene " + row.LevelName);
    ++stages;
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), row.LevelName), scenes.end()) << "not in the scene list";
    std::optional<boost::json::object> scene = engine::Resources::LoadJsonObject("Scenes/" + row.LevelName, ".scene");
    ASSERT_TRUE(scene);
    // The flags gather over all objects of the scene, but each pair of types must sit on one
    // object: a battle on one and the input on another does not count as a root.
    bool root = false, camera = false, canvas = false;
    for (const boost::json::value& entry : scene->at("objects").as_array()) {
      const boost::json::object& object = entry.as_object();
      const std::set<std::string> types = TypesOf(object);
      root |= types.contains("BattleStageControl") && types.contains("UserControl");
      camera |= types.contains("GameCameraControl") && types.contains("Camera");
      if (const boost::json::value* from = object.if_contains("template")) canvas |= from->as_string() == "UI/Canvas";
      // A type missing from the registry could not be created when the scene loads, so every name
      // is looked up, not just those of the roots.
      for (const std::string& type : types) EXPECT_NE(engine::ComponentRegistry::Find(type), nullptr) << type;
    }
    EXPECT_TRUE(root) << "a root with the battle and the player's input";
    EXPECT_TRUE(camera) << "a main camera with the battle camera";
    EXPECT_TRUE(canvas) << "the UI canvas";

    // The stage's own level, or each of those it picks from.
    std::vector<std::string> levels;
    // A fixed level wins over the random ones. A row with level A and random levels B and C checks
    // only A; with no fixed level it checks B and C, leaving out empty entries.
    if (!row.LevelDesign.empty()) levels.push_back(row.LevelDesign);
    for (const std::string& level : row.GetRandomLevelDesigns())
      if (!level.empty() && row.LevelDesign.empty()) levels.push_back(level);
    ASSERT_FALSE(levels.empty()) << "no level design";
    for (const std::string& level : levels) {
      SCOPED_TRACE(level);
      // Opened before the load, so that errors logged while the level is being read are counted.
      engine::testing::LogCapture log;
      engine::GameObject* design = engine::Resources::LoadTemplate("LevelDesign/" + level);
      ASSERT_NE(design, nullptr);
      EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
      EXPECT_NE(design->GetComponent<LevelDesignControl>(), nullptr);
      for (MonsterBornControl* point : design->GetComponentsInChildren<MonsterBornControl>(true)) {
        // The born point stores its monster as a number while the table is keyed by text, hence
        // the conversion.
        const CharacterStaticData* monster = CharacterStaticData::GetStaticData(std::to_string(point->CharacterStaticID));
        ASSERT_NE(monster, nullptr) << point->CharacterStaticID;
        engine::GameObject* model = engine::Resources::LoadTemplate(monster->FullModelName());
        EXPECT_NE(model, nullptr) << monster->FullModelName();
        // The model is loaded only to prove that it can be, and is destroyed at once so that
        // models do not pile up over all the stages.
        if (model) engine::Destroy(model);
        EXPECT_NE(point->FSMAISetting, nullptr) << point->gameObject()->name() << " has no AI";
      }
      engine::Destroy(design);
    }
  }
  // Without a lower bound an empty stage table would pass, as the loop would check nothing.
  EXPECT_GE(stages, 10);
}

TEST_F(StageContent, EveryShippedAIGraphLoadsAndSomeModelOrLevelRunsIt) {
  // Graphs are matched by address. That works because loading the same path again is expected to
  // give the cached container, so the cache must not be cleared between collecting here and the
  // lookup below.
  std::set<const AIStateContainer*> used;
  auto collect = [&](const std::string& inFolder) {
    for (const auto& entry : std::filesystem::directory_iterator(Content() / inFolder)) {
      if (entry.path().extension() != ".prefab") continue;
      engine::GameObject* prefab = engine::Resources::LoadTemplate(inFolder + "/" + entry.path().stem().string());
      // Inside the lambda a failed assertion leaves only the lambda: the rest of this folder is
      // skipped, but the test goes on.
      ASSERT_NE(prefab, nullptr) << entry.path();
      for (const FSMAIControl* ai : prefab->GetComponentsInChildren<FSMAIControl>(true)) used.insert(ai->AIContainer.get());
      // A born point can name up to three graphs. Unset ones put a null in the set, which does no
      // harm because the lookup below is made only with a graph that is not null.
      for (const MonsterBornControl* point : prefab->GetComponentsInChildren<MonsterBornControl>(true))
        for (const auto* graph : {&point->FSMAISetting, &point->SubFSMAISetting_1, &point->SubFSMAISetting_2})
          used.insert(graph->get());
      engine::Destroy(prefab);
    }
  };
  collect("Monster");
  collect("LevelDesign");
  // Computer-run heroes run the graphs the network AI settings name.
  if (const std::optional<NetAISetting> settings = engine::Resources::LoadSettings<NetAISetting>(NetAISetting::AssetName))
    for (const GNET::NetRoleAISetting& entry : settings->NetRoleAISettings)
      used.insert(AIStateContainer::Load(entry.AISetting).get());
  int graphs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Content() / "AI")) {
    if (entry.path().extension() != ".json") continue;
    const std::string path = "AI/" + entry.path().stem().string();
    SCOPED_TRACE(path);
    ++graphs;
    std::shared_ptr<AIStateContainer> graph = AIStateContainer::Load(path);
    ASSERT_NE(graph, nullptr);
    EXPECT_NE(graph->DefaultState, nullptr);
    // An expectation rather than an assertion, so that one run lists every unused graph.
    EXPECT_TRUE(used.contains(graph.get())) << "no model or level runs it";
  }
  EXPECT_GE(graphs, 5);
}

// The effects and pictures the battle's tables name ship: status looks,
// charge steps, skill effects, and the item and skill icons the lists show.
TEST_F(StageContent, EveryEffectAndIconTheTablesNameShips) {
  // One table column and how its names become files: folder, name and extension are joined, so a
  // name X in FX_STATUS must exist as Effect/X.prefab.
  struct Case {
    const char* table;
    const char* column;
    const char* folder;
    const char* extension;
  };
  const Case cases[] = {
      {"STATUS", "FX_STATUS", "Effect/", ".prefab"},
      {"STATUS", "FX_TRIGGER", "Effect/", ".prefab"},
      {"Character", "CollectEfffects", "Effect/", ".prefab"},
      {"SkillEffectTriggerStaticData", "Effect", "Effect/", ".prefab"},
      {"ITEM", "ICON", "", ".png"},
      {"SKILL", "ICON", "Icon/Item/Skill/", ".png"},
  };
  // Empty cells are kept, so a column has the same index in each row: "a,,b" gives "a", "" and
  // "b". Text without a separator comes back as a single cell.
  auto split = [](const std::string& inLine, char inSeparator) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t at; (at = inLine.find(inSeparator, start)) != std::string::npos; start = at + 1)
      cells.push_back(inLine.substr(start, at - start));
    cells.push_back(inLine.substr(start));
    return cells;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column);
    std::string text = ShippedText(std::string("StaticData/") + c.table + ".txt");
    // A UTF-8 byte order mark would otherwise stick to the first column's name, and a search for
    // that column would fail.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::vector<std::string> lines = split(text, '\n');
    ASSERT_GT(lines.size(), 1u);
    // With Windows line ends, splitting at the newline leaves a carriage return on the last cell,
    // which would spoil the last column's name and the file names in it.
    for (std::string& line : lines)
      if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> header = split(lines[0], ',');
    const auto column = std::find(header.begin(), header.end(), c.column);
    ASSERT_NE(column, header.end());
    int named = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> cells = split(lines[i], ',');
      const std::size_t at = static_cast<std::size_t>(column - header.begin());
      // Rows may end before the column, as does the empty line after a final newline.
      if (at >= cells.size()) continue;
      // One cell may name several files joined by hyphens: "A-B" checks A and B. A name can
      // therefore not contain a hyphen itself.
      for (const std::string& name : split(cells[at], '-')) {
        if (name.empty()) continue;
        ++named;
        EXPECT_TRUE(std::filesystem::exists(Content() / (c.folder + name + c.extension))) << c.folder << name;
      }
    }
    // A column with no names at all would pass unseen, so at least one is required.
    EXPECT_GT(named, 0);
  }
}

// The developer switches the AI and the battle statistics ask for ship off,
// so a release run neither misses them nor logs for developers.
TEST_F(StageContent, TheDebugSwitchesShipOff) {
  engine::testing::LogCapture log;
  std::optional<boost::json::object> setting = engine::Resources::LoadJsonObject("DebugSetting", ".asset");
  ASSERT_TRUE(setting);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
  for (const char* name : {"ShowAIAttack", "ShowStageMissionLog"}) {
    // The switch must be present and be the boolean false; a missing entry, a 0 or the text
    // "false" fails.
    const boost::json::value* value = setting->if_contains(name);
    ASSERT_NE(value, nullptr) << name;
    EXPECT_EQ(*value, boost::json::value(false)) << name;
  }
}

}  // namespace
