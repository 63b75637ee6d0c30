/*
 * Turns one stored chat line into what a row shows, and carries out the choices of the menu behind
 * its head. SetData keeps a copy of the line and calls Refresh, which lays out either an
 * invitation or an ordinary line; LineTexts words the latter. The menu handlers read that same
 * copy through Msg and do nothing while it holds no message. Account, friend, guild and store data
 * are fetched through GameControl at the moment of use, and a missing one drops the action or
 * leads to a fallback. Between refreshes, Update keeps an ordinary line's height in step with its
 * text.
 */
#include "social/screens/ChatItem.h"

#include "app/GameControl.h"
#include "battle/stage/StageControl.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "guild/GuildManager.h"
#include "guild/model/GuildActivityQuestStaticData.h"
#include "hero/model/HeadPicStaticData.h"
#include "hero/screens/PlayerCardPanel.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "online/rooms/MatchRoomControl.h"
#include "social/FriendManager.h"
#include "social/screens/ChatItemGroup.h"
#include "social/screens/GameFriendUIControl.h"
#include "startup/model/LevelEventStaticData.h"
#include "startup/screens/AccountSubInfoUI.h"
#include "store/CustomStoreManager.h"
#include "store/model/NetCustomStore.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>
#include <vector>

namespace {

// Null while there is no GameControl, so callers test the result before reaching for a manager.
AccountManager* Root() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

// Splits at every '-' and keeps empty pieces: "a--b" gives "a", "" and "b", and an empty content
// gives one empty piece. The result therefore has at least one element, but callers must check the
// size before reading a second.
std::vector<std::string> Arguments(const std::string& inContent) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = inContent.find('-', start);
    parts.push_back(inContent.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) return parts;
    start = dash + 1;
  }
}

// The whole text must be one number that fits. "12" gives 12, while "12a", an empty text, a
// leading '+' or a value beyond int32_t gives nullopt.
std::optional<int32_t> Integer(std::string_view inText) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(inText.data(), inText.data() + inText.size(), value);
  if (error != std::errc() || end != inText.data() + inText.size() || inText.empty()) return std::nullopt;
  return value;
}

// An empty result means the kind is not a quest notice; LineTexts uses that as its test before
// formatting.
std::string_view QuestNoticeKey(std::string_view inKind) {
  if (inKind == ChatManager::GuildQuestGet) return "UI_GuildActivityQuest_GetQuestMsg";
  if (inKind == ChatManager::GuildQuestGiveUp) return "UI_GuildActivityQuest_GiveUpQuestMsg";
  if (inKind == ChatManager::GuildQuestResolve) return "UI_GuildActivityQuest_ResloveQuestMsg";
  if (inKind == ChatManager::GuildQuestReset) return "UI_GuildActivityQuest_ResetQuestMsg";
  return {};
}

// A player's or the server's text inside a colour tag.
std::string Colored(std::string_view inText, engine::Color inColor) {
  // The escaping has to stay inside the call: done afterwards, it would escape the colour tag
  // along with the text.
  return EngineHelper::AddColorTag(MarkupText::Plain(inText), inColor);
}

// The gift pack of the custom store with that id, in the interface
// language; else the text of the id taken as a key.
std::string SourceName(const std::string& inSource) {
  const AccountManager* root = Root();
  const ::CustomStoreManager* store = root ? root->CustomStoreManager.get() : nullptr;
  if (store && store->NetCustomStore)
    for (const auto& gift : store->NetCustomStore->GiftList)
      if (gift && gift->Info._id == inSource) return MarkupText::Plain(gift->Info.GetName(LocalizationText::CurrentLanguage));
  return MarkupText::Plain(LocalizationText::Get(inSource));
}

}  // namespace

