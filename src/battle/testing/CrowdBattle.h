#pragma once

// A crowded battle in the tutorial stage's scene, from the sample content:
// the scene and its level design, two heroes and a crowd of monsters from
// their templates (minions and the boss) with their state graphs running,
// and the heroes casting their wave every 10 frames, so missiles are always
// in flight. Nobody dies: every combatant has a huge health pool, so the
// fight stays the same from the first frame to the last. The battle
// benchmarks measure its frames; the battle tests play it twice.
//
// Header only: the benchmarks link the game alone, without the test helpers.

#include "app/GameServices.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/UseSkillInfo.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/core/MathHelper.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "tables/StaticDataControl.h"

#include <boost/json.hpp>
#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace battle_testing {

class CrowdBattle {
 public:
  static constexpr float kFrame = 1.0f / 30.0f;
  static constexpr int kMonsters = 98;
  static constexpr std::int64_t kHealth = 1'000'000'000;
  // Missiles per cast in the spread battle and the fan's angle step (the
  // trigger row's MISSILE_COUNT and ANGLE): the crowd stops most of them at
  // once, so it takes this many for about 30 in flight.
  static constexpr int kSpread = 125;
  static constexpr int kSpreadAngle = 2;
  // Long enough for the crowd to close in and the missile templates to load.
  static constexpr int kWarmUpFrames = 90;

  struct Options {
    bool graphs = true;  // the monsters' state graphs run (off: they stand)
    bool casts = true;   // the heroes cast their wave
    bool spread = false; // the wave is a fan of kSpread missiles
    // The monsters: kMonsters stand in 7 rows of 14 in front of the heroes;
    // another number fills rows of 20 across the whole ground around them
    // (at most 414).
    int monsters = kMonsters;
    std::uint64_t seed = 1;
  };

  // Builds the battle; `Error()` says what did not load. The layer matrix is
  // the shipped one, from the content's project settings.
  CrowdBattle(const std::filesystem::path& inContent, const Options& inOptions)
      : m_Content(inContent), m_Options(inOptions) {
    engine::Resources::SetRoot(m_Content);
    // The same draws every run: the generator is seeded, no draw scripted.
    MathHelper::ClearScript();
    MathHelper::Seed(m_Options.seed);
    BattleRandom::Reset();
    if (!ApplyLayerMatrix()) return;
    if (!LoadTables()) return;
    GameServices::Install();
    m_Scene = engine::SceneManager::LoadSceneAsync("battle_tutorial");
    for (int i = 0; i < 5; ++i) m_Runtime.Step(kFrame);
    BattleStageControl* battle = BattleStageControl::Instance();
    if (!battle) {
      Fail("the battle scene has no battle root");
      return;
    }

    // The level's ground and light without its waves: the crowd stands in for them.
    engine::GameObject* levelTemplate = engine::Resources::LoadTemplate("LevelDesign/LD_Tutorial");
    if (!levelTemplate) {
      Fail("LevelDesign/LD_Tutorial did not load");
      return;
    }
    engine::GameObject* level = engine::Instantiate(*levelTemplate);
    if (engine::Transform* waves = level->transform()->Find("Waves")) waves->gameObject()->SetActive(false);
    battle->LevelDesignControl = level->GetComponent<LevelDesignControl>();
    battle->IsGameStart = true;

    m_Heroes.push_back(Spawn(*battle, "Player/P_Tutorial", "39003", CampEnum::PLAYER_CAMP, {-1, 0, 8}));
    m_Heroes.push_back(Spawn(*battle, "Player/P_Tutorial", "39003", CampEnum::PLAYER_CAMP, {1, 0, 8}));
    if (!m_Error.empty()) return;
    battle->MainPlayerControl = m_Heroes.front();
    const std::vector<engine::Vector3> places = Places(m_Options.monsters);
    for (std::size_t i = 0; i < places.size(); ++i) {
      const bool boss = i + 1 == places.size();
      m_Monsters.push_back(Spawn(*battle, boss ? "Monster/M_TutorialBoss" : "Monster/M_TutorialMinion",
                                 boss ? "39201" : "39101", CampEnum::ENEMY_CAMP, places[i]));
      if (!m_Error.empty()) return;
    }
    for (CharacterControl* monster : m_Monsters) {
      auto* ai = monster->GetComponent<FSMAIControl>();
      if (!ai || !ai->StartAI()) {
        Fail("a monster's state graph does not start");
        return;
      }
      ai->set_enabled(m_Options.graphs);
    }
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  }

  const std::string& Error() const { return m_Error; }
  engine::Runtime& Runtime() { return m_Runtime; }

  // The heroes' casts of this frame, then the frame.
  void Frame() {
    Cast();
    m_Runtime.Step(kFrame);
  }
  void Cast() {
    if (m_Options.casts) {
      for (std::size_t i = 0; i < m_Heroes.size(); ++i)
        if ((m_Frame + static_cast<long>(i) * 5) % 10 == 0)
          m_Heroes[i]->CharacterSkillControl->UseSkill(UseSkillInfo("39011", m_Heroes[i]->transform()->forward()),
                                                       false, true);
    }
    ++m_Frame;
  }

  std::size_t Combatants() const {
    const BattleStageControl* battle = BattleStageControl::Instance();
    return battle ? battle->CharacterMap.size() : 0;
  }

