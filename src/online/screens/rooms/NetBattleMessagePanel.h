#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UITextLocalization.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class KingBattlePanel;

// One player's current quick message: the catalogue entry and the game time
// (scaled clock) until which its bubble shows.
struct NetMessageData {
  static constexpr float kShowSeconds = 2.0f;

  int MessageIndex = 0;
  float ShowTime = 0;

  NetMessageData() = default;
  // Shows from now for kShowSeconds.
  explicit NetMessageData(int inIndex);
  bool IsShow() const;
};

// A bubble row or a catalogue entry of the message part: the object, its
// picture (the child "Icon", else its own image), its first text and its
// first localized-text component (inactive ones included). An entry with a
// localized text is a text message; one without is a picture.
struct MessageUI {
  engine::Ref<engine::GameObject> UIObject;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Message;
  engine::Ref<UITextLocalization> LocalizationText;

  MessageUI() = default;
  explicit MessageUI(engine::GameObject* inObject);
};

// The quick battle messages of a room battle: the catalogue the player
// picks from, the player's own sends (one per kSendGapSeconds) through the
// room synchroniser, the other players' messages it hands over, and the
// bubbles beside the score board's rows: bubble i belongs to the player on
// the board's row i. Bubbles are redrawn once a second, on each own send and
// whenever the board asks after its own redraw.
//
// It lives inside the score board (KingBattlePanel) and as long as it. The
// board tells it its rows through RowIDs and lets it ask for the board's
// texts to be redrawn through RefreshBoardTexts; without them no bubble has
// a row and nothing is redrawn. Messages are kept per account id and only
// replaced, never removed.
//
// Main thread only.
class NetBattleMessagePanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "NetBattleMessagePanel";
  static constexpr float kSendGapSeconds = 2.1f;
  static constexpr float kRedrawSeconds = 1.0f;

  // Bubble objects, one per board row, in row order.
  std::vector<engine::Ref<engine::GameObject>> MessageList;
  // The catalogue; a message's id is its place here.
  std::vector<engine::Ref<engine::GameObject>> MessageTypeList;
  // The selection of messages, one button per catalogue entry.
  engine::Ref<engine::GameObject> MessageSelect;

  std::vector<MessageUI> MessageUIList;
  std::vector<MessageUI> MessageTypeUIList;
  std::map<std::string, NetMessageData, std::less<>> NetIDMessageDataMap;
  // The board holding this part: found above it at the first activation
  // when not set before.
  engine::Ref<::KingBattlePanel> KingBattlePanel;
  // The account ids (ScoreID) of the board's rows in row order; unset: no rows.
  std::function<std::vector<std::string>()> RowIDs;
  // The board's StartDrawCallTextProcess; unset: nothing to refresh.
  std::function<void()> RefreshBoardTexts;
  // Game time.
  float NextSendMessageTime = 0;
  float NextUpdateTime = 0;

  // The selection's buttons: sends the catalogue entry.
  void OnSendMessage(int inIndex);
  // Another player's message, from the room synchroniser.
  void OnMessage(const std::string& inMsgID, int inIndex);
  void OnOpenMessageSelect();
  void DisplayMessage();
  // Whether the first activation has built the wrappers.
  bool IsInit() const { return m_IsInit; }

  static void RegisterTypes();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Init();
  void AskBoardRedraw();

  bool m_IsInit = false;
};
BOOST_DESCRIBE_STRUCT(NetBattleMessagePanel, (engine::Behaviour), (MessageList, MessageTypeList, MessageSelect))