// The order of the cases matters: guild lines first, then the system sender, then the herald's
// three senders, and last what players wrote. Each rewritten case checks the number of arguments
// before it indexes them and otherwise returns the escaped raw content. An unset sender leaves the
// name that Refresh has already written.
ChatItem::Texts ChatItem::LineTexts(const ChatData& inData) {
  const ChatMsg msg = inData.ChatMsg.value_or(ChatMsg{});
  const std::string raw = MarkupText::Plain(msg.Content);
  const std::vector<std::string> args = Arguments(msg.Content);
  const std::string& sender = msg.SenderAccountID;
  const bool server = sender == ChatManager::SystemSender;

  // Tested before the system sender, so a server line within a guild gets neither the system
  // heading nor the red colour.
  if (!msg.Guild.empty()) {
    // The arguments are a name, the quest kind and the quest id. A third part of "7" looks up
    // quest 7; "7x" fails in Integer, and an id with no quest gives null, and both then show the
    // raw line.
    if (server && args.size() >= 3 && !QuestNoticeKey(args[1]).empty()) {
      const std::optional<int32_t> id = Integer(args[2]);
      const GuildActivityQuestStaticData* quest = id ? GuildActivityQuestStaticData::GetStaticData(*id) : nullptr;
      if (!quest) return {std::nullopt, raw};
      return {std::nullopt, LocalizationText::GetFormat(QuestNoticeKey(args[1]), MarkupText::Plain(args[0]),
                                                        quest->Level, quest->Name)};
    }
    return {std::nullopt, raw};
  }
  // The content was escaped when raw was made, so the tag can go straight around it.
  if (server) return {LocalizationText::Get("UI_Chat_System"), EngineHelper::AddColorTag(raw, RedColor)};
  const std::string herald = LocalizationText::Get("UI_Chat_Herald");
  if (sender == ChatManager::LuckyCatSender) {
    if (args.size() < 2) return {herald, raw};
    return {herald, LocalizationText::GetFormat("UI_Chat_GetLuckyGoldMsg", Colored(args[0], NameColor),
                                                Colored(args[1], RedColor))};
  }
  if (sender == ChatManager::GetItemSender) {
    // Three arguments are required although the sentence uses only the first two: the items named
    // come from GetItemIDs.
    if (args.size() < 3) return {herald, raw};
    return {herald, LocalizationText::GetFormat("UI_Chat_GetItemMsg", Colored(args[0], NameColor), SourceName(args[1])) +
                        ChatManager::ItemGetChar(inData.GetItemIDs()) + " "};
  }
  if (sender == ChatManager::RuneMaxSender) {
    // The second argument must be a known item id, since it is handed to ItemGetChar as the item
    // to name.
    if (args.size() < 3 || !ItemStaticData::GetStaticData(args[1])) return {herald, raw};
    return {herald, LocalizationText::GetFormat("UI_Chat_RuneMaxMsg", Colored(args[0], NameColor),
                                                ChatManager::ItemGetChar({args[1]}), MarkupText::Plain(args[2]))};
  }
  return {std::nullopt, raw};
}

// The line is copied because ChatPanel erases entries from the stored lists while rows are still
// showing them.
void ChatItem::SetData(const ChatData& inChatData, ChatManager::Channel inChannel) {
  _ChatData = inChatData;
  _NowChannel = inChannel;
  Refresh();
}

// Null for no message, no stage named or an unknown stage. Refresh and OnJoinRoom both ask here,
// so the row's look and the join test rest on the same stage.
const SceneStaticData* ChatItem::InvitedScene() const {
  const ChatMsg* msg = Msg();
  return msg && !msg->RoomLevel.empty() ? SceneStaticData::GetStaticData(msg->RoomLevel) : nullptr;
}

// Gives 0 while the account is not loaded, so a stage with a minimum above 0 then counts as
// locked. The level found by NowLevel is preferred, and the number stored in Info is the fallback.
int ChatItem::PlayerLevel() {
  const AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  if (!account || !account->Info) return 0;
  const LevelEventStaticData* level = account->NowLevel();
  return level ? level->Level : account->Info->Level;
}

