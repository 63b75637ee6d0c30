/*
 * Keeps the latest quick message of each account in one map and draws bubbles from it. An own send
 * and a message from another player both only write an entry to that map; DisplayMessage then
 * matches the board's current rows against it to decide what each bubble shows. A draw that gets
 * past its guard moves the next periodic draw a second ahead, so a send also postpones it. The
 * wrapper lists that drawing relies on are built at the first activation.
 */
#include "online/screens/rooms/NetBattleMessagePanel.h"

#include "app/GameControl.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIEvent.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"
#include "online/screens/pvp/KingBattlePanel.h"
#include "startup/model/AccountData.h"

NetMessageData::NetMessageData(int inIndex) : MessageIndex(inIndex), ShowTime(engine::Time::time() + kShowSeconds) {}

// The end is inclusive and only looked at when drawing. A message made at 10.0 with draws at 11.0,
// 12.0 and 13.0 still shows at 12.0 and goes at 13.0.
bool NetMessageData::IsShow() const { return ShowTime >= engine::Time::time(); }

MessageUI::MessageUI(engine::GameObject* inObject) : UIObject(inObject) {
  if (!inObject) return;
  engine::Transform* icon = inObject->transform()->Find("Icon");
  engine::Image* image = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr;
  Icon = image ? image : inObject->GetComponent<engine::Image>();
  Message = inObject->GetComponentInChildren<engine::Text>(true);
  LocalizationText = inObject->GetComponentInChildren<UITextLocalization>(true);
}

void NetBattleMessagePanel::RegisterTypes() {
  engine::ComponentRegistry::Register<NetBattleMessagePanel>();
  using engine::UIHandlers;
  UIHandlers::Register<NetBattleMessagePanel>("OnSendMessage", &NetBattleMessagePanel::OnSendMessage);
  UIHandlers::Register<NetBattleMessagePanel>("OnOpenMessageSelect", &NetBattleMessagePanel::OnOpenMessageSelect);
}

void NetBattleMessagePanel::OnEnable() {
  if (!m_IsInit) Init();
}

void NetBattleMessagePanel::Init() {
  m_IsInit = true;
  // The member has the same name as its class, so the type needs the leading :: here.
  if (!KingBattlePanel) KingBattlePanel = GetComponentInParent<::KingBattlePanel>();
  MessageUIList.clear();
  // A null object still gets an empty wrapper, which keeps wrapper i in step with bubble i; the
  // catalogue below relies on the same for its message ids.
  for (const engine::Ref<engine::GameObject>& bubble : MessageList) MessageUIList.emplace_back(bubble.get());
  MessageTypeUIList.clear();
  for (const engine::Ref<engine::GameObject>& entry : MessageTypeList) MessageTypeUIList.emplace_back(entry.get());
  EngineHelper::SetActivity(MessageSelect.get(), false);
  for (const engine::Ref<engine::GameObject>& bubble : MessageList) EngineHelper::SetActivity(bubble.get(), false);
}

void NetBattleMessagePanel::Update() {
  if (NextUpdateTime <= engine::Time::time()) DisplayMessage();
}

void NetBattleMessagePanel::AskBoardRedraw() {
  if (RefreshBoardTexts) RefreshBoardTexts();
}

void NetBattleMessagePanel::OnSendMessage(int inIndex) {
  const float now = engine::Time::time();
  // A press inside the gap is dropped whole: nothing is sent and the selection stays open. After a
  // send at 10.0 the next one counts from 12.1.
  if (now < NextSendMessageTime) return;
  NextSendMessageTime = now + kSendGapSeconds;
  // Outside a room (the board on its own) the bubble still shows.
  if (::RoomControl* room = RoomNetworkManager::GetRoomControl()) room->SendBattleMessage(inIndex);
  const GameControl* game = GameControl::Existing();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  if (account) NetIDMessageDataMap[account->ID()] = NetMessageData(inIndex);
  EngineHelper::SetActivity(MessageSelect.get(), false);
  DisplayMessage();
  AskBoardRedraw();
}

void NetBattleMessagePanel::OnMessage(const std::string& inMsgID, int inIndex) {
  // Ids outside the catalogue leave the sender's earlier message in place. With three entries, 3
  // and -1 are both dropped.
  if (inIndex < 0 || inIndex >= static_cast<int>(MessageTypeList.size())) return;
  NetIDMessageDataMap[inMsgID] = NetMessageData(inIndex);
  AskBoardRedraw();
}

// Templates here cannot switch an object from a button, so the button's
// press also opens and closes the selection.
void NetBattleMessagePanel::OnOpenMessageSelect() {
  if (MessageSelect) EngineHelper::SetActivity(MessageSelect.get(), !MessageSelect->activeSelf());
  AskBoardRedraw();
}

void NetBattleMessagePanel::DisplayMessage() {
  // Returning before the deadline moves means Update tries again on the next frame, until the
  // board is found and there are bubbles.
  if (!KingBattlePanel || MessageUIList.empty()) return;
  NextUpdateTime = engine::Time::time() + kRedrawSeconds;
  const std::vector<std::string> rows = RowIDs ? RowIDs() : std::vector<std::string>();
  for (std::size_t i = 0; i < MessageUIList.size(); ++i) {
    MessageUI& bubble = MessageUIList[i];
    const NetMessageData* message = nullptr;
    // The board may have fewer rows than there are bubbles; those beyond the last row are hidden
    // below.
    if (i < rows.size()) {
      auto found = NetIDMessageDataMap.find(rows[i]);
      if (found != NetIDMessageDataMap.end() && found->second.IsShow()) message = &found->second;
    }
    // An own send is stored without a range check, so the index is tested here; one outside the
    // catalogue shows no bubble.
    const MessageUI* entry =
        message && message->MessageIndex >= 0 && message->MessageIndex < static_cast<int>(MessageTypeUIList.size())
            ? &MessageTypeUIList[static_cast<std::size_t>(message->MessageIndex)]
            : nullptr;
    if (!entry) {
      EngineHelper::SetActivity(bubble.UIObject.get(), false);
      continue;
    }
    EngineHelper::SetActivity(bubble.UIObject.get(), true);
    if (entry->LocalizationText) {
      EngineHelper::SetActivity(bubble.Message.get(), true);
      EngineHelper::SetTextValue(bubble.Message.get(), TextSource::Get(entry->LocalizationText->Key));
      EngineHelper::SetActivity(bubble.Icon.get(), false);
    } else {
      // Both parts are switched on each draw because the bubble may have shown a text for another
      // player or message before.
      EngineHelper::SetActivity(bubble.Icon.get(), true);
      if (bubble.Icon && entry->Icon) bubble.Icon->sprite = entry->Icon->sprite;
      EngineHelper::SetActivity(bubble.Message.get(), false);
    }
  }
}
