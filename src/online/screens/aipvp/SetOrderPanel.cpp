/*
 * Lets the player pick the hero order on a private copy and hands the outcome to a callback.
 * ShowPanel stores the order and the callback, then SetDisplay builds one entry per hero with a
 * numeric id. Taps and cancels edit the order and end in RefreshOrder, which redraws the numbers
 * from it. Confirm and Close both leave through Finish. NetPlayerItems and m_HeroIDs run in
 * parallel, index for index, and must be changed together.
 */
#include "online/screens/aipvp/SetOrderPanel.h"

#include "app/GameControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "hero/model/CharacterStaticData.h"
#include "online/AIPVPManager.h"
#include "online/model/NetPlayerInfo.h"
#include "online/screens/rooms/PVENetMessageBox.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <string>

namespace AIPVP {

namespace {

// Finds the number text by object name at any depth, inactive children included, because the badge
// around it is hidden while the hero has no number.
engine::Text* OrderText(const NetPlayerItem* inEntry) {
  if (!inEntry) return nullptr;
  for (engine::Text* text : inEntry->gameObject()->GetComponentsInChildren<engine::Text>(true))
    if (text->gameObject()->name() == SetOrderPanel::OrderKey) return text;
  return nullptr;
}

// An entry template without a number badge gets one, so every entry can
// show its place.
void EnsureOrderText(NetPlayerItem& inEntry) {
  // Does nothing when the text exists. The number gets a parent object of its own because
  // ShowNumber switches the parent on and off, not the text.
  if (OrderText(&inEntry)) return;
  engine::GameObject* badge = engine::GameObject::Create("OrderBadge");
  badge->transform()->SetParent(inEntry.transform(), false);
  engine::GameObject* number = engine::GameObject::Create(std::string(SetOrderPanel::OrderKey));
  number->AddComponent<engine::Text>();
  number->transform()->SetParent(badge->transform(), false);
}

void ShowNumber(engine::Text* inText, bool isShown) {
  if (inText && inText->transform()->parent()) EngineHelper::SetActivity(inText->transform()->parent()->gameObject(), isShown);
}

}  // namespace

void SetOrderPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<SetOrderPanel>();
  engine::UIHandlers::Register<SetOrderPanel>("Confirm", &SetOrderPanel::Confirm);
  engine::UIHandlers::Register<SetOrderPanel>("Close", &SetOrderPanel::Close);
}

// The template serves only as the source of copies, so it stays hidden and SetDisplay activates
// each copy.
void SetOrderPanel::Awake() {
  if (NetPlayerItemPrefab) EngineHelper::SetActivity(NetPlayerItemPrefab->gameObject(), false);
}

void SetOrderPanel::ShowPanel(const AIPVP::AIPVPOrder& inOrder, OrderCallback inCallback) {
  AIPVPOrder = AIPVP::AIPVPOrder(inOrder.Order);
  Callback = std::move(inCallback);
  gameObject()->SetActive(true);
  const GameControl* game = GameControl::Existing();
  static const AccountData kNone;
  const AccountData* own = game ? game->AccountData() : nullptr;
  SetDisplay(own ? *own : kNone);
}

