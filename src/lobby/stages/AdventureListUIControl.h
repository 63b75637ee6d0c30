#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CenterScrollRect.h"
#include "foundation/ui/SelectButtonGroup.h"
#include "lobby/stages/AdventureListObject.h"
#include "tables/catalogue/SceneAreaStaticData.h"
#include "tables/catalogue/SceneClassStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The chapter list, the first panel on the way from the lobby into a stage:
// a strip of adventure areas (the main story and the side stories) and the
// chapters of the chosen area in a centring list, one list per area made on
// first use and then only hidden and shown. The list shown is always named
// "ScrollView" and its rows "StageClass_" + chapter id, which the tutorial
// finds them by. Touching an unlocked chapter opens its stage list.
//
// Created once per lobby scene by the panel registry and reused; the area
// lists, the chosen area and the countdown survive closing. Chapters and
// areas are kept by id: a table reload frees the rows.
//
// Main thread only.
class AdventureListUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AdventureListUIControl";
  static constexpr std::string_view Name = "UI/Stage/AdventureListUIControl";

  using PanelCallback = std::function<void(AdventureListUIControl*)>;

  engine::Ref<engine::GameObject> ResetTimeObj;
  engine::Ref<engine::Text> ResetTime;
  bool isOutcast = false;
  std::string nowAreaID;
  // The chapters of the area shown, in list order.
  std::vector<std::string> ClassDataList;
  // The template list: hidden, cloned once per area.
  engine::Ref<::CenterScrollRect> CenterScrollRect;
  std::map<std::string, engine::Ref<::CenterScrollRect>, std::less<>> CenterScrollRectMap;
  std::map<int, engine::Ref<AdventureListObject>> ObjectMap;
  std::vector<std::string> AreaDataList;
  engine::Ref<::SelectButtonGroup> SelectButtonGroup;
  // Play-clock time of the next countdown refresh.
  float LastUpdateTime = 0;

  // Shows the panel through the registry and the tool bar, selects the
  // stage's chapter when one is given, runs the callback and appends a
  // re-opener. The callback gets null when the panel cannot be had, so a
  // re-opener's completion runs either way.
  static void ShowPanel(const SceneStaticData* inStage, PanelCallback inCallback);
  // Finds or loads the panel without showing it or telling the tool bar;
  // null when it cannot be had.
  static void GetPanel(PanelCallback inCallback);

  void CreateAreaList();
  ::CenterScrollRect* GetCenterScrollRect(const std::string& inAreaID);
  void CreateList(const std::string& inAreaID);
  // The last listed chapter the account has reached a stage of; 0 for none.
  int GetStartIndex() const;
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void ChangeTarget(engine::Transform* inCell, int inIndex);
  void OnClickAreaButton(const SelectButtonData& inData);
  // Opens the stage's chapter when it is listed.
  void SelectStage(const SceneStaticData* inStage);
  // Centres the stage's chapter in its area's list without opening it.
  void SetSelectClass(const SceneStaticData* inStage);
  void OnClickObj(const SceneClassStaticData& inChapter);

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  int IndexOf(std::string_view inClassID) const;
};
BOOST_DESCRIBE_STRUCT(AdventureListUIControl, (engine::Behaviour),
                      (ResetTimeObj, ResetTime, CenterScrollRect, SelectButtonGroup))
