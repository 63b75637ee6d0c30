/*
 * Feeds the lobby's two scrolling text lines and opens two panels after a login unless their
 * stored day is today. ProcessMarqueeMessage rebuilds the bottom line from the newest chat, while
 * ProcessMarqueeBar queues server messages and then at most one system chat line per call. Both
 * word item and rune announcements through AnnouncementOf, so the two marquees read alike. The
 * pace of the system marquee rests on state kept between calls: a hold time per server message and
 * the index of the next chat line.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/ItemStaticData.h"
#include "lobby/main/LobbyMainLookups.h"
#include "sdk/screens/CompanyProductUIControl.h"
#include "social/ChatManager.h"
#include "social/model/ChatData.h"
#include "social/screens/AnnounceUIPanel.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "store/model/NewStoreStaticData.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using lobby_main::IsVersionActive;

constexpr engine::Color kNameColor{0.0f, 0.8f, 0.0f, 1.0f};
constexpr engine::Color kTextColor = engine::Color::white();
constexpr engine::Color kServerMessageColor{1.0f, 0.92f, 0.016f, 1.0f};

// The system marquee takes no chat line while more than this many wait and
// the first has not scrolled out past this place.
constexpr std::size_t kMarqueeRoomLines = 3;
constexpr float kMarqueeScrolledOutX = -300.0f;
// The system chat lines the marquee cycles through.
constexpr int kSystemLinesShown = 5;
// The complex-channel lines the bottom marquee looks at.
constexpr std::size_t kBottomLinesRead = 4;

::ChatManager* Chat() {
  // The pointer is borrowed from the account manager and is null until both game and manager
  // exist, so callers fetch it afresh and test it.
  const GameControl* game = GameControl::Existing();
  return game && game->AccountManager ? game->AccountManager->ChatManager.get() : nullptr;
}

bool IsFirstEntryAfterLogin() {
  const GameControl* game = GameControl::Existing();
  return game && game->IsEnterLobbyByLogin;
}

int Today() { return TimeHelper::GetDays(TimeHelper::NowTime()); }

// Copies the pieces into strings of their own, so the result does not lean on the views SplitCell
// hands back.
std::vector<std::string> SplitAtDashes(const std::string& inContent) {
  const std::vector<std::string_view> pieces = DataTable::SplitCell(inContent, '-');
  return {pieces.begin(), pieces.end()};
}

// Must name the same senders as AnnouncementOf: a sender added here alone would have its lines
// dropped, since no text is built for it.
bool IsAnnouncementSender(std::string_view inSender) {
  return inSender == ChatManager::GetItemSender || inSender == ChatManager::RuneMaxSender;
}

// The marquee text of a line the server wrote for a player's item gain or
// maxed rune; none for any other sender or a line too short for its kind.
// Everything the player or the line brings is made plain before it goes
// inside a colour tag, so a name cannot open tags of its own.
std::optional<std::string> AnnouncementOf(const ChatData& inLine) {
  if (!inLine.ChatMsg) return std::nullopt;
  const ::ChatMsg& msg = *inLine.ChatMsg;
  const std::vector<std::string> parts = SplitAtDashes(msg.Content);
  if (msg.SenderAccountID == ChatManager::GetItemSender) {
    if (parts.size() < 2) return std::nullopt;
    const std::string name = EngineHelper::AddColorTag(MarkupText::Plain(parts[0]), kNameColor);
    // The second piece is tried as a store product id first; when no product has it, it is taken
    // as a text key.
    const NewStoreStaticData* product = NewStoreStaticData::GetStaticData(parts[1]);
    const std::string source = product ? product->Name() : MarkupText::Plain(LocalizationText::Get(parts[1]));
    return EngineHelper::AddColorTag(LocalizationText::GetFormat("UI_Chat_GetItemMsg", name, source), kTextColor) +
           ChatManager::ItemGetChar(inLine.GetItemIDs()) + " ";
  }
  if (msg.SenderAccountID == ChatManager::RuneMaxSender) {
    // A rune line needs three pieces, and its second must be a known item id, because the item's
    // text is built from it.
    if (parts.size() < 3 || !ItemStaticData::GetStaticData(parts[1])) return std::nullopt;
    const std::string name = EngineHelper::AddColorTag(MarkupText::Plain(parts[0]), kNameColor);
    return EngineHelper::AddColorTag(LocalizationText::GetFormat("UI_Chat_RuneMaxMsg", name,
                                                                 ChatManager::ItemGetChar({parts[1]}),
                                                                 MarkupText::Plain(parts[2])),
                                     kTextColor);
  }
  return std::nullopt;
}

// The chat black list holds player names (the friend black list and the
// chat's own ban button); the sender id is matched as well.
bool IsBlacklisted(const ::ChatMsg& inMsg) {
  const std::vector<std::string>& names = ChatManager::Blacklist;
  return std::find(names.begin(), names.end(), inMsg.SenderName) != names.end() ||
         std::find(names.begin(), names.end(), inMsg.SenderAccountID) != names.end();
}

// Whether the first line of the system marquee is still on its way out
// while enough lines wait behind it.
bool IsSystemMarqueeFull(const MarqueeUIControl& inMarquee) {
  const std::vector<engine::Ref<engine::Text>>& lines = inMarquee.MarqueeMessages;
  // Three lines or fewer leave room whatever the first one is doing, so the position is read from
  // the fourth line on.
  if (lines.size() <= kMarqueeRoomLines || !lines.front()) return false;
  const engine::Text& first = *lines.front();
  const auto* rect = first.gameObject()->GetComponent<engine::RectTransform>();
  const float x = rect ? rect->anchoredPosition3D().x : first.transform()->localPosition().x;
  // The line's own width counts too: a text 500 wide blocks new chat lines until its x has come
  // down to -800.
  return x > kMarqueeScrolledOutX - first.preferredWidth();
}

}  // namespace

// Shows the bulletin only on a login entry, on a day not yet stored, with the feature's version
// active and an address to open. The cheap local tests come first, and a failed one leaves the
// screen as it is.
void LobbyMainUIControl::ProcessAnnonuceUI() {
  if (!IsFirstEntryAfterLogin()) return;
  if (engine::PlayerPrefs::GetInt(AnnounceUIPanel::AnnonuceDaysKey, 0) == Today()) return;
  if (!IsVersionActive(VersionControlManager::AnnounceVerID) || ::AccountManager::WebBulletinURL.empty()) return;
  // The panel may close after this screen is gone, so the callback holds a checked reference
  // instead of a bare this.
  const engine::Ref<LobbyMainUIControl> self(this);
  AnnounceUIPanel::ShowPanel([self] {
    if (self) self->OnAnnounceUIClose();
  });
}

void LobbyMainUIControl::CompanyProductUI() {
  if (!IsFirstEntryAfterLogin()) return;
  if (engine::PlayerPrefs::GetInt(CompanyProductUIControl::DaysKey, 0) == Today()) return;
  CompanyProductUIControl::ShowPanel(nullptr);
}

// Walks the newest lines from old to new. Each line that can be shown replaces the one before, so
// the bottom marquee ends up with the latest. When none qualifies, the old text stays, which is
// why a caller that wants it gone clears the marquee first.
void LobbyMainUIControl::ProcessMarqueeMessage() {
  const GameControl* game = GameControl::Existing();
  if (!game || !game->GameReady || !game->IsShowMarquee) return;
  ::ChatManager* chat = Chat();
  if (!chat || chat->NormalChatDatas.empty()) return;
  const std::vector<ChatData>& lines = chat->NormalChatDatas;
  auto showAtBottom = [this](const std::string& inText) {
    EngineHelper::SetActivity(MsgBg.get(), true);
    if (!MarqueeUIBottom) return;
    MarqueeUIBottom->ClearMessage();
    MarqueeUIBottom->AddMarqueeMessage(inText, false);
  };
  // Sizes are unsigned, so the start is tested before subtracting: ten lines start at index 6,
  // while three lines start at 0 instead of wrapping round.
  for (std::size_t i = lines.size() > kBottomLinesRead ? lines.size() - kBottomLinesRead : 0; i < lines.size(); ++i) {
    if (!lines[i].ChatMsg) continue;
    const ::ChatMsg& msg = *lines[i].ChatMsg;
    // Announcements are handled before the black list is asked, so a blocked name does not hide
    // them. One that yields no text is skipped, not shown in its raw form.
    if (IsAnnouncementSender(msg.SenderAccountID)) {
      const std::optional<std::string> text = AnnouncementOf(lines[i]);
      if (!text) continue;
      showAtBottom(*text);
      if (MarqueeUIControl_System) MarqueeUIControl_System->AddMarqueeMessage(*text, false);
      continue;
    }
    if (IsBlacklisted(msg)) continue;
    // Name and content are made plain separately, so markup typed by a player shows as text.
    showAtBottom(MarkupText::Plain(msg.SenderName) + ":" + MarkupText::Plain(msg.Content));
  }
}

// Works in two steps with different limits. Server messages are held back by their own interval
// alone; the chat line after them also waits for room in the marquee.
void LobbyMainUIControl::ProcessMarqueeBar() {
  ::ChatManager* chat = Chat();
  if (!chat || !MarqueeUIControl_System) return;
  const float now = engine::Time::time();
  for (const MarqueeData& message : chat->MarqueeMessageList) {
    // Holds are keyed by the message text, so two entries with the same text share one. A message
    // with interval 60 queued at time 100 is passed over until the clock reaches 160.
    const auto held = _MarqueeMessageCD.find(message.MarqueeMsg);
    if (held != _MarqueeMessageCD.end() && held->second > now) continue;
    MarqueeUIControl_System->AddMarqueeMessage(EngineHelper::AddColorTag(message.MarqueeMsg, kServerMessageColor),
                                               false);
    _MarqueeMessageCD[message.MarqueeMsg] = now + static_cast<float>(message.Interval);
  }

  // Tested after the server messages, which therefore get in even when the marquee is full.
  if (IsSystemMarqueeFull(*MarqueeUIControl_System)) return;

  const std::vector<ChatData>& lines = chat->SystemDatas;
  const int count = static_cast<int>(lines.size());
  int at = marqueeLastIndex;
  // Starts a new round over the last five lines when the index is unset or past the end. With
  // eight lines it shows 3 to 7, reaches 8 and goes back to 3; a ninth line arriving before that
  // is shown first.
  if (at <= 0 || at >= count) {
    at = count - kSystemLinesShown;
    marqueeLastIndex = at;
  }
  // Fewer than five lines give a negative start, and nothing is queued.
  if (at < 0 || at >= count) return;
  const ChatData& line = lines[static_cast<std::size_t>(at)];
  // Moves on before the line is examined, so one without usable text costs a single call and is
  // not tried again until the next round.
  marqueeLastIndex = at + 1;
  if (!line.ChatMsg) return;
  if (const std::optional<std::string> text = AnnouncementOf(line))
    MarqueeUIControl_System->AddMarqueeMessage(*text, false);
}

void LobbyMainUIControl::ReSetMarquee() {
  if (!MarqueeUIControl_System) return;
  engine::Transform* parent = MarqueeUIControl_System->transform()->parent();
  if (!parent) return;
  const GameControl* game = GameControl::Existing();
  // Without settings to ask, the marquee counts as switched on. The switch acts on the parent
  // object, so whatever else sits under it goes with the marquee.
  const bool on = game && game->CustomSetting ? game->CustomSetting->IsMarquee() : true;
  EngineHelper::SetActivity(parent->gameObject(), on);
}
