/*
 * Takes the player into a co-op room by way of the room list, and handles the quick messages
 * during the room's battle. RoomListWay returns the opening steps that Room puts before its own
 * "entering" step: online button, activity tile, stage card, room list and, for a room of the
 * player's own, the creation panel. QuickMessages is called by Room's "arriving" and "fighting"
 * steps; it sends one message and logs the bubbles that show. What must last between calls, such
 * as the message sent and the bubbles seen, sits in members.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"
#include "app/headless/HeadlessPlayerTiles.h"

#include "app/GameControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/activities/DayActivityPanel.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "net/ConnectionUI.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/screens/pvp/KingBattlePanel.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "online/screens/rooms/CreateNetScenePanel.h"
#include "online/screens/rooms/NetBattleMessagePanel.h"
#include "online/screens/rooms/NetRoomListPanel.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::ShownActivityList;
using headless_player::ShownActivityTile;
using headless_player::ShownLobby;
using headless_player::StageCell;
using headless_player::Text;
using headless_player::Went;

namespace {

constexpr int kAnswerFrames = 600;
// Frames the player waits on the room list for another player's room,
// pressing its refresh now and then.
constexpr int kListWaitFrames = 3600;
// Counted on the step's waited frames, so the refresh falls due at 90, 180, 270 and so on until
// kListWaitFrames ends the wait.
constexpr int kRefreshFrames = 90;

// The room list's rows as they show: "room ID of stage S (players)".
std::string ListedRooms(const NetRoomListPanel& inList) {
  // Two rooms read "room r1 of stage S ('A', 'B'); room r2 of stage S (nobody)". Rows that are
  // hidden or hold no room data are left out, and with none left the text is "no rooms".
  std::string rows;
  for (RoomDBInfoUI* row : inList.gameObject()->GetComponentsInChildren<RoomDBInfoUI>())
    if (IsShown(row) && row->RoomDBInfo()) {
      std::string players;
      for (const AccountSubInfo& player : row->RoomDBInfo()->Players)
        players += (players.empty() ? "'" : ", '") + player.Name + "'";
      rows += fmt::format("{}room {} of stage {} ({})", rows.empty() ? "" : "; ", row->RoomDBInfo()->_id,
                          row->RoomDBInfo()->SceneID, players.empty() ? "nobody" : players);
    }
  return rows.empty() ? std::string("no rooms") : rows;
}

// The list's row of a room of the stage, or null.
RoomDBInfoUI* RoomRow(const NetRoomListPanel& inList, const std::string& inStage) {
  // The first match in child order is taken, whatever the number of players in it.
  for (RoomDBInfoUI* row : inList.gameObject()->GetComponentsInChildren<RoomDBInfoUI>())
    if (IsShown(row) && row->RoomDBInfo() && row->RoomDBInfo()->SceneID == inStage) return row;
  return nullptr;
}

}  // namespace

// Builds the way for both RoomWay::List, which creates a room, and RoomWay::Join, which enters
// another player's. They share the steps up to the room list; there a creating player goes on to
// "creation", while a joining one jumps over it. The lambdas capture by value, since this
// function's locals are gone when Play runs them; the captured this must still be alive then.
HeadlessPlayer::Steps HeadlessPlayer::RoomListWay(int frame) {
  const bool creating = roomWay_ == RoomWay::List;
  const SceneStaticData* stage = SceneStaticData::GetStaticData(roomStage_);
  // A missing stage or activity is let through here and reported by the first step's act, so the
  // later acts can use both pointers without a test.
  const ActivityStaticData* activity = stage ? stage->ActivityStaticData() : nullptr;
  // The steps outlive this call: they look at the screens when they run.
  const auto window = [] { return FirstShown<DayActivityPanel>(); };
  // The list counts as absent while the connection display is up, so no step reads its rows or
  // presses its buttons during that time.
  const auto list = [] { return ConnectionUI::IsShow() ? nullptr : FirstShown<NetRoomListPanel>(); };
  return {
      {.name = "online button",
       .when = [this] { return LobbyStepsDone() && ShownLobby(); },
       .act =
           [this, stage, activity, frame] {
             // Stays at Stay when Visit does not run the callback on this call, and the step is
             // then tried again. The callback writes this local by reference, so it must run
             // inside Visit and not be kept for later.
             Went went = Went::Stay();
             Visit(ShownLobby(), frame, [&] {
               if (!stage || !stage->IsPVE() || !activity) {
                 went = Went::Fail("there is no co-op stage '" + roomStage_ + "' of an activity to list rooms of");
                 return;
               }
               went = Tap(ShownLobby(), "OnNetRoomPanel", "presses the lobby's online activity button")
                          ? Went::Next()
                          : Went::Fail("the lobby has no online activity button");
             });
             return went;
           }},
      {.name = "co-op tile",
       .wait = [this, activity, frame]() -> engine::Component* {
         ActivityPanel* online = ShownActivityList(true);
         // The last argument is true only on the frame where the step has waited exactly 1.
         return online && activity ? ShownActivityTile(*online, activity->ID, room_.Waited(frame) == 1) : nullptr;
       },
       .act = [this, activity] {
         // The wait above has just found this list and tile, which is why neither is tested for
         // null.
         return Tap(ShownActivityTile(*ShownActivityList(true), activity->ID), "OnEnterActivity",
                    "presses the co-op activity tile " + activity->ID + " '" + activity->NameText() + "'")
                    ? Went::Next()
                    : Went::Fail("the co-op tile has no button");
       },
       .bound = kAnswerFrames,
       .late = Fails("the online activity list does not show the co-op tile")},
      // The stage's card in the window, then its online rooms button.
      {.name = "co-op window",
       .wait = [window, activity]() -> engine::Component* {
         DayActivityPanel* shown = window();
         // Activity and stage are compared by pointer, so both sides must come from the same
         // loaded tables. A window with no stage selected yet is not ready, as the act starts from
         // the selection.
         return shown && shown->NowActivity == activity && shown->NowSelectScene ? shown : nullptr;
       },
       .act =
           [this, window, stage] {
             DayActivityPanel* shown = window();
             if (shown->NowSelectScene != stage) {
               engine::Toggle* cell = StageCell(*shown, *stage);
               if (!cell || !PressTab(cell, "picks stage " + roomStage_ + " in the column"))
                 return Went::Fail("the co-op window's column shows no cell of stage " + roomStage_);
               // Picking the cell only asks for the stage. The act runs again and reaches the card
               // once NowSelectScene has become the wanted stage, so the button pressed is not
               // that of another stage's card.
               return Went::Stay();
             }
             DayActivitySceneUI* card = shown->NowDayActivitySceneUI.get();
             if (!card || !Tap(card, "OnNetPVE", "opens the room list of stage " + roomStage_))
               return Went::Fail("the card of stage " + roomStage_ + " has no online rooms button");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("the co-op tile opened no window with its stages")},
      {.name = "room list",
       .wait = [this, list, stage, creating]() -> engine::Component* {
         NetRoomListPanel* shown = list();
         if (!shown || shown->NowScene != stage) return nullptr;
         // To create a room an empty list will do; to join one, a row of the stage must show
         // first. Until then the wait goes on and the refresh below keeps asking.
         return creating || RoomRow(*shown, roomStage_) ? shown : nullptr;
       },
       .act =
           [this, list, creating] {
             NetRoomListPanel* shown = list();
             // Logged before either press, so the trace keeps the rows the decision was made on.
             engine::Log::Infof("[Game] room list of stage {} shows {}", roomStage_, ListedRooms(*shown));
             if (creating)
               return Tap(shown, "OnCreateRoom", "presses the room list's create button")
                          ? Went::Next()
                          : Went::Fail("the room list has no create button");
             RoomDBInfoUI* row = RoomRow(*shown, roomStage_);
             if (!Tap(row, "OnJoinRoom", "joins room " + row->RoomDBInfo()->_id + " from the room list"))
               return Went::Fail("the room's row has no join button");
             // Jumps over "creation" to the step of that name which Room adds after these; the two
             // names must stay the same. The creating way gets there through Next from "creation",
             // the last step here.
             return Went::To("entering");
           },
       // Another player's room comes when it comes: the list shows only
       // what its last query found.
       .meanwhile =
           [this, list, creating](int inWaited) {
             // Frame 0 is excluded because 0 % 90 is also 0 and would refresh at once. If the
             // connection display is up on a due frame, that refresh is dropped, not postponed:
             // one missed at 180 is next tried at 270.
             if (list() && !creating && inWaited > 0 && inWaited % kRefreshFrames == 0)
               Tap(list(), "OnRefreshRooms", "refreshes the room list");
             return Went::Stay();
           },
       .bound = creating ? kAnswerFrames : kListWaitFrames,
       .late = Fails([this, list] {
         // The text is built when the time runs out, so it lists the rows showing at that moment.
         return list() ? "the room list of stage " + roomStage_ + " showed no room to join: " + ListedRooms(*list())
                       : std::string("the card's online rooms button opened no room list");
       })},
      {.name = "creation",
       .wait = [stage]() -> engine::Component* {
         CreateNetScenePanel* creation = FirstShown<CreateNetScenePanel>();
         // A panel still set to another stage is not accepted, so the room cannot be created for
         // the wrong one.
         return creation && creation->NowScene == stage ? creation : nullptr;
       },
       .act =
           [this] {
             CreateNetScenePanel* creation = FirstShown<CreateNetScenePanel>();
             engine::Log::Infof("[Game] room creation panel shown: activity {}, stage {}, auto match {}",
                                creation->NowActivity ? creation->NowActivity->ID : std::string("-"), roomStage_,
                                creation->AutoMatchToggle && creation->AutoMatchToggle->isOn() ? "on" : "off");
             return Tap(creation, "OnCreate", "creates the room of stage " + roomStage_) ? Went::Next()
                                                                                        : Went::Fail("the creation panel has no create button");
           },
       .bound = kAnswerFrames,
       .late = Fails("the room creation panel did not open on stage " + roomStage_)},
  };
}

// Does a little on each call: one call may open the selection, a later one finds the send button
// in it and presses it. The bubbles are looked at on every call that gets past the checks below,
// whether or not the player's own message has gone out.
void HeadlessPlayer::QuickMessages(int frame) {
  NetBattleMessagePanel* messages = FirstShown<NetBattleMessagePanel>();
  // The loading picture lies over the board until the battle is under way.
  if (!messages || !messages->IsInit() || FirstShown<NewLoadingPanel>() || !BattleStageControl::IsBattleGameing()) return;
  // The player's own word once, from the selection the panel opens.
  if (!roomMessageSent_) {
    engine::Button* send = nullptr;
    if (IsShown(messages->MessageSelect ? messages->MessageSelect->transform() : nullptr))
      for (engine::Button* button : messages->MessageSelect->GetComponentsInChildren<engine::Button>())
        for (const auto& call : button->onClick.calls)
          if (call.method == "OnSendMessage" && call.intArgument == 0 && IsShown(button)) send = button;
    if (send)
      Visit(send, frame, [&] {
        engine::Log::Infof("[Player] sends the quick message '{}'", Text(send->GetComponentInChildren<engine::Text>()));
        Press(*send->gameObject());
        // Set inside the callback, so a visit that has not pressed yet leaves the message to be
        // tried again on the next call.
        roomMessageSent_ = true;
      });
    else if (engine::Button* open = ButtonFor(messages, "OnOpenMessageSelect"))
      Visit(open, frame, [&] { Tap(messages, "OnOpenMessageSelect", "opens the quick messages"); });
  }
  // The bubbles as they show beside the board's rows.
  const std::vector<std::string> rows = messages->RowIDs ? messages->RowIDs() : std::vector<std::string>();
  // Without an account no bubble can be told as the player's own, and each is logged as another
  // player's.
  const AccountData* account = GameControl::Existing() ? GameControl::Existing()->AccountData() : nullptr;
  for (std::size_t i = 0; i < messages->MessageUIList.size(); ++i) {
    const MessageUI& bubble = messages->MessageUIList[i];
    const bool shown = bubble.UIObject && bubble.UIObject->activeInHierarchy();
    // Bubbles and row IDs are paired by index. With fewer IDs than bubbles, the rest get an empty
    // name instead of a read past the end.
    const std::string who = i < rows.size() ? rows[i] : std::string();
    const std::string text = IsShown(bubble.Message.get()) ? Text(bubble.Message.get()) : std::string("a picture");
    const std::string seen = who + ":" + text;
    // Each pair of row ID and text is logged once, so "p7:hello" shown over many frames, or sent
    // again later, gives one line. shown is tested first so that a hidden bubble does not use up
    // its entry.
    if (shown && roomBubbles_.insert(seen).second)
      engine::Log::Infof("[Game] room battle: the bubble of board row {} ({}) shows '{}'", i + 1,
                         account && who == account->ID() ? "own" : "another player's", text);
  }
}
