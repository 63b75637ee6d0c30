#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconAsyncControl.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "lobby/stages/AdventureSubListObject.h"
#include "tables/catalogue/SceneClassStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SceneClassStarRewardInfo;

// The stage list of one chapter, its normal or its elite list, and the way
// from a chosen stage into the battle: the selected stage's information
// (boss picture, minimum level, today's attempts and drops, or the story
// text, or a note for the tutorial and the skill test), the Battle button
// with the daily attempt limit, its paid resets and the energy check, the
// Story button, arrows to the neighbouring chapters of the area, the normal
// and elite toggles, and the chapter's star progress with its three reward
// steps. Rows are named "SceneID_" + stage id for the tutorial.
//
// Created once per lobby scene by the panel registry and reused; the
// selected stage and chapter survive closing. They, and the listed stages,
// are kept by id: a table reload frees the rows. After a battle the panel
// reopens on the stage last selected (its re-opener follows the selection)
// or on the stage the end-of-stage screen named.
//
// Main thread only.
class AdventureSubListUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AdventureSubListUIControl";
  static constexpr std::string_view Name = "UI/Stage/AdventureSubListUIControl";
  static constexpr std::string_view NextStageKey = "NextStage-";
  static constexpr std::string_view ClassStarFlag = "ClassStar";
  // Rows the list shows at once: its start never passes count minus this.
  static constexpr int VisibleRows = 4;

  using PanelCallback = std::function<void(AdventureSubListUIControl*)>;

  engine::Ref<engine::GameObject> TapModeObj;
  engine::Ref<engine::Toggle> NormalToggle;
  engine::Ref<engine::Toggle> EliteToggle;
  engine::Ref<engine::GameObject> Btn_Right;
  engine::Ref<engine::GameObject> Btn_Left;
  engine::Ref<engine::Text> ClassNameText;
  engine::Ref<engine::RecyclingScrollList> StageList;
  // The listed stages' ids, in list order.
  std::vector<std::string> StaticDataList;
  engine::Ref<engine::Image> MonsterImage;
  engine::Ref<engine::GameObject> BattleInfo;
  engine::Ref<engine::Text> BattleInfo_LevelText;
  engine::Ref<ItemListUIControl> BattleInfo_ItemList;
  engine::Ref<engine::Text> BattleInfo_ToDayCountText;
  engine::Ref<engine::GameObject> StoryInfo;
  engine::Ref<engine::Text> StoryInfo_Text;
  engine::Ref<engine::GameObject> TeachingInfo;
  engine::Ref<engine::GameObject> TestSkillInfo;
  engine::Ref<engine::GameObject> GmPassButton;
  engine::Ref<engine::GameObject> BattleButton;
  engine::Ref<engine::GameObject> StoryButton;
  engine::Ref<engine::RectTransform> BgParent;
  engine::Ref<engine::GameObject> ClassStarObj;
  engine::Ref<engine::Text> ClassStarText;
  engine::Ref<engine::Image> ClassStarBar;
  engine::Ref<engine::GameObject> ClassStarStep1_lid;
  engine::Ref<engine::GameObject> ClassStarStep2_lid;
  engine::Ref<engine::GameObject> ClassStarStep3_lid;
  engine::Ref<engine::GameObject> ClassStarStep1_CanOpen;
  engine::Ref<engine::GameObject> ClassStarStep2_CanOpen;
  engine::Ref<engine::GameObject> ClassStarStep3_CanOpen;
  engine::Ref<engine::Text> ClassStarStep1_StarText;
  engine::Ref<engine::Text> ClassStarStep2_StarText;
  engine::Ref<engine::Text> ClassStarStep3_StarText;
  std::string SelectClassID;
  bool IsFirstOpen = true;

  // Opens the chapter's normal (IsNormalType) or elite list. The callback
  // gets null when the panel cannot be had, so a re-opener's completion
  // runs either way.
  static void ShowPanel(const ::SceneClassStaticData* inChapter, PanelCallback inCallback, bool IsNormalType);
  // Opens the list of the stage's chapter and type on the stage.
  static void ShowPanel(const SceneStaticData* inStage, PanelCallback inCallback);

  // The selected stage and the listed chapter, or null.
  SceneStaticData* SelectStaticData() const;
  const ::SceneClassStaticData* SceneClassStaticData() const;
  void SetSceneClassStaticData(const ::SceneClassStaticData* inChapter);

  void SelectStage(const SceneStaticData* inStage);
  void SelectClass(const std::string& inClassID, SceneStaticData::eType inType, bool IsReset);
  void ProcessTapMode(const std::string& inClassID, SceneStaticData::eType inType);
  void ProcessInfo(SceneStaticData* inStage, bool IsForce);
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void OnClickObj(AdventureSubListObject* inRow);
  // The function key a battle left; true when it opened a stage.
  bool OpenFunction(const std::string& inFunction);
  engine::Task CoProcessFirstOpen();

  // Handlers bound on the template.
  void OnClickMode();
  void OnClickChangeClassRight();
  void OnClickChangeClassLeft();
  void OnClickAttrPanel();
  void OnEnterScene();
  void OnLookStory();
  void OnGmPassStage();
  void OnClickClassStar(int inStep);

  // The chapter's star progress under the selected stage's list.
  void ProcessClassStar();
  // The reward panel's claim button.
  void OnClaimClassStar(SceneClassStarRewardInfo* inPanel);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void ChangeClass(int inStep);
  void OpenEnterScene(const SceneStaticData& inStage);
  void StartBackground();
  void StartFirstOpen();
  void RefillFrom(int inIndex);
  SceneStaticData::eType RewardType() const;

  std::optional<std::string> _SelectSceneID;
  std::optional<std::string> _ClassID;
  IconAsyncControl _IconAsync;
  // Counts background requests, so only the newest one is placed.
  int _BgRequest = 0;
  bool _FirstOpenRunning = false;
  // While opening or enabling: ProcessInfo leaves the re-openers alone.
  bool _KeepReOpeners = false;
};
BOOST_DESCRIBE_STRUCT(AdventureSubListUIControl, (engine::Behaviour),
                      (TapModeObj, NormalToggle, EliteToggle, Btn_Right, Btn_Left, ClassNameText, StageList,
                       MonsterImage, BattleInfo, BattleInfo_LevelText, BattleInfo_ItemList, BattleInfo_ToDayCountText,
                       StoryInfo, StoryInfo_Text, TeachingInfo, TestSkillInfo, GmPassButton, BattleButton,
                       StoryButton, BgParent, ClassStarObj, ClassStarText, ClassStarBar, ClassStarStep1_lid,
                       ClassStarStep2_lid, ClassStarStep3_lid, ClassStarStep1_CanOpen, ClassStarStep2_CanOpen,
                       ClassStarStep3_CanOpen, ClassStarStep1_StarText, ClassStarStep2_StarText,
                       ClassStarStep3_StarText))