void ChatItem::Refresh() {
  engine::Transform* menu = FunctionsObject ? FunctionsObject->transform() : nullptr;
  // The menu's resting height is recorded once, on the first Refresh, before OnHeadClick can have
  // raised it. Recording it on each pass would take a raised position for the resting one.
  if (!PosSaved && menu) {
    FunctionYPos = menu->localPosition().y;
    PosSaved = true;
  }
  if (menu) {
    const engine::Vector3 at = menu->localPosition();
    menu->SetLocalPosition({at.x, FunctionYPos, at.z});
  }
  HideFunctions();
  // Cleared first so that an item reused for an invitation stops resizing; the ordinary branch
  // below turns it on again.
  IsDynamicSize = false;
  const ChatMsg msg = _ChatData && _ChatData->ChatMsg ? *_ChatData->ChatMsg : ChatMsg{};
  // Written for both kinds of line; for server lines LineTexts may supply a heading that replaces
  // it further down.
  EngineHelper::SetTextValue(SenderName.get(), MarkupText::Plain(msg.SenderName));

  if (msg.MsgType == "Room" || msg.MsgType == "GuildRoom") {
    EngineHelper::SetTextValue(MessageText.get(), MarkupText::Plain(msg.RoomID));
    const SceneStaticData* scene = InvitedScene();
    // An unknown stage shows its id and cannot be joined.
    EngineHelper::SetTextValue(RoomLevelText.get(), scene ? scene->SceneName() : MarkupText::Plain(msg.RoomLevel));
    // With a minimum level of 10, a level 9 player sees the block and a level 10 player does not.
    // OnJoinRoom applies the same condition.
    EngineHelper::SetActivity(DontJoinButton.get(), !scene || PlayerLevel() < scene->MinLevel);
  } else {
    IsDynamicSize = true;
    const Texts texts = LineTexts(_ChatData ? *_ChatData : ChatData{});
    if (texts.sender) EngineHelper::SetTextValue(SenderName.get(), *texts.sender);
    EngineHelper::SetTextValue(MessageText.get(), texts.message);
  }

  const std::string& sender = msg.SenderAccountID;
  if (sender == ChatManager::SystemSender) {
    ItemIconControl::GetIconSrpite(std::string(HeadPicStaticData::IconPath) + std::string(SystemHead), HeadPic.get(),
                                   nullptr);
  } else if (sender == ChatManager::GetItemSender || sender == ChatManager::RuneMaxSender ||
             sender == ChatManager::LuckyCatSender) {
    ItemIconControl::GetIconSrpite(std::string(HeadPicStaticData::IconPath) + std::string(HeraldHead), HeadPic.get(),
                                   nullptr);
  } else {
    AccountSubInfoUI::SetHeadIcon(msg.SenderHeadPic, msg.SenderHeadFrame, HeadPic.get(), HeadFrame.get());
  }
  // Both parts are padded to two digits, so five past nine reads "09:05".
  const DateTime time = _ChatData ? _ChatData->CreateTime : DateTime();
  EngineHelper::SetTextValue(TimeText.get(), fmt::format("{:02}:{:02}", time.Hour(), time.Minute()));
}

void ChatItem::Update() {
  if (!IsDynamicSize || !LayoutElement || !MessageText) return;
  const float height = MessageText->preferredHeight() + _FixChatItemHeight;
  if (LayoutElement->sizeDelta.y != height) LayoutElement->sizeDelta = {LayoutElement->sizeDelta.x, height};
}

void ChatItem::HideFunctions() { EngineHelper::SetActivity(FunctionsObject.get(), false); }

void ChatItem::OnCancelFunctions() { HideFunctions(); }

void ChatItem::OnHeadClick() {
  // In the UI's device pixels, as the menu's place below is.
  engine::Vector2 point = engine::RectTransform::ScreenRect().center();
  // A touch comes before the mouse, and its position must be converted since it is given in render
  // coordinates. With neither, the screen's centre stands.
  if (engine::Input::touchCount() > 0) {
    point = engine::RectTransform::RenderToScreenPoint(engine::Input::GetTouch(0).position);
  } else if (engine::EventSystem* events = engine::EventSystem::current()) {
    if (const engine::PointerEventData* mouse = events->Pointer(-1)) point = mouse->position;
  }
  OnHeadClick(point);
}

void ChatItem::OnHeadClick(engine::Vector2 inScreenPoint) {
  const ChatMsg* msg = Msg();
  if (!msg) return;
  const std::string& sender = msg->SenderAccountID;
  if (sender == ChatManager::SystemSender || sender == ChatManager::GetItemSender ||
      sender == ChatManager::RuneMaxSender)
    return;
  const AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  // The player's own line opens no menu; it is recognised by account id or, failing that, by name.
  if (account && account->Info && (sender == account->Info->_id || msg->SenderName == account->Info->Name)) return;

  // Must be read before onHeadClick runs: the panel's handler hides the menus of all its lines,
  // this one included. Read afterwards it would be false, and a second tap would reopen the menu
  // instead of closing it.
  const bool wasShown = FunctionsObject && FunctionsObject->activeSelf();
  if (onHeadClick) onHeadClick(*_ChatData);
  const float height = engine::RectTransform::ScreenRect().height;
  // A tap in the lower 38% of the screen raises the menu. On a screen 1000 high, a tap at 300
  // gives 0.3, so the menu's local y becomes 100 with the default share; a tap at 500 leaves it
  // alone. The raised place lasts until the next Refresh. The height test also guards the
  // division.
  if (height > 0 && inScreenPoint.y / height < 0.38f && FunctionsObject) {
    engine::Transform* menu = FunctionsObject->transform();
    const engine::Vector3 at = menu->localPosition();
    menu->SetLocalPosition({at.x, height * FunctionMoveUP, at.z});
  }
  EngineHelper::SetActivity(FunctionsObject.get(), !wasShown);
  // The menu opens over the lines below its own; its line is drawn over
  // theirs while it is open, or they would take the taps on its lower
  // buttons.
  if (!wasShown)
    for (engine::Transform* t = transform(); t; t = t->parent())
      if (t->gameObject()->GetComponent<ChatItemGroup>()) {
        // Only the nearest parent holding a ChatItemGroup, the row itself, is moved; the search
        // stops there so the list's own ancestors keep their order.
        t->SetAsLastSibling();
        break;
      }
}

