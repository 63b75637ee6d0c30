#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconAsyncControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct SceneData;

// One stage row of the stage list, drawn by the stage's type: backgrounds
// and title decoration, the boss's element, the stars earned, the energy of
// the next attempt and the protection item. A stage not yet reached is
// covered and ignores touches (the tutorial and the skill test never are).
// The selected row grows to 1.1 and shrinks back when unselected.
//
// The list recycles its rows: each stage handed to a row redraws all of it,
// and icons that arrive for a stage the row no longer shows are dropped.
//
// Main thread only.
class AdventureSubListObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AdventureSubListObject";
  static constexpr float SelectScale = 1.1f;

  engine::Ref<engine::RectTransform> Rect;
  float TargetScale = 1;
  engine::Ref<engine::GameObject> SelectObj;
  engine::Ref<engine::GameObject> Bg_Normal;
  engine::Ref<engine::GameObject> Bg_Elite;
  engine::Ref<engine::Image> Bg_Story;
  engine::Ref<engine::GameObject> Bg_Teaching;
  engine::Ref<engine::GameObject> Bg_TestSkill;
  engine::Ref<engine::GameObject> TitleBg_Normal;
  engine::Ref<engine::GameObject> ElemBg_Normal;
  engine::Ref<engine::GameObject> TitleBg_Boss;
  engine::Ref<engine::GameObject> ElemBg_Boss;
  engine::Ref<engine::Image> Elem;
  engine::Ref<engine::GameObject> TitleIcon_Story;
  engine::Ref<engine::GameObject> TitleIcon_Teaching;
  engine::Ref<engine::GameObject> TitleIcon_TestSkill;
  engine::Color StarGetColor = engine::Color::white();
  engine::Color StarNoColor = engine::Color::gray();
  engine::Ref<engine::GameObject> StarObj;
  engine::Ref<engine::Image> Star1;
  engine::Ref<engine::Image> Star2;
  engine::Ref<engine::Image> Star3;
  engine::Ref<engine::GameObject> EnergyObj;
  engine::Ref<engine::Text> EnergyText;
  engine::Ref<engine::GameObject> ChipObject;
  engine::Ref<engine::Image> ChipIcon;
  engine::Ref<engine::GameObject> ClearObj;
  engine::Ref<engine::GameObject> NewObj;
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::GameObject> HideObj;
  std::function<void(AdventureSubListObject*)> onClick;

  // The stage shown, looked up by id on each read; null for none.
  SceneStaticData* GetSceneStaticData() const;
  // Draws the row for the stage and unselects it; null only forgets it.
  void SetSceneStaticData(SceneStaticData* inStage);
  // The stage's id; empty for none.
  const std::string& SceneID() const { return _SceneID; }

  bool Select() const;
  void SetSelect(bool inSelect);
  // The account's record of the row's stage, or null.
  const ::SceneData* SceneData() const;

  void OnClick();

 protected:
  void Update() override;

 private:
  void DrawBackgrounds(SceneStaticData& inStage);
  void RequestElement();
  void RequestChip();

  std::string _SceneID;
  IconAsyncControl _IconAsync;
};
BOOST_DESCRIBE_STRUCT(AdventureSubListObject, (engine::Behaviour),
                      (Rect, TargetScale, SelectObj, Bg_Normal, Bg_Elite, Bg_Story, Bg_Teaching, Bg_TestSkill,
                       TitleBg_Normal, ElemBg_Normal, TitleBg_Boss, ElemBg_Boss, Elem, TitleIcon_Story,
                       TitleIcon_Teaching, TitleIcon_TestSkill, StarGetColor, StarNoColor, StarObj, Star1, Star2,
                       Star3, EnergyObj, EnergyText, ChipObject, ChipIcon, ClearObj, NewObj, TitleText, HideObj))
