#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "events/model/ExpeditionData.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class RewardUIItem;
class RoleSettingItem;
struct CharacterStaticData;
struct ItemData;
struct SceneStaticData;
struct WWWError;

// One hero of an expedition side with the HP it has left. A row may carry
// the hero picker's row widget, which then draws the hero with its HP bar
// and, once the hero has fallen, its lock.
class ExpeditionRoleUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ExpeditionRoleUI";

  engine::Ref<engine::Image> Image;
  engine::Ref<engine::GameObject> DeadTip;
  engine::Ref<engine::Slider> HPBar;
  // Optional.
  engine::Ref<::RoleSettingItem> RoleSettingItem;
  const CharacterStaticData* Role = nullptr;

  // The account is not read; a fraction of 0 or less is a fallen hero.
  void SetData(const AccountData* inAccount, float inHPRate, const CharacterStaticData* inRole,
               const RoleData* inRoleData);
  void SetNull();
};
BOOST_DESCRIBE_STRUCT(ExpeditionRoleUI, (engine::Behaviour), (Image, DeadTip, HPBar, RoleSettingItem))

// The card of one expedition stage: the stage and, once the server named
// one, its opponent with the HP left of each of the opponent's heroes.
// Every widget may be missing from the template.
class ExpeditionSceneUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ExpeditionSceneUI";

  engine::Ref<engine::Text> SceneName;
  engine::Ref<engine::Text> AccountName;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> FightPoint;
  engine::Ref<::RewardUIItem> RewardUIItem;
  engine::Ref<engine::Image> LeaderIcon;
  engine::Ref<engine::GameObject> Mask;
  engine::Ref<engine::GameObject> Clear;
  std::vector<engine::Ref<ExpeditionRoleUI>> RoleUIs;
  engine::Ref<engine::GameObject> EnterButton;

  const ::SceneStaticData* SceneStaticData = nullptr;
  // Not owned: the opponent in the day's record.
  const ::AccountData* AccountData = nullptr;
  int Level = 0;

  void SetSceneInfo(const ::SceneStaticData* inScene, const ::AccountData* inEnemy, int inLevel);
};
BOOST_DESCRIBE_STRUCT(ExpeditionSceneUI, (engine::Behaviour),
                      (SceneName, AccountName, LevelText, FightPoint, RewardUIItem, LeaderIcon, Mask, Clear, RoleUIs,
                       EnterButton))

// The expedition window: the day's 15 stages as markers, a large card of
// the current (or chosen) stage with its opponent, the entry, the store and,
// for a level-3 subscriber, the sweep of the stages passed today.
//
// Made by the main canvas's registry; it asks for the day's record once
// after creation, and the lobby's re-opener brings it back (and so asks
// again) after each battle. Main thread only.
class ExpeditionPanel : public UIPanel<ExpeditionPanel> {
 public:
  static constexpr std::string_view kTypeName = "ExpeditionPanel";
  static constexpr std::string_view Name = "UI/Activity/ExpeditionPanel";
  static constexpr int StageCount = 15;
  // The special stages among the markers.
  static constexpr std::array<int, 4> SpecialStages = {2, 5, 8, 11};
  static constexpr std::string_view MoppingUpFlag = "MoppingUp";
  static const std::array<std::string, StageCount> ExpeditionSceneIDs;

  // Sprite paths: ordinary ahead, ordinary passed, special ahead, special
  // passed, the last while the run is open, the last after all are passed.
  std::vector<std::string> StageImage;
  // Index = level; each has a child image "Img_Bg" and a child "Arrow".
  std::vector<engine::Ref<engine::GameObject>> StageList;
  std::vector<const ::SceneStaticData*> Scenes;
  engine::Ref<engine::Text> ResetCountDownTime;
  engine::Ref<ExpeditionSceneUI> NowSceneUI;
  // The service's record; null before any answer.
  Expedition::ExpeditionData* theExpeditionData = nullptr;
  engine::Ref<engine::GameObject> MopButton;
  engine::Ref<engine::GameObject> MopButton_used;
  float NextUpdateTime = 0;

  static void ShowPanel(std::function<void()> inCallback = {});

  // Which of the six marker images the marker shows at the current level.
  static int GetStageImageIndex(int inMarker, int inLevel);

  void DisplayScenes();
  void RefreshMopButton();
  void OnEnterScene();
  void OnStore();
  void OnMoppingUp();
  void OnSceneSelect(int inLevel);
  // Draws stage inIndex into a stage-card list entry (an ExpeditionSceneUI,
  // with a Toggle that marks the large card's stage).
  void OnShowScene(engine::Transform* inEntry, int inIndex);

  // The sweep of n stages on the application object: one request after the
  // other, stopping at the first failure; the items gathered are shown
  // together.
  static engine::Task MoppingUp(int inCount);
  // The text a failed sweep request shows.
  static std::string MoppingUpErrorText(const WWWError& inError);

  static void RegisterTypes();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  int NowLevel() const;
  void ShowCard(int inLevel);
};
BOOST_DESCRIBE_STRUCT(ExpeditionPanel, (UIPanel<ExpeditionPanel>),
                      (StageImage, StageList, ResetCountDownTime, NowSceneUI, MopButton, MopButton_used))
