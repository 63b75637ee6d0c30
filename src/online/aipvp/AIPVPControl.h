#pragma once

#include "battle/characters/CampEnum.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "online/model/AIPVPRecords.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;
struct AccountData;
class RoleData;

namespace engine {
class GameObject;
}

namespace AIPVP {

class AIPVPCamera;
class AIPVPHUD;

// The AI battle's replay director, on the AI battle's level design. It
// replays the script of the latest challenge (AIPVPManager.LastAIFightData):
// the two sides' heroes wait in two lines, and duel after duel the k-th hero
// of each order steps to its fight point and plays its side's hits. Nothing
// is decided here: every hit, its damage and each duel's winner come from
// the script; the fighters only animate them.
//
// Waits are in game time; the replay runs at AIPVPHUD::NormalSpeed and the
// time scale goes back to 1 at its end, or when the director goes first.
// Main thread only; lives as long as the battle scene.
class AIPVPControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AIPVPControl";
  // The level design's points, in RandomPlayerBornPositions.
  static constexpr int PlayerWaitPosition = 0;
  static constexpr int PlayerFightPosition = 1;
  static constexpr int EnemyWaitPosition = 2;
  static constexpr int EnemyFightPosition = 3;
  // Apart in a waiting line.
  static constexpr float LineSpacing = 1.5f;
  // Game seconds the replay waits for the fighters it asked for; one that
  // has not come by then is left out, as one whose hero the side does not
  // own or whose making failed is.
  static constexpr float SpawnWaitSeconds = 10.0f;

  std::vector<engine::Ref<CharacterControl>> Players;
  std::vector<engine::Ref<CharacterControl>> Enemys;
  // Squared: a fighter within 5 units of its target casts.
  float CheckSkillRange = 25;
  engine::Ref<AIPVP::AIPVPCamera> AIPVPCamera;
  engine::Ref<AIPVP::AIPVPHUD> AIPVPHUD;
  AIPVP::AIFightData AIFightData;
  engine::Ref<CharacterControl> NowPlayer;
  engine::Ref<CharacterControl> NowEnemy;
  int NowRound = 0;
  bool IsAutoRotation = false;
  // Scripted hits of this duel not applied yet, both sides.
  int AllSkillCount = 0;

  // The fighters each side's order asks for at most (owned heroes, entries
  // of the order); fewer come when an entry names a hero the side does not
  // own or a fighter cannot be made.
  int PlayerRoleCount() const;
  int EnemyRoleCount() const;

  // Fighter k of the line stands LineSpacing x k to the right of the point,
  // turned as the point is.
  static void SetPosition(CharacterControl* inFighter, const engine::GameObject* inPoint, int inIndex);
  // The fighters in the order's sequence, one per entry naming an owned hero
  // that has a fighter; the others left out.
  static std::vector<engine::Ref<CharacterControl>> SortByOrder(const AccountData& inAccount, const AIPVPOrder& inOrder,
                                                                const std::vector<engine::Ref<CharacterControl>>& inFighters);
  // The duel's messages: its winner or a draw, and the challenge's outcome.
  std::string RoleFightResultText(int inRound) const;
  std::string FightResultText() const;

 protected:
  void Start() override;
  void OnDestroy() override;

  // What the replay asks of the battle, kept apart so a test's fighters can
  // stand in: make a fighter of the hero for the account's side (the
  // callback gets it, or none), and cast one skill at the target to its end.
  virtual void SpawnFighter(const AccountData& inAccount, const RoleData& inRole, CampEnum inCamp,
                            std::function<void(CharacterControl*)> inCallback);
  virtual engine::Task UseSkill(std::string inSkillID, engine::Ref<CharacterControl> inTarget,
                                engine::Ref<CharacterControl> inCaster);

  engine::Task RunAIPVP();
  engine::Task Move(engine::Ref<CharacterControl> inCaster, engine::Ref<CharacterControl> inTarget);
  engine::Task PlayerFight(engine::Ref<CharacterControl> inCaster, engine::Ref<CharacterControl> inTarget,
                           AIRoleFightInfo inSide);

 private:
  void InitCharacters();
  void CreateHelper(const AccountData& inAccount, const RoleData& inRole, bool isPlayer);
  engine::GameObject* Point(int inIndex) const;
  const AccountData* OwnAccount() const;
  void RefreshHUD();
  void SetTimeScale(float inScale);

  bool m_IsScaleChanged = false;
  // Fighters asked of the battle that have not answered yet, and whether the
  // lines were drawn up without them.
  int m_PendingSpawns = 0;
  bool m_LinesClosed = false;
};

BOOST_DESCRIBE_STRUCT(AIPVPControl, (engine::Behaviour), (CheckSkillRange))

}  // namespace AIPVP
