#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

class CharacterControl;
class TransferPointControl;

// The automatic fight of the main player's hero, on the battle scene root;
// auto fight is on exactly while this component is enabled. Each frame it
// targets through the battle camera's target picker, walks into reach and
// attacks through the HUD's button sets; with no enemy left it walks to the
// level's next open transfer point. Any movement input of the player, or a
// held A button, takes over for that frame.
//
// Main thread only.
class AutoFightControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AutoFightControl";
  // Stored per account: the account id followed by this.
  static constexpr std::string_view InitAutoFightKey = "InitAutoFight";
  // The ray starts this far above the hero's feet.
  static constexpr float kRayHeight = 0.5f;
  // Seconds between two searches for an open transfer point.
  static constexpr float kCheckDoorInterval = 1.0f;

  // The ray test; the physics unless a test scripts it. King mode draws
  // from the battle's random source (BattleRandom). Reset by ResetForTests.
  struct Hooks {
    // Whether a ray from inOrigin along inDirection within inLength meets a
    // collider on inLayerMask.
    std::function<bool(engine::Vector3 inOrigin, engine::Vector3 inDirection, float inLength, int inLayerMask)> RayTest;
  };
  static inline Hooks Services;
  static void ResetForTests() { Services = {}; }

  // Switched on or off from the start: one made off never passes through
  // on, so its set-up traces no switch.
  explicit AutoFightControl(bool inEnabled = true) { set_enabled(inEnabled); }

  // The player's stored choice for this account: true only when 1 is stored.
  static bool InitAutoFight();
  static void InitAutoFight(bool value);
  static std::string PrefsKey();
  // The layers of "Enemy", "EnemyBoss" and "EnemyPlayer".
  static int EnemyLayerMask();

  // The transfer point being walked to, or none.
  engine::Ref<::TransferPointControl> TransferPointControl;
  // The play-clock time of the next transfer-point search.
  float LastCheckDoorTime = 0;

  // Whether a ray from the hero, raised by kRayHeight, along its facing
  // meets an enemy within inLength.
  bool RayTest(CharacterControl* inHero, float inLength) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void FightStep(CharacterControl* inHero);
  void KingModeDecision(CharacterControl* inHero);
  void CheckDoor();
  void StartMovePolicy();

  // The last target taken, for the trace.
  engine::Ref<CharacterControl> m_LastTarget;
};
BOOST_DESCRIBE_STRUCT(AutoFightControl, (engine::Behaviour), ())
BOOST_DESCRIBE_STRUCT(AutoFightControl::Hooks, (), (RayTest))
GAME_HOOKS(AutoFightControl, Services);
