#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RoleSettingUIControl;
class StarUIControl;
struct StarData;
class RoleData;

// One node of the star chart's grid (or the closing node, or the tip that
// repeats the selected node): its picture, its lock, its selection mark and
// the four half-lines that join it to its neighbours.
class StarItemIcon : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "StarItemIcon";

  engine::Ref<engine::GameObject> LineObj;
  engine::Ref<engine::GameObject> Up_LineObj;
  engine::Ref<engine::GameObject> Down_LineObj;
  engine::Ref<engine::GameObject> Left_LineObj;
  engine::Ref<engine::GameObject> Right_LineObj;
  engine::Ref<engine::GameObject> LockObj;
  engine::Ref<engine::Image> ItemIconBox;
  engine::Ref<engine::GameObject> SelectObj;

  engine::Ref<::StarUIControl> StarUIControl;
  // The node's row; null for an empty slot. Rows live in the star table.
  const ::StarData* StarData = nullptr;

  bool IsEquip() const;
  void SetData(const ::StarData* inStarData, ::StarUIControl* inScreen);
  void SetActive(bool inActive);
  void SetLock(bool inLock);
  void SetSelect(bool inSelect);
  void SetActiveAllLine(bool inActive);
  void SetLineActive(int inDirection);
  void OnItemClick();
};
BOOST_DESCRIBE_STRUCT(StarItemIcon, (engine::Behaviour),
                      (LineObj, Up_LineObj, Down_LineObj, Left_LineObj, Right_LineObj, LockObj, ItemIconBox, SelectObj))

// The star chart screen: one page of the heroes' chart as a
// grid of nodes joined by lines, the selected node's bonus and cost, and
// the unlock. The hub loads it once and calls Init each time it shows it.
// Main thread only.
class StarUIControl : public UIPanel<StarUIControl> {
 public:
  static constexpr std::string_view kTypeName = "StarUIControl";
  static constexpr std::string_view Name = "UI/Star/StarSetUIControl";
  // The chart this screen shows and unlocks: the one the heroes' attribute
  // sums read, under their character row's type (one type for every hero).
  // Without a character table it is the chart of the empty role type.
  static std::string RoleType();

  enum class Direction { Node = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

  engine::Ref<engine::GameObject> StarListObj;
  engine::Ref<StarItemIcon> StarLastItemIcon;
  engine::Ref<StarItemIcon> StarLastItemIcon_Tip;
  std::vector<std::shared_ptr<engine::Sprite>> StarItemSprites;
  engine::Ref<engine::Text> DKPText;
  engine::Ref<engine::Text> NeedDKPText;
  engine::Ref<engine::Text> StarEffectTip;
  engine::Ref<engine::Text> LastStarTotalCount;
  engine::Ref<engine::Text> NowPageText;
  engine::Ref<engine::Text> TotalPageText;
  engine::Ref<engine::Text> OpenButtonText;
  engine::Ref<engine::Selectable> OpenButton;
  engine::Ref<engine::GameObject> LeftButton;
  engine::Ref<engine::GameObject> RightButton;

  int PageIndex = 1;
  int TotalMaxPage = 2;
  std::vector<engine::Ref<StarItemIcon>> StarItemIcons;
  bool IsInit = false;
  std::map<std::string, int, std::less<>> StarItemIconIdMap;
  engine::Ref<StarItemIcon> SelectStarItemIcon;
  engine::Ref<::RoleSettingUIControl> RoleSettingUIControl;

  void Init(::RoleSettingUIControl* inRoleSettingUIControl);
  void Refresh();
  void OnItemClick(StarItemIcon* inIcon);
  void ClickOpenButton();
  void OnChangeButton(engine::GameObject* inButton);
  void OnChangeCallBack(const RoleData* inRole);
  static Direction GetParentDirection(const StarData& inStarData, const StarData* inParent);
  static Direction GetChildDirection(Direction inDirection);
  std::shared_ptr<engine::Sprite> GetItemImage(const StarData& inStarData) const;

  // Template handlers.
  void OnLeftButton() { OnChangeButton(LeftButton.get()); }
  void OnRightButton() { OnChangeButton(RightButton.get()); }

 private:
  void DrawIcons();
  void DrawLines();
  void DrawPageControls();
};
BOOST_DESCRIBE_STRUCT(StarUIControl, (UIPanel<StarUIControl>),
                      (StarListObj, StarLastItemIcon, StarLastItemIcon_Tip, StarItemSprites, DKPText, NeedDKPText,
                       StarEffectTip, LastStarTotalCount, NowPageText, TotalPageText, OpenButtonText, OpenButton,
                       LeftButton, RightButton, TotalMaxPage))
