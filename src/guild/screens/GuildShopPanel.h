#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "store/model/NewStoreStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ActivityStaticData;
class AccountManager;

namespace engine {
class Transform;
struct TaskState;
}  // namespace engine

// The product page of an activity's store, a page of the store hub: the
// products of one store type, the price item held, a paid refresh of the
// products and the time to the next daily reset. The hub hands it the
// activity (SetData), then shows it for the activity-store tab and hides it
// for every other.
class GuildShopPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildShopPanel";
  // The width-to-height ratio from which the grid takes four columns.
  static constexpr float WideScreenRatio = 1.7f;

  engine::Ref<engine::RecyclingScrollList> LoopScroll;
  engine::Ref<engine::GridLayoutGroup> GridLayoutGroup;
  std::vector<const NewStoreStaticData*> ShopItems;
  engine::Ref<engine::GameObject> ResetButton;
  engine::Ref<engine::Text> ResetCostText;
  engine::Ref<engine::Image> DKPItemIcon;
  engine::Ref<engine::Text> DKPCount;
  // A NewStoreStaticData::EStoreType: the king battle store until SetData
  // sets the activity's.
  int32_t ShopDropType = static_cast<int32_t>(NewStoreStaticData::EStoreType::KingBattle);
  engine::Ref<engine::Text> ResetTimeText;
  // The id of the activity SetData was handed last; empty for none.
  std::string ActivityID;

  // Takes the store type and price item of the activity's first store row;
  // an activity without one is logged and changes nothing.
  void SetData(const ActivityStaticData* inActivity);
  void Show();
  void Hide();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void OnBuyEnd();
  void OnResetShop();
  // 3 columns below WideScreenRatio, else 4.
  static int ColumnsFor(int inWidth, int inHeight);

 protected:
  void OnEnable() override;

 private:
  engine::Task ProcessResetTime();
  void ShowHeldCount(const NewStoreStaticData& inRow);
  void RefreshResetButton();
  std::weak_ptr<engine::TaskState> _ResetTimeTask;
};
BOOST_DESCRIBE_STRUCT(GuildShopPanel, (engine::Behaviour),
                      (LoopScroll, GridLayoutGroup, ResetButton, ResetCostText, DKPItemIcon, DKPCount, ShopDropType,
                       ResetTimeText))
