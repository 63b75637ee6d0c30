#pragma once

#include "battle/scene/ILevelDesignPolicy.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "events/model/ExpeditionData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class CharacterControl;
class CharacterData;
class LevelDesignControl;
struct SceneResultData;
struct WWWError;

// The battle of an expedition stage: the player's team against the heroes of
// the level's opponent, both sides starting with the damage the day's record
// carries. It spawns the opponent, decides the outcome itself once a second
// (the level's own endings are ignored except the time limit, which loses),
// writes the new damage of both sides into the shared record, sends the end
// request and shows the result window, whose closing goes back to the lobby.
//
// Added to the level design's object when the stage is of the expedition
// type, and dies with the battle scene. Main thread only.
class ExpeditionBattleControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ExpeditionBattleControl";
  // Distance between two of the opponent's heroes in their row.
  static constexpr float kEnemySpacing = 2.0f;
  // Seconds between two outcome checks.
  static constexpr float kCheckPeriod = 1.0f;

  // The level design's endings, handed to the controller: only the time
  // limit decides, as a loss.
  class Policy : public ILevelDesignPolicy {
   public:
    explicit Policy(ExpeditionBattleControl* inControl) : m_Control(inControl) {}
    void OnTimeUp() override;
    void OnPlayerDead() override {}
    void OnWaveFail(MissionComplateType) override {}
    void OnWaveCompleted() override {}

   private:
    engine::Ref<ExpeditionBattleControl> m_Control;
  };

  // Adds the controller to the level's object and makes it the level's
  // policy.
  static std::shared_ptr<ILevelDesignPolicy> CreatePolicy(::LevelDesignControl& inLevel);

  // The opponent of the current level, copied at set-up.
  std::optional<AccountData> EnemyAccountData;
  // The expedition service's record, shared: the ending writes into it.
  Expedition::ExpeditionData* ExpeditionData = nullptr;
  std::vector<engine::Ref<CharacterControl>> Enemys;
  // The main hero, the stand-by hero and the allied AI heroes.
  std::vector<engine::Ref<CharacterControl>> Players;
  // The number of the opponent's heroes to wait for before deciding.
  int32_t EnemyCount = 4;
  // Not assigned here; the outcome check ignores it.
  engine::Ref<CharacterControl> EnemyHelperCharacter;
  // Game time of the next outcome check.
  float LastUpdateTime = 0;

  // Sets the HP from a damage percent without checks, in single precision,
  // truncated and held within 32 bits.
  static void SetDamageHP(CharacterData& ioCharacter, int32_t inDamage);

  // The outcome check at that game time: nothing before every opponent was
  // spawned or before the next check is due; then an all-dead opponent wins
  // (even when the player's side is dead too), an all-dead player's side
  // loses.
  void CheckOutcome(float inNow);
  // Ends the battle once: the level stops, the analytics hear of it, the
  // record takes the new damage of both sides and the end request goes out.
  void ProcessEndGame(bool IsWin);
  // The record's new damage after that outcome. Opponent heroes not spawned
  // keep their entries.
  void WriteOutcome(bool IsWin);
  bool IsEnded() const { return m_Ended; }

  // The opponent's heroes in map order, without those already dead.
  std::vector<const RoleData*> HeroesToSpawn(const AccountData& inEnemy) const;

  engine::Task ProcessInit();
  void CreateEnemy(const AccountData& inEnemy, const RoleData& inRole, int inIndex);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // No opponent for the level: the player is told and goes back.
  void FailNoEnemy();
  void OnEndGameResult(bool IsWin, const WWWError* inError, const SceneResultData* inResult);

  bool m_Ended = false;
};
BOOST_DESCRIBE_STRUCT(ExpeditionBattleControl, (engine::Behaviour), ())
