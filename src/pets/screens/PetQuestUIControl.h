#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"
#include "foundation/ui/UIPanel.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "pets/screens/PetIconControl.h"
#include "pets/screens/PetQuestDispatchSelectUI.h"
#include "pets/screens/PetQuestItemUI.h"

#include <boost/describe.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ComplatePetQuestResult;
struct PetQuestData;

// The pet hub's dispatch tab: the dispatch board, the selected quest's
// details, the choice of pets for it, and the sending, collecting, early
// finishing, calling back and paid renewal of quests. Every lasting change
// is a request of the dispatch service; the screen checks what it can
// before it asks and redraws from the board the answer leaves there.
//
// While the screen is open across the game day's change it signs the
// account in again once for that day and asks for the board anew; a failed
// sign-in is tried again after kReLoginRetrySeconds of real time.
//
// The selected quest is a shared record of the board and stays valid after
// the service replaced the board. Main thread only.
class PetQuestUIControl : public UIPanel<PetQuestUIControl> {
 public:
  static constexpr std::string_view kTypeName = "PetQuestUIControl";
  static constexpr std::string_view Name = "UI/Pet/PetQuestPanel";
  static constexpr engine::Color MetColor{0.56f, 0.16f, 0.09f, 1};
  static constexpr engine::Color NotMetColor{0.27f, 0.2f, 0.14f, 1};
  static constexpr float kReLoginRetrySeconds = 60;

  engine::Ref<::PetQuestDispatchSelectUI> PetQuestDispatchSelectUI;
  engine::Ref<engine::RecyclingScrollList> QuestDataLoopScrollRect;
  engine::Ref<engine::GameObject> EmptyQuestObject;
  engine::Ref<engine::Text> QuestCountText;
  engine::Ref<engine::Text> NeedPetCountText;
  engine::Ref<engine::GameObject> TimeObject;
  engine::Ref<engine::GameObject> ComplateObject;
  engine::Ref<engine::Text> TimeText;
  engine::Ref<engine::Image> TimeBar;
  engine::Ref<engine::Text> QuestConditionText;
  engine::Ref<engine::Image> QuestBackground;
  std::vector<engine::Ref<PetIconControl>> PetIconControlList;
  engine::Ref<engine::Text> QuestComplateRateText;
  engine::Ref<engine::Image> QuestComplateRateBar;
  engine::Ref<::ItemListUIControl> ItemListUIControl;
  engine::Ref<engine::GameObject> StartButton;
  engine::Ref<engine::GameObject> RewardButton;
  engine::Ref<engine::GameObject> CancelButton;
  engine::Ref<engine::GameObject> FastComplateButton;
  engine::Ref<engine::Text> FastComplateCostGoldText;

  std::shared_ptr<::PetQuestData> _NowSelectPetQuestData;
  bool _NeedUpdate = false;
  bool _ReLogin = false;
  DateTime _EndTime = DateTime::MinValue();
  // The game day (TimeHelper::GetDays) the last day-change sign-in was
  // made for, and the real time before which a failed one is not retried.
  std::optional<int> _ReLoginDay;
  float _NextReLoginTime = -std::numeric_limits<float>::infinity();

  static void GetPanel(std::function<void(PetQuestUIControl*)> inCallback);

  void SetData();
  void DisplayPetQuestItem(engine::Transform* inItemTransform, int inIndex);
  void OnPetQuestItemClick(PetQuestItemUI* inUI);
  void RefreshQuestInfo();
  void RefreshQuestConditionInfo();
  void OnPetDispatchItemClick(const std::vector<ItemData>& inSelectedItems);

  void OnSelectDispatchPet();
  void OnStart();
  void OnReward();
  void OnReward_Fast();
  void OnCancel();
  void OnResetQuest();

 protected:
  void Update() override;

 private:
  // The chosen pets of the choice panel; empty without one.
  std::vector<ItemData> Chosen() const;
  void ShowPetIcons(const std::vector<const ItemStaticData*>& inRows);
  // The pet id of the first pet out on the selected quest; empty when that
  // pet item left the inventory.
  std::string FirstDispatchedPetID() const;
  void ShowReward(const ComplatePetQuestResult& inResult, const std::string& inPetID);
  void CheckDayChange();
  bool m_FillSet = false;
};
BOOST_DESCRIBE_STRUCT(PetQuestUIControl, (UIPanel<PetQuestUIControl>),
                      (PetQuestDispatchSelectUI, QuestDataLoopScrollRect, EmptyQuestObject, QuestCountText,
                       NeedPetCountText, TimeObject, ComplateObject, TimeText, TimeBar, QuestConditionText,
                       QuestBackground, PetIconControlList, QuestComplateRateText, QuestComplateRateBar,
                       ItemListUIControl, StartButton, RewardButton, CancelButton, FastComplateButton,
                       FastComplateCostGoldText))
