#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "events/screens/daily/LittleMaryShopPanel.h"
#include "items/screens/inventory/ItemIconControl.h"
struct LittleMaryDropStaticData;
struct RewardRecordMsg;
namespace engine {
class GameObject;
}

// The slot-machine window: the board of cells around the play buttons, the
// light that runs over them to the cell the server picked, the diamonds,
// the score, the jackpot with its winners and the two countdowns. Main
// thread only; the spin is a task of the window.
class LittleMaryUIPanel : public UIPanel<LittleMaryUIPanel> {
 public:
  static constexpr std::string_view kTypeName = "LittleMaryUIPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/LittleMary/LittleMaryUIPanel";

  engine::Ref<LittleMaryShopPanel> ShopPanel;
  engine::Ref<engine::GameObject> ItemIconListAnchor;
  std::vector<engine::Ref<ItemIconControl>> LittleMaryItems;
  engine::Ref<ItemIconControl> BigRewardItemIcon;
  std::function<void()> onClose;
  engine::Ref<engine::GameObject> FreeButton;
  engine::Ref<engine::Selectable> StartButton;
  engine::Ref<engine::Selectable> StartButton10;
  engine::Ref<engine::Text> ScoreText;
  engine::Ref<engine::Text> NextRefreshTimeText;
  engine::Ref<engine::Text> RefreshCostText;
  engine::Ref<engine::Text> PlayCostText;
  engine::Ref<engine::Text> Play10CostText;
  engine::Ref<engine::Text> NextPlayGetScoreText;
  engine::Ref<engine::Text> RewardPoolGoldText;
  engine::Ref<engine::Text> EndTimeText_Day;
  engine::Ref<engine::Text> EndTimeText_Hour;
  engine::Ref<engine::Text> EndTimeText_Min;
  engine::Ref<engine::Text> EndTimeText_Sec;
  engine::Ref<engine::Text> BroadcastText;
  engine::Ref<engine::Text> NowGold;
  engine::Ref<engine::Text> GoldRewardText;
  engine::Ref<engine::Text> LastGoldRewardText;
  std::shared_ptr<engine::AudioClip> Sound_OnMove;

  int _NowSelectIndex = 0;
  float _SpeedStart = 20;
  float _SpeedEnd = 1;
  float _NowSpeed = 0;
  bool _IsPlaying = false;
  bool _IsRefreshing = false;

  // Shows the window, hands it to inOnShown (null when it cannot be had) and
  // keeps inOnClose for its hiding; the score is refreshed on every show.
  static void ShowPanel(std::function<void(LittleMaryUIPanel*)> inOnShown = {}, std::function<void()> inOnClose = {}) {
    UIPanel<LittleMaryUIPanel>::ShowPanel(
        [onShown = std::move(inOnShown), onClose = std::move(inOnClose)](LittleMaryUIPanel* inPanel) mutable {
          if (inPanel) {
            inPanel->RefreshScore();
            if (onClose) inPanel->onClose = std::move(onClose);
          }
          if (onShown) onShown(inPanel);
        });
  }

  void SetData();
  void RefreshScore();
  void RefreshRewardPool();
  // The score shop's top prize: the product of the highest price, the
  // earlier one on ties; rows needing a drop take part once the server
  // picked their item.
  void RefreshBigRewardIcon();
  void ProcessMessage(const std::vector<RewardRecordMsg>& inMessages);
  void SetSelect(int inIndex);
  void ProcessStart(bool inIsTenPlay);
  void ShowRewardUI(const std::vector<int>& inCells, int inExpectedGold);
  engine::Task ProcessShowRandom(std::vector<int> inCells, int inExpectedGold);

  void OnStart() { ProcessStart(false); }
  void OnStart_10() { ProcessStart(true); }
  void OnRefeshRewardPool();
  void OnClose();
  void OnOpenShop();
  void OnShowDropRate();

  // The winners' line of one record, name and amount in their colours.
  static std::string RecordLine(const RewardRecordMsg& inRecord);
  static void RegisterTypes();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void CollectCells();
  void ShowRecordTexts();
  void SetButtons(bool inInteractable);
  void ShowNowGold(int inGold);
  // The refresh time the window last re-queried for, and when.
  DateTime _RequeriedFor;
  float _LastRequery = -1000;
};
BOOST_DESCRIBE_STRUCT(LittleMaryUIPanel, (UIPanel<LittleMaryUIPanel>),
                      (ShopPanel, ItemIconListAnchor, BigRewardItemIcon, FreeButton, StartButton, StartButton10, ScoreText,
                       NextRefreshTimeText, RefreshCostText, PlayCostText, Play10CostText, NextPlayGetScoreText,
                       RewardPoolGoldText, EndTimeText_Day, EndTimeText_Hour, EndTimeText_Min, EndTimeText_Sec,
                       BroadcastText, NowGold, GoldRewardText, LastGoldRewardText, Sound_OnMove))
