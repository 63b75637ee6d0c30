#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/AttributeStaticData.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RewardUIItem;
struct SceneStaticData;

// One layer of a tower column: its name, the first player who cleared it,
// the boss's element, and the roof, ground, lock and selection marks.
// Main thread only.
class UnlimitedTowerLayer : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UnlimitedTowerLayer";

  engine::Ref<engine::Image> ElemImage;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> FirstKillText;
  engine::Ref<engine::GameObject> TopObj;
  engine::Ref<engine::GameObject> GroundObj;
  engine::Ref<engine::GameObject> LockObj;
  engine::Ref<engine::GameObject> SelectObj;
  // Not owned: a row of the stage table.
  ::SceneStaticData* SceneStaticData = nullptr;
  std::function<void(UnlimitedTowerLayer*)> ClickAction;

  // A null stage leaves the row as it was.
  void SetData(::SceneStaticData* inScene, bool IsShowTop, bool IsShowGround, bool IsShowSelect,
               std::function<void(UnlimitedTowerLayer*)> inClick);
  // The first player who cleared this layer, or "UI_Stage_Empty"; one list
  // serves both towers.
  std::string GetFirstKillName() const;
  void OnClick();
  void OnShowReward() {}

 protected:
  void Update() override;

 private:
  std::optional<AttributeStaticData::Element> m_AskedElement;
};
BOOST_DESCRIBE_STRUCT(UnlimitedTowerLayer, (engine::Behaviour),
                      (ElemImage, NameText, FirstKillText, TopObj, GroundObj, LockObj, SelectObj))

// The tower window, one class for both towers: the standing tower (stages
// of type 12 under the account's switches, progress in UnlimitedTowerData)
// and the event tower (the stages of the first running event-tower
// activity, progress in ActivityUnlimitedTowerData). Each has its own
// template and so its own cached window; the static variant fields say which
// one was opened last, and rows read them when they are drawn.
//
// The column lists the layers highest first. Only the next layer (one above
// the highest cleared) can be entered, and only from the account level its
// stage asks. Made by the main canvas's registry; re-opened after a battle
// through the tool bar's re-openers. Main thread only.
class UnlimitedTowerPanel : public UIPanel<UnlimitedTowerPanel> {
 public:
  static constexpr std::string_view kTypeName = "UnlimitedTowerPanel";
  static constexpr std::string_view Name = "UI/Activity/UnlimitedTowerPanel";
  static constexpr std::string_view ActivityName = "UI/Activity/ActivityUnlimitedTower";
  // Raised by the lobby while it reopens panels after a battle.
  static constexpr std::string_view LoadPrePanelFlag = "LoadPrePanel";

  // Set by the GM console after it changed the progress: the next showing
  // rebuilds the column.
  static inline bool GmRefresh = false;
  static inline bool NowSelectOldTower = true;
  static inline std::string NowSelectTower;

  engine::Ref<engine::RecyclingScrollList> LayerList;
  engine::Ref<engine::Text> ResetTimeText;
  engine::Ref<engine::Text> SceneNameText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> EnergyText;
  engine::Ref<engine::Image> MonsterImage;
  engine::Color LevelTextColor = engine::Color::white();
  engine::Ref<::RewardUIItem> Reward;
  engine::Ref<engine::GameObject> BattleButton;
  ::SceneStaticData* SelectSceneStaticData = nullptr;
  std::vector<::SceneStaticData*> TowerStaticDataList;

  static void ShowPanel();
  static void ActivityShowPanel();

  // One above the highest layer cleared in the tower shown; 1 without a
  // record.
  static int NextLayer();

  // Builds the column: the layers, the selection (the next layer, else the
  // top) and the right pane, behind the busy overlay.
  engine::Task CreateTowerList();
  void StartCreateTowerList();
  void DisplayLayer(engine::Transform* inCell, int inIndex);
  void OnClickLayer(UnlimitedTowerLayer* inLayer);
  // Null empties the pane and hides the enter button.
  void ShowRightInfo(::SceneStaticData* inScene);
  void OnEnterScene();
  void GoToShop();
  engine::Task ProcessResetTime();

  static void RegisterTypes();

 protected:
  void Start() override;
  void OnEnable() override;
  // A build cut short by hiding the window takes its overlay down with it.
  void OnDisable() override;

 private:
  static void Open(std::string_view inTemplate, bool IsOldTower);

  bool m_Building = false;
  std::weak_ptr<engine::TaskState> m_CreateTowerList;
  std::weak_ptr<engine::TaskState> m_ProcessResetTime;
};
BOOST_DESCRIBE_STRUCT(UnlimitedTowerPanel, (UIPanel<UnlimitedTowerPanel>),
                      (LayerList, ResetTimeText, SceneNameText, LevelText, EnergyText, MonsterImage, Reward,
                       BattleButton))

// The two templates' own names for the tower window.
struct UnlimitedTowerPanel_Name {
  static constexpr std::string_view Name = UnlimitedTowerPanel::Name;
};
struct UnlimitedTowerPanel_Activity {
  static constexpr std::string_view Name = UnlimitedTowerPanel::ActivityName;
};