void ChatItem::OnReport() {
  const ChatMsg* msg = Msg();
  if (!msg) return;
  // Copied because msg points into _ChatData, and onBanAccount makes the panel refill its rows,
  // which can give this item another line.
  const std::string name = msg->SenderName;
  if (AccountManager* root = Root(); root && root->ChatManager) root->ChatManager->Report(name, [] {});
  if (onBanAccount) onBanAccount(name);
  HideFunctions();
}

void ChatItem::OnAddFriend() {
  const ChatMsg* msg = Msg();
  if (!msg) return;
  if (AccountManager* root = Root(); root && root->FriendManager)
    root->FriendManager->AskGameFriendByName(msg->SenderName, [](bool ok, const std::string& error) {
      // The answer uses nothing of this item, which may show another line by then. The error code
      // completes the text key: "X" becomes "UI_Friend_X".
      MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"),
                                     ok ? GameFriendUIControl::AskSuccessMsg()
                                        : LocalizationText::Get("UI_Friend_" + error));
    });
  HideFunctions();
}

// The line's sender is hidden locally through onBanAccount without waiting for the friend service,
// whose answer is ignored. As in OnReport, the name is copied before the rows can change.
void ChatItem::OnAddBlackList() {
  const ChatMsg* msg = Msg();
  if (!msg) return;
  const std::string name = msg->SenderName;
  if (AccountManager* root = Root(); root && root->FriendManager)
    root->FriendManager->AddGameFriendBlack(name, [](bool, const std::string&) {});
  if (onBanAccount) onBanAccount(name);
  HideFunctions();
}

void ChatItem::OnPlayerCard() {
  const ChatMsg* msg = Msg();
  if (!msg) return;
  PlayerCardPanel::ShowPanel(msg->SenderName, [](PlayerCardPanel*) {});
  HideFunctions();
}

void ChatItem::OnJoinGuild() {
  const ChatMsg* msg = Msg();
  AccountManager* root = Root();
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  if (!msg || !account) return;
  // A player already in a guild sends no request; the message depends on whether they lead it, as
  // a leader and a member are told different things.
  if (account->Guild) {
    const bool leader = account->Guild->IsLeader(account->ID());
    MessageBoxControl::ShowMessage(
        LocalizationText::Get("UI_MsgBox_Msg"),
        LocalizationText::Get(leader ? "UI_Guild_LeaderNotChangeGuild" : "UI_Guild_GuildLeaveRemind"), {}, true);
    return;
  }
  if (root->GuildManager)
    root->GuildManager->JoinFriendGuild(msg->SenderName, [](bool ok, const std::string& error) {
      // Here the error is a complete text key, unlike in OnAddFriend, where a prefix is added.
      FloatingUpMessage::ShowMessage(ok ? LocalizationText::Get("UI_GuildJonRequest") : LocalizationText::Get(error),
                                     true, 0);
    });
  HideFunctions();
}

void ChatItem::OnJoinRoom() {
  const ChatMsg* msg = Msg();
  const SceneStaticData* scene = InvitedScene();
  // The stage and level are tested again at the tap, so joining does not depend on what the row
  // displayed when it was last drawn.
  if (!msg || msg->RoomID.empty() || !scene || PlayerLevel() < scene->MinLevel) return;
  StageControl* stage = StageControl::Current();
  if (!stage) return;
  // The callback holds its own copy of the room id, so it joins the room that was tapped even if
  // this item has since been given another line.
  const std::string room = msg->RoomID;
  stage->CheckLimit(
      scene,
      [room](bool ok) {
        if (ok) GNET::MatchRoom::MatchRoomControl::ProcessJoinRoom(room);
      },
      "", 1);
}
