#pragma once

#include "battle/model/UseSkillInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/ui/NewButtonControl.h"

#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <string_view>

class BattleSkillPointUI;
class CharacterControl;
class WarriorsStyleControl;
struct SkillStaticData;

// What the A and B buttons mean for the bound hero. The button set owns its
// policy and replaces it when the hero changes; a policy never outlives it.
class IWarriorsStylePolicy {
 public:
  virtual ~IWarriorsStylePolicy() = default;
  virtual ::WarriorsStyleControl* WarriorsStyleControl() const = 0;
  virtual void Update() = 0;
  virtual void OnAButtonDown() = 0;
  virtual void OnBButtonDown() = 0;
  virtual void OnBButtonUp() = 0;
  virtual void OnUseSkill(const UseSkillInfo& inUseSkillInfo) = 0;
  virtual void OnClose() = 0;
  // Auto fight, in reach of its target.
  virtual void OnAIAttackUpdate() = 0;
  // Auto fight, about to walk.
  virtual void OnAIStartMove() = 0;
};

// A walks the hero's normal-attack chain, buffering the next step while an
// attack plays; B casts the hot-key skill of the last attack's combo step.
// Every cast of the controlled hero is shown on the combo points.
class NormalStylePolicy : public IWarriorsStylePolicy {
 public:
  explicit NormalStylePolicy(::WarriorsStyleControl* inOwner) : m_Owner(inOwner) {}

  // The last normal attack cast, remembered until _CacheSkillCTime.
  const SkillStaticData* CacheNormalAttackSkill = nullptr;
  float _CacheSkillCTime = 0;

  ::WarriorsStyleControl* WarriorsStyleControl() const override { return m_Owner; }
  void Update() override;
  void OnAButtonDown() override;
  void OnBButtonDown() override;
  void OnBButtonUp() override {}
  void OnUseSkill(const UseSkillInfo& inUseSkillInfo) override;
  void OnClose() override {}
  void OnAIAttackUpdate() override;
  void OnAIStartMove() override {}
  // A hot-key skill as a B display at its index, a normal-chain skill as an
  // A display lighting its index + 1 points; other casts show nothing.
  void DisplaySkillPoint(const UseSkillInfo& inUseSkillInfo);

 private:
  ::WarriorsStyleControl* m_Owner;
};

// The HUD's A/B button set, one for the hero's own model and one (IsKingMode)
// for a hero wearing another character's model. It casts for the bound hero
// through that hero's skill runner and is told of every cast of the main
// player, so the combo follows the skills however they were cast.
// Main thread only.
class WarriorsStyleControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "WarriorsStyleControl";

  WarriorsStyleControl();
  WarriorsStyleControl(const WarriorsStyleControl& other);
  // The template's B button calls these.
  static void RegisterHandlers();

  engine::Ref<NewButtonControl> AButton;
  engine::Ref<NewButtonControl> BButton;
  engine::Ref<engine::GameObject> ChargeButton;
  engine::Ref<engine::GameObject> ChangeButton;
  bool IsKingMode = false;
  std::unique_ptr<IWarriorsStylePolicy> Policy;

  // The bound hero; before the input binds one, the battle's main player.
  ::CharacterControl* CharacterControl() const;
  // The same hero again changes nothing; another closes the old policy.
  void set_CharacterControl(::CharacterControl* inCharacter);
  bool IsAPress() const { return AButton && AButton->IsPress; }
  bool IsBPress() const { return BButton && BButton->IsPress; }
  ::BattleSkillPointUI* BattleSkillPointUI() const;

  // Hooks the A button's press; called by the HUD's set-up.
  void Init();
  void OnAButtonDown();
  void OnBButtonDown();
  void OnBButtonUp();
  void OnBButtonClick();
  // A tap of the player input's normal-attack button: pressed, then released.
  void OnAButtonClick();
  // Casts for the bound hero; false when there is no hero, no row or the
  // skill runner refuses.
  bool UseSkill(const std::string& inSkillID, bool isForce);
  // Told by the skill runner after each cast of the main player; shown only
  // while the set is on screen.
  virtual void OnUseSkill(const UseSkillInfo& inUseSkillInfo);
  // The index of the skill in the hero's normal chain, -1 when absent.
  int GetNormalSkillStep(std::string_view inSkillID) const;
  // The step after it, wrapping to 0 after the last or for a stranger.
  int GetNextNormalSkillStep(std::string_view inSkillID) const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  engine::Ref<::CharacterControl> _CharacterControl;
  int m_AButtonListener = 0;
};
BOOST_DESCRIBE_STRUCT(WarriorsStyleControl, (engine::Behaviour), (AButton, BButton, ChargeButton, ChangeButton, IsKingMode))
