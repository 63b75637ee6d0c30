#pragma once

#include "battle/model/UseSkillInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class BattleHUDControl;
class CharacterControl;
struct CharacterStaticData;
class JoystickControl;

// The player's input in a battle, on the battle scene root: it turns the
// joystick, the keyboard and a game pad into the steered hero's movement, its
// normal attack chain, its charge skill and the HUD's buttons, and buffers
// one skill while another runs. The battle root binds it to the hero with
// Init at the start and on every hero change; the skill runner tells it of
// each cast of the main player (OnUseSkill).
//
// It holds references only; the joystick listeners it adds are removed when
// it binds again or goes. Main thread only.
class UserControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UserControl";
  // A pad axis moves (or turns the view) only beyond this magnitude.
  static constexpr float kAxisThreshold = 0.3f;
  // The development keys are compiled in only where GAME_DEV_KEYS is defined
  // (the dev preset); no setting turns them on in other builds.
#ifdef GAME_DEV_KEYS
  static constexpr bool kDevelopmentKeys = true;
#else
  static constexpr bool kDevelopmentKeys = false;
#endif

  // What the input reaches that comes with other work. Absent: nothing to
  // tell (no tutorial screen is open) or nothing happens, logged once.
  struct Hooks {
    // TeachingUIControl.OnSkillUse while a tutorial screen is open.
    std::function<void(const std::string& inSkillID)> TeachingOnSkillUse;
    // ChangeModelHelper.ChangeModel run as a task of the battle root.
    std::function<void(CharacterControl& inCharacter, const CharacterStaticData& inRow)> ChangeModel;
    // AnimationEventUtility.MotionBlur on the battle camera.
    std::function<void(float inSeconds)> MotionBlur;
  };
  static inline Hooks Services;
  static void ResetForTests() { Services = {}; }

  // The hero's skill buttons' skills and normal attack chain, copied at Init.
  std::vector<std::string> Skills;
  // From the joystick's start of movement to its end.
  bool m_IsJoystickMove = false;
  std::vector<std::string> NormalSkillIDs;
  engine::Ref<::CharacterControl> CharacterControl;
  engine::Ref<::BattleHUDControl> BattleHUDControl;
  // The movement input in joystick space (x right, y forward): -1, 0 or 1 per
  // axis from keys and pads, within the unit disc from the joystick. Auto
  // fight reads a non-zero value as the player steering.
  engine::Vector2 NowMoveVector;

  UserControl() = default;
  // A copy starts unbound, with no joystick listeners.
  UserControl(const UserControl& other) : Behaviour(other) {}

  void Init(::CharacterControl* inCharacter);

  void OnStartJoystickMovement(engine::Vector2 inCoordinates);
  void OnJoystickMovement(engine::Vector2 inCoordinates);
  void OnEndJoystickMovement(engine::Vector2 inCoordinates);
  // Moves the hero along the current NowMoveVector; inVector decides only
  // whether it moves at all (and a zero one leaves a running auto fight alone).
  void ProcessScreenPositionMove(engine::Vector2 inVector);
  // NowMoveVector turned by the battle camera and flattened; zero at rest.
  engine::Vector3 GetNowMoveDirection() const;

  // Casts the skill, or buffers it behind the running one.
  void UseSkill(const std::string& inSkillID);
  // Casts when no skill runs; the skill runner's answer.
  bool ProcessFire(const std::string& inSkillID);
  // A charge-type skill, aimed along inDirection; it never restarts itself.
  void UseCharge(const std::string& inSkillID, engine::Vector3 inDirection);
  void ProcessCharge();
  void OnChargeButtonClick();
  // The A tap: the first normal attack when pressed; a release does nothing.
  void OnNormalAtkButtonClick(bool inIsPress);
  // Told of each cast of the main player: the tutorial's tip, then the
  // stage statistics count it.
  void OnUseSkill(const UseSkillInfo& inUseSkillInfo);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // The pad's and keys' movement is written into ioMove.
  void ProcessGamePad(engine::Vector2& ioMove);
  void ProcessKeyboard(engine::Vector2& ioMove);
#ifdef GAME_DEV_KEYS
  void ProcessDevelopmentKeys();
#endif
  void ProcessTestKeys();
  void ClearCoolDown();
  bool HeroAlive() const;
  void UnbindJoystick();

  engine::Ref<JoystickControl> m_BoundJoystick;
  int m_StartListener = 0;
  int m_MoveListener = 0;
  int m_EndListener = 0;
};
BOOST_DESCRIBE_STRUCT(UserControl, (engine::Behaviour), ())
BOOST_DESCRIBE_STRUCT(UserControl::Hooks, (), (TeachingOnSkillUse, ChangeModel, MotionBlur))
GAME_HOOKS(UserControl, Services);
