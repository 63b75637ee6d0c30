#pragma once

#include "battle/characters/WarriorsStyleControl.h"
#include "battle/hud/BloodControl.h"
#include "battle/model/DamageInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Canvas.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;

// The battle head-up display. So far it keeps the overhead bars it shows and
// its two button sets, shows and hides itself, and hands the hero swap to
// the battle root; drawing, the boss bar, hit numbers, its set-up for the
// main player and the condition display come with the HUD.
class BattleHUDControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BattleHUDControl";
  // The template the battle root instantiates under the panel root.
  static constexpr std::string_view Name = "UI/Battle/BattleHUDControl";

  // The panel root's canvas, set by the battle root.
  engine::Ref<engine::Canvas> MainCanvas;
  // The button that skips a cut-scene camera.
  engine::Ref<engine::GameObject> CameraTrackSkipButton;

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

  // Shows the display; its own set-up comes with the HUD.
  void InitHUD();
  // The set-up for the main player; the battle start waits for it. Ends at
  // once until the HUD's buttons and bars arrive.
  engine::Task InitHUDSetting();
  // Feeds the battle statistics and the star markers; comes with the HUD.
  void UpdateConditionUI() {}
  bool Visiable() const;
  void set_Visiable(bool value);

  // The combatant's bar leaves the list; the bar itself stays.
  void OnCharacterDestory(CharacterControl* inCharacter);
  // The magnitude of the hit's displayed damage over the combatant.
  virtual void OnShowHitValue(const DamageInfo& inInfo, CharacterControl* inCharacter);
  virtual void OnShowHitText(const std::string& inText, CharacterControl* inCharacter);
  // The role-switch button: the battle root switches to the living stand-by
  // hero; the HUD's own refresh comes with the HUD.
  virtual void ProcessChangeControlPlayer();
};
BOOST_DESCRIBE_STRUCT(BattleHUDControl, (engine::Behaviour), (WarriorsButtonStyle, KingWarriorsButtonStyle))