  // Every combatant's place and health, in the battle root's order: equal
  // hashes, equal battles.
  std::uint64_t Hash() const {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* inBytes, std::size_t inSize) {
      const auto* bytes = static_cast<const unsigned char*>(inBytes);
      for (std::size_t i = 0; i < inSize; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    const BattleStageControl* battle = BattleStageControl::Instance();
    if (!battle) return 0;
    for (const auto& [name, entry] : battle->CharacterMap) {
      const CharacterControl* character = entry.get();
      mix(name.data(), name.size());
      if (!character) continue;
      const engine::Vector3 at = character->transform()->position();
      mix(&at, sizeof at);
      const std::int64_t hp = character->CharacterData ? character->CharacterData->NowHP() : -1;
      mix(&hp, sizeof hp);
    }
    return hash;
  }

 private:
  void Fail(std::string inWhat) {
    if (m_Error.empty()) m_Error = std::move(inWhat);
  }

  std::optional<std::string> Read(const std::filesystem::path& inPath) {
    std::ifstream in(m_Content / inPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // As the game applies it at start.
  bool ApplyLayerMatrix() {
    const std::optional<std::string> text = Read("ProjectSettings.asset");
    boost::system::error_code error;
    const boost::json::value settings = boost::json::parse(text.value_or(""), error);
    const boost::json::object* root = error ? nullptr : settings.if_object();
    const boost::json::value* pairs = root ? root->if_contains("ignoredLayerCollisions") : nullptr;
    if (!pairs || !pairs->is_array()) {
      Fail("ProjectSettings.asset has no layer matrix");
      return false;
    }
    for (const boost::json::value& pair : pairs->as_array()) {
      const boost::json::array* layers = pair.if_array();
      if (!layers || layers->size() != 2 || !(*layers)[0].is_int64() || !(*layers)[1].is_int64()) {
        Fail("ProjectSettings.asset: a layer pair is not two layers");
        return false;
      }
      engine::Physics::IgnoreLayerCollision(static_cast<int>((*layers)[0].as_int64()),
                                            static_cast<int>((*layers)[1].as_int64()));
    }
    return true;
  }

  // The battle's tables through the game's own parsers, as the start-up reads
  // them; with `spread` the heroes' wave launches a fan.
  bool LoadTables() {
    static constexpr std::string_view kWaveTrigger = "39011,1,Missile_Tutorial_Wave,,,";
    GameServices::InstallTables();
    for (const char* table : {"Attribute", "Character", "CharacterClassRefrence", "SKILL", "SKILL_TRIGGER", "STATUS",
                              "PUBLIC_VARIABLE"}) {
      const StaticDataInfo* info = StaticDataControl::StaticDataInfoMap().Find(std::string("StaticData/") + table);
      std::optional<std::string> text = Read(std::filesystem::path("StaticData") / (std::string(table) + ".txt"));
      if (!info || !text) {
        Fail(fmt::format("the table {} did not load", table));
        return false;
      }
      if (m_Options.spread && std::string_view(table) == "SKILL_TRIGGER") {
        const std::size_t at = text->find(kWaveTrigger);
        if (at == std::string::npos) {
          Fail("the wave's trigger row is missing");
          return false;
        }
        text->replace(at, kWaveTrigger.size(),
                      fmt::format("39011,1,Missile_Tutorial_Wave,{},{},", kSpread, kSpreadAngle));
      }
      if (!info->Parser(*text, true)) {
        Fail(fmt::format("the table {} did not parse", table));
        return false;
      }
    }
    return true;
  }

  // Where the monsters stand; the last is the boss.
  static std::vector<engine::Vector3> Places(int inMonsters) {
    std::vector<engine::Vector3> places;
    if (inMonsters == kMonsters) {
      for (int i = 0; i < kMonsters; ++i)
        places.push_back({static_cast<float>(i % 14) * 2.0f - 13.0f, 0, static_cast<float>(i / 14) * 2.0f + 1.0f});
      return places;
    }
    // Rows of 20 from the near edge of the ground, 1.85 apart, leaving room
    // around the heroes.
    for (int cell = 0; static_cast<int>(places.size()) < inMonsters && cell < 420; ++cell) {
      const engine::Vector3 at{static_cast<float>(cell % 20) * 1.85f - 17.575f, 0,
                               static_cast<float>(cell / 20) * 1.85f - 10.5f};
      if (std::fabs(at.x) < 3.0f && std::fabs(at.z - 8.0f) < 2.0f) continue;
      places.push_back(at);
    }
    return places;
  }

  // A combatant from its model template, placed, initialised on its table
  // row and registered with the battle root.
  CharacterControl* Spawn(BattleStageControl& inBattle, const std::string& inTemplate, const std::string& inID,
                          CampEnum inCamp, engine::Vector3 inAt) {
    engine::GameObject* source = engine::Resources::LoadTemplate(inTemplate);
    if (!source) {
      Fail(inTemplate + " did not load");
      return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*source);
    go->transform()->SetPosition(inAt);
    auto* character = go->GetComponent<CharacterControl>();
    auto data = std::make_shared<CharacterData>();
    data->Init(inID);
    if (const CharacterStaticData* row = data->CharacterStaticData(); row && row->IsPlayer()) {
      for (const std::string& id : row->NormalSkillList())
        if (!id.empty()) data->NormalSkillList().push_back(id);
      for (const std::string& id : row->SkillList())
        if (!id.empty()) data->SkillHotKeyList().push_back(id);
    }
    character->Init(data, inCamp, true);
    data->DirectSetDynamicMaxHP(kHealth);
    data->DirectSetHP(kHealth);
    inBattle.AddCharacter(character);
    return character;
  }

  std::filesystem::path m_Content;
  Options m_Options;
  engine::Runtime m_Runtime;
  std::shared_ptr<engine::SceneLoad> m_Scene;
  std::vector<CharacterControl*> m_Heroes;
  std::vector<CharacterControl*> m_Monsters;
  long m_Frame = 0;
  std::string m_Error;
};

}  // namespace battle_testing