void SetOrderPanel::SetDisplay(const AccountData& inAccount) {
  // The old entries go first, so showing the picker again does not pile up rows. Their hero ids
  // are cleared with them.
  for (const engine::Ref<NetPlayerItem>& entry : NetPlayerItems)
    if (entry) engine::Destroy(entry->gameObject());
  NetPlayerItems.clear();
  m_HeroIDs.clear();
  if (!NetPlayerItemPrefab) return;
  engine::GameObject* source = NetPlayerItemPrefab->gameObject();
  // The listeners hold references and test the panel before use, so a press after the panel is
  // gone does nothing.
  engine::Ref<SetOrderPanel> self(this);
  for (const auto& [id, role] : inAccount.RoleMap) {
    int32_t hero = 0;
    try {
      hero = std::stoi(id);
    } catch (const std::exception&) {
      continue;  // Orders name heroes by number; this one cannot be named.
    }
    engine::GameObject* made = engine::Instantiate(*source, source->transform()->parent());
    made->SetActive(true);
    NetPlayerItem* entry = made->GetComponent<NetPlayerItem>();
    EnsureOrderText(*entry);
    GNET::NetPlayerInfo info;
    const ::CharacterStaticData* row = role.CharacterStaticData();
    info.Name = row ? row->CHAR_NAME() : id;
    info.Level = role.Level;
    info.RoleIDs = {role.StaticID};
    entry->SetNetPlayerInfo(info);
    engine::Ref<NetPlayerItem> held(entry);
    if (engine::Button* pick = made->GetComponent<engine::Button>())
      pick->onClick.AddListener([self, held] {
        if (self) self->OnSetNewOrder(held.get());
      });
    if (engine::Transform* cancel = made->transform()->Find("Cancel"))
      if (engine::Button* button = cancel->gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([self, held] {
          if (self) self->OnCancelOrder(held.get());
        });
    // Both lists grow here, after the skip above, so a hero with an unusable id takes no index in
    // either.
    NetPlayerItems.emplace_back(entry);
    m_HeroIDs.push_back(hero);
  }
  RefreshOrder();
}

std::optional<int32_t> SetOrderPanel::HeroOf(const NetPlayerItem* inEntry) const {
  for (std::size_t k = 0; k < NetPlayerItems.size(); ++k)
    if (NetPlayerItems[k].get() == inEntry) return m_HeroIDs[k];
  return std::nullopt;
}

// Hides all numbers first, then shows those of the leading places. The order [2, 0, 1, 3] with a
// fight count of 3 numbers heroes 2, 0 and 1, and hero 3 shows none. A hero in the order without
// an entry is skipped, but its place still counts.
void SetOrderPanel::RefreshOrder() {
  for (const engine::Ref<NetPlayerItem>& entry : NetPlayerItems) ShowNumber(OrderText(entry.get()), false);
  for (std::size_t i = 0; i < AIPVPOrder.Order.size() && i < static_cast<std::size_t>(AIPVPManager::PVPFightCount); ++i) {
    auto at = std::find(m_HeroIDs.begin(), m_HeroIDs.end(), AIPVPOrder.Order[i]);
    if (at == m_HeroIDs.end()) continue;
    engine::Text* number = OrderText(NetPlayerItems[static_cast<std::size_t>(at - m_HeroIDs.begin())].get());
    EngineHelper::SetTextValue(number, std::to_string(i + 1));
    ShowNumber(number, true);
  }
}

// An unknown entry, a hero already in the order and a full order each leave it unchanged.
void SetOrderPanel::OnSetNewOrder(NetPlayerItem* inEntry) {
  const std::optional<int32_t> hero = HeroOf(inEntry);
  std::vector<int32_t>& order = AIPVPOrder.Order;
  if (hero && std::find(order.begin(), order.end(), *hero) == order.end() &&
      order.size() < static_cast<std::size_t>(AIPVPManager::PVPFightCount))
    order.push_back(*hero);
  RefreshOrder();
}

// Later heroes move up: cancelling 0 in [2, 0, 1, 3] leaves [2, 1, 3], so hero 3 now shows number
// 3.
void SetOrderPanel::OnCancelOrder(NetPlayerItem* inEntry) {
  const std::optional<int32_t> hero = HeroOf(inEntry);
  std::vector<int32_t>& order = AIPVPOrder.Order;
  if (hero) order.erase(std::remove(order.begin(), order.end(), *hero), order.end());
  RefreshOrder();
}

void SetOrderPanel::Confirm() {
  std::vector<int32_t> missing;
  for (int32_t hero : m_HeroIDs)
    if (std::find(AIPVPOrder.Order.begin(), AIPVPOrder.Order.end(), hero) == AIPVPOrder.Order.end())
      missing.push_back(hero);
  std::sort(missing.begin(), missing.end());
  AIPVPOrder.Order.insert(AIPVPOrder.Order.end(), missing.begin(), missing.end());
  // The callback gets a pointer to this local copy, so it stays valid even if the callback shows
  // the picker again and replaces the member.
  const AIPVP::AIPVPOrder result = AIPVPOrder;
  Finish(&result);
}

void SetOrderPanel::Close() { Finish(nullptr); }

// The callback is moved out and the panel hidden before the call. A callback that opens the picker
// again thus keeps its new callback and a visible panel, and a second Finish calls nothing.
void SetOrderPanel::Finish(const AIPVP::AIPVPOrder* inOrder) {
  OrderCallback callback = std::move(Callback);
  Callback = nullptr;
  gameObject()->SetActive(false);
  if (callback) callback(inOrder);
}

}  // namespace AIPVP
