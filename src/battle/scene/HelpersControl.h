#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct AccountData;
class CharacterControl;
class CharacterData;
class FSMAIControl;
struct ItemData;
class RoleData;

// The AI helper companions of a stage: the heroes of the stage description's
// helper list, the account's own or lent by friends, fighting beside the
// player. Made once when the component starts, they get HP bars and AI,
// stand beside the main player, wait hidden for the final wave on stages
// that want them only there, move with the player through transfer points,
// pause for cut-scenes, come back with the paid revive and leave at victory.
// It also writes the statistics' helper records (AI1, AI2).
//
// One on the battle root's object, added by Init and reached through
// BattleStageControl::HelpersControl; it lives until the scene ends. The
// helpers arrive through load callbacks after Start, in any order; IsInit
// says when all have. Main thread only.
class HelpersControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "HelpersControl";
  // The most helpers one battle makes.
  static constexpr int HelperCount = 2;
  // How far a new helper steps aside, and how far from the main player a
  // re-placed one stands.
  static constexpr float kCreateSideStep = 1.5f;
  static constexpr float kPlaceSideStep = 1.0f;

  // Subsystems the helpers reach that are built elsewhere. Each is optional.
  struct Hooks {
    // The room's AI settings: replaces the character's AI component with a
    // fresh one on the graph chosen for it, started when the character is
    // active. Absent: a fresh runner on the character's own graph.
    std::function<FSMAIControl*(CharacterControl&)> SetNewAI;
    // The account that lent the hero of this role to the player for the
    // fight (the friends' lent heroes); none when no lent hero has the role,
    // or before the friends were asked. Absent: none.
    std::function<const AccountData*(const RoleData&)> FindLenderAccount;
  };
  static inline Hooks Services;

  // The helpers made, in creation order.
  std::vector<engine::Ref<CharacterControl>> Helpers;
  // The battle data of the helper made last.
  std::shared_ptr<::CharacterData> CharacterData;

  HelpersControl();
  // A copy is a fresh component: no helpers, nothing asked for.
  HelpersControl(const HelpersControl& other);

  // The level's start on stages that are not stories: the component on the
  // battle root, once.
  static void InitAtLevelStart();
  static void Init();

  // Every helper that can be made has answered: at most HelperCount of the
  // list, without the entries skipped for a missing role and the creations
  // that failed. False before the component has started.
  bool IsInit() const;

  void CreateHelper(const AccountData& inAccount, const RoleData& inRole, const std::optional<ItemData>& inPet,
                    int inIndex);
  // The account the hero of the role belongs to: the player's own when it
  // owns the role or nothing else is known, else the lender's.
  const AccountData* GetCurrentAccountByRole(const RoleData& inRole) const;

  // A final wave has begun (after its opening camera).
  void InitAtFinalWave();
  // The main player has reached a transfer point.
  void OnTransferPoint();
  // The living helpers shown beside the main player, alternately on its
  // left and right, with fresh AI.
  void ResetHelpersPosition();
  // Victory: the living helpers leave the scene.
  void OnLevelOver();
  // Cut-scenes: the living helpers' AI is switched off, and given anew.
  void StopAllAI();
  void RestartAllAI();
  // The paid revive: every helper back with full HP and fresh AI.
  void Revive();

  // The fresh AI of a helper through the room's settings, or a new runner
  // on the helper's own graph.
  static FSMAIControl* SetNewAI(CharacterControl& inCharacter);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool m_Started = false;
  // Creations asked for whose answer has not come yet.
  int m_Pending = 0;

  static bool IsFinalWaveStage();
};
BOOST_DESCRIBE_STRUCT(HelpersControl, (engine::Behaviour), ())
BOOST_DESCRIBE_STRUCT(HelpersControl::Hooks, (), (SetNewAI, FindLenderAccount))
GAME_HOOKS(HelpersControl, Services);
