#pragma once

#include "battle/characters/WarriorsStyleControl.h"
#include "battle/hud/BloodControl.h"
#include "battle/model/DamageInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;

// The battle head-up display. So far it keeps the overhead bars it shows and
// its two button sets; drawing, the boss bar, hit numbers and hero swaps
// come with the HUD.
class BattleHUDControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BattleHUDControl";

  // The overhead bars shown.
  std::vector<engine::Ref<BloodControl>> BloodList;
  engine::Ref<WarriorsStyleControl> WarriorsButtonStyle;
  engine::Ref<WarriorsStyleControl> KingWarriorsButtonStyle;

  // A floating number or text over a combatant, as asked for; drawing them
  // comes with the HUD.
  struct ShownHit {
    int64_t Damage = 0;
    bool IsBUFF = false;
    bool IsCriticalHit = false;
    std::string Text;
    engine::Ref<CharacterControl> Target;
  };
  std::vector<ShownHit> ShownHitValues;
  std::vector<ShownHit> ShownHitTexts;
  int32_t ChangeControlPlayerCount = 0;

  // The combatant's bar leaves the list; the bar itself stays.
  void OnCharacterDestory(CharacterControl* inCharacter);
  // The magnitude of the hit's displayed damage over the combatant.
  virtual void OnShowHitValue(const DamageInfo& inInfo, CharacterControl* inCharacter);
  virtual void OnShowHitText(const std::string& inText, CharacterControl* inCharacter);
  // Control passes to the living stand-by hero, which loses its harmful
  // statuses; the HUD's own refresh comes with the HUD.
  virtual void ProcessChangeControlPlayer();
};
BOOST_DESCRIBE_STRUCT(BattleHUDControl, (engine::Behaviour), (WarriorsButtonStyle, KingWarriorsButtonStyle))
