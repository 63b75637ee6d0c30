#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "online/model/AIPVPRecords.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class NetPlayerItem;
struct AccountData;

namespace AIPVP {

// The hero-order picker: one entry per owned hero, in the account's order;
// tapping an entry appends its hero to the order (up to
// AIPVPManager::PVPFightCount), its cancel takes it out. The first heroes of
// the order carry their numbers. Confirm completes the order with the
// missing owned heroes, lowest id first. Main thread only.
class SetOrderPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SetOrderPanel";
  // The order-number text inside an entry; its parent is the badge.
  static constexpr std::string_view OrderKey = "Order";

  using OrderCallback = std::function<void(const AIPVP::AIPVPOrder* inOrder)>;

  engine::Ref<::NetPlayerItem> NetPlayerItemPrefab;
  std::vector<engine::Ref<::NetPlayerItem>> NetPlayerItems;
  AIPVP::AIPVPOrder AIPVPOrder;
  OrderCallback Callback;

  static void RegisterTypes();

  // Edits a copy of the order; the callback gets the edited order, or null
  // when the picker is closed.
  void ShowPanel(const AIPVP::AIPVPOrder& inOrder, OrderCallback inCallback);
  void SetDisplay(const AccountData& inAccount);
  void RefreshOrder();
  void OnSetNewOrder(NetPlayerItem* inEntry);
  void OnCancelOrder(NetPlayerItem* inEntry);
  void Confirm();
  void Close();

  // The hero id of an entry, or none for an entry not in the list.
  std::optional<int32_t> HeroOf(const NetPlayerItem* inEntry) const;

 protected:
  void Awake() override;

 private:
  void Finish(const AIPVP::AIPVPOrder* inOrder);
  // The owned heroes' ids, in the account's order, as the entries stand.
  std::vector<int32_t> m_HeroIDs;
};

BOOST_DESCRIBE_STRUCT(SetOrderPanel, (engine::Behaviour), (NetPlayerItemPrefab))

}  // namespace AIPVP
