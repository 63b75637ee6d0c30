#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The hero statistics panel the hero hub opens on its hero: fight value,
// combat values, primary attributes, rates and element masteries. The hub
// puts it on the tool bar's history; closing it goes Back.
//
// Main thread only.
class PlayerInfoPanel : public UIPanel<PlayerInfoPanel> {
 public:
  static constexpr std::string_view kTypeName = "PlayerInfoPanel";
  static constexpr std::string_view Name = "UI/Role/PlayerInfoPanel";

  engine::Ref<engine::Text> PlayerName;
  engine::Ref<engine::Text> FightValue;
  engine::Ref<engine::Text> Attack;
  engine::Ref<engine::Text> Defense;
  engine::Ref<engine::Text> HP;
  engine::Ref<engine::Text> Str;
  engine::Ref<engine::Text> Agi;
  engine::Ref<engine::Text> Sta;
  engine::Ref<engine::Text> Cri;
  engine::Ref<engine::Text> Cri_Dmg;
  engine::Ref<engine::Text> Cri_Res;
  engine::Ref<engine::Text> Vampire;
  engine::Ref<engine::Text> Atk_Speed;
  engine::Ref<engine::Text> Light;
  engine::Ref<engine::Text> Dark;
  engine::Ref<engine::Text> Fire;
  engine::Ref<engine::Text> Water;
  engine::Ref<engine::Text> Wind;
  engine::Ref<engine::Text> Thunder;
  engine::Ref<engine::GameObject> AttrAnchor;
  engine::Ref<engine::Animator> Animator;
  // Set up in the template only.
  engine::Ref<engine::Text> Description;
  engine::Ref<engine::GameObject> Element_1;
  engine::Ref<engine::GameObject> Element_2;
  engine::Ref<engine::GameObject> PlayerInfoAttrItemPrefab;

  // The hero's numbers; the fight value recomputed from the account on a
  // copy, the rest from the hero's held attributes. Null only clears the
  // attribute rows.
  void SetData(const RoleData* inRoleData);
  void SetData(const RoleData& inRoleData) { SetData(&inRoleData); }
  void Init();
  void OnCancel();
};
BOOST_DESCRIBE_STRUCT(PlayerInfoPanel, (UIPanel<PlayerInfoPanel>),
                      (PlayerName, FightValue, Attack, Defense, HP, Str, Agi, Sta, Cri, Cri_Dmg, Cri_Res, Vampire,
                       Atk_Speed, Light, Dark, Fire, Water, Wind, Thunder, AttrAnchor, Animator, Description,
                       Element_1, Element_2, PlayerInfoAttrItemPrefab))

// A name and value row for the statistics panel.
class PlayerInfoAttrItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PlayerInfoAttrItem";

  engine::Ref<engine::Text> AttrName;
  engine::Ref<engine::Text> AttrValue;

  void SetData(const std::string& inAttrName, const std::string& inAttrValue);
};
BOOST_DESCRIBE_STRUCT(PlayerInfoAttrItem, (engine::Behaviour), (AttrName, AttrValue))
