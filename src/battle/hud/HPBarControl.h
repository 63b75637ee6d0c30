#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class CharacterControl;

// A big HP bar of the battle HUD (the controlled hero's, the boss's): the
// HP share, a slider that trails losses, the shield and the boost gauge. A
// boss with more than one layer shows one layer at a time, coloured from the
// HUD's BossHPBarColors, over the colour of the layer below. Any slider or
// image may be absent; a bar without a character does nothing.
//
// Main thread only.
class HPBarControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "HPBarControl";
  static constexpr float kFollowJump = 0.02f;
  static constexpr float kFollowSpeed = 1.5f;

  engine::Ref<engine::Slider> HPSlider;
  engine::Ref<engine::Slider> FollowHPSlider;
  engine::Ref<engine::Slider> ShellSlider;
  engine::Ref<engine::Slider> BoostSlider;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Image> BossBarImage;
  engine::Ref<engine::Image> BossBackgroundImage;

  ::CharacterControl* CharacterControl() const;
  // A new character snaps the trailing slider; the same one again only
  // refreshes the name and the HP.
  void set_CharacterControl(::CharacterControl* inCharacter);

 protected:
  void Update() override;

 private:
  void UpdateHP(const ::CharacterControl& inCharacter);
  void UpdateLayers(const ::CharacterControl& inCharacter, int inLayerCount);
  void UpdateFollow();
  void UpdateShell(const ::CharacterControl& inCharacter);
  void UpdateBoost(const ::CharacterControl& inCharacter);
  const std::vector<engine::Color>* LayerColors() const;

  engine::Ref<::CharacterControl> m_CharacterControl;
};
BOOST_DESCRIBE_STRUCT(HPBarControl, (engine::Behaviour),
                      (HPSlider, FollowHPSlider, ShellSlider, BoostSlider, Name, BossBarImage, BossBackgroundImage))
