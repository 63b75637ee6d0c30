#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "online/model/AIPVPRecords.h"

#include <boost/describe.hpp>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class RankItemUI;

namespace engine {
class RecyclingScrollList;
class Transform;
class Sprite;
}  // namespace engine

namespace AIPVP {

class SetOrderPanel;
class AIPVPRecordPanel;

// The AI battle's section: the nine opponents of the ladder step, the break
// progress with its three rewards, the rank and the held entry tickets, the
// order editor and the reset. A beaten opponent is marked and cannot be
// challenged again. A challenge that the server accepts loads the AI battle
// stage, whose replay ends in AIPVPResultPanel. Main thread only.
class AIPVPPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AIPVPPanel";
  static constexpr int RowCount = 9;
  // Reward buttons 0, 1, 2 are passed at these progress steps.
  static constexpr int RewardSteps[3] = {2, 5, 8};

  engine::Ref<AIPVP::SetOrderPanel> SetOrderPanel;
  engine::Ref<::RankItemUI> RankItemPrefab;
  std::vector<engine::Ref<::RankItemUI>> RankItems;
  std::vector<engine::Ref<engine::Image>> RewardButtons;
  std::shared_ptr<engine::Sprite> NormalRewardSprite;
  std::shared_ptr<engine::Sprite> PassRewardSprite;
  std::vector<engine::Ref<engine::Image>> ProgressImages;
  engine::Ref<engine::Image> ProgressSliderImage;
  engine::Ref<engine::Text> Rank;
  engine::Ref<engine::Text> EnterItem;

  // The attacking order of the latest challenge, for the whole process;
  // starts as the player's stored order.
  static inline std::optional<AIPVPOrder> LastOrder;

  static void RegisterTypes();
  static void ResetForTests() { LastOrder.reset(); }

  // Every time the section is shown.
  void Init();
  void RefreshData();
  void ProcessReward();
  void OnEnterScene(::RankItemUI* inRow);
  void OnSetOrder();
  void OnResetEnemy();
  void OnShowReward(int inNumber);

  // The opponent shown in a row, or null.
  const AccountInfo* RowAccount(const ::RankItemUI* inRow) const;

 protected:
  void OnEnable() override;

 private:
  void SetInfoToUI(::RankItemUI& inRow, const AccountInfo& inAccount, bool isBroken);
  // The opponents in the rows' order.
  std::vector<AccountInfo> m_Shown;
};

// The fight history: one row per past fight with the opponent and the
// outcome's crown. Fetched the first time it is shown. Main thread only.
class AIPVPRecordPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AIPVPRecordPanel";

  engine::Ref<engine::RecyclingScrollList> ScrollRect;
  std::optional<AIPVP::AIPVPRecordContainer> AIPVPRecordContainer;
  std::shared_ptr<engine::Sprite> WinSprite;
  std::shared_ptr<engine::Sprite> LoseSprite;
  std::shared_ptr<engine::Sprite> DrawSprite;

 protected:
  void Start() override;

 private:
  void OnShowRow(engine::Transform* inRow, int inIndex);
};

// The registered screen that holds the section and its history.
class AIPVPWindow : public UIPanel<AIPVPWindow> {
 public:
  static constexpr std::string_view kTypeName = "AIPVPWindow";
  static constexpr std::string_view Name = "UI/AIPVP/AIPVPWindow";

  engine::Ref<AIPVP::AIPVPPanel> AIPVPPanel;
  engine::Ref<engine::GameObject> RecordView;

  // Opens the window over the lobby's tool bar, which brings it back after
  // the battle; the activity list's tile and the duel window's button both
  // come through here.
  static void ShowWindow();

  void OnShowRecord();
  void OnHideRecord();
  void OnClose();
};

// The way in from a host screen's button: the duel window, the other mode
// that spends the entry item "70", carries one. The window opens over the
// lobby's tool bar, which brings it back after the battle.
class AIPVPEntry : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AIPVPEntry";

  void OnShowAIPVP();
};

BOOST_DESCRIBE_STRUCT(AIPVPEntry, (engine::Behaviour), ())
BOOST_DESCRIBE_STRUCT(AIPVPPanel, (engine::Behaviour),
                      (SetOrderPanel, RankItemPrefab, RewardButtons,
                       ProgressImages, ProgressSliderImage, Rank, EnterItem))
BOOST_DESCRIBE_STRUCT(AIPVPRecordPanel, (engine::Behaviour), (ScrollRect))
BOOST_DESCRIBE_STRUCT(AIPVPWindow, (UIPanel<AIPVPWindow>), (AIPVPPanel, RecordView))

}  // namespace AIPVP
