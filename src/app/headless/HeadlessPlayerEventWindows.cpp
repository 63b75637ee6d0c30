/*
 * Goes round seven lobby event windows, opening each one, taking what it offers today and closing
 * it again. EventWindows builds four steps per window, named by its number: open, window, answer
 * and close. ClaimEventWindow does the part that differs from window to window, and its result
 * decides whether to wait, close or look for a payment. Payment is seen either in the reward popup
 * or by comparing Holdings with the snapshot in eventHeldBefore_. Hidden buttons, windows that do
 * not open and empty offers are logged and passed over, while a window that cannot be closed fails
 * the run.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "events/FirstAddGoldManager.h"
#include "events/screens/FirstAddGoldPanel.h"
#include "events/screens/LittleMaryUIPanel.h"
#include "events/screens/SerialNumberUIControl.h"
#include "events/screens/daily/CarnivalPanel.h"
#include "events/screens/daily/SevenDayRewardPanel.h"
#include "events/screens/rewards/ActivityListPanel.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "quests/screens/QuestItem.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Went;
using headless_player::ShownLobby;

namespace {

// Frames a window may take to load and a claim to be answered.
constexpr int kAnswerFrames = 600;
// Frames a play's wheel or reels take to settle before the window closes.
constexpr int kSettleFrames = 150;
// The gift code the dev server hands out once per account.
constexpr std::string_view kGiftCode = "WELCOME";

// What the account holds, as the claims change it: the wallet and the bag.
std::string Holdings() {
  // The text serves both as log output and as a snapshot to compare: a change in diamonds, coins
  // or units makes two results differ.
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  if (!account || !account->Info) return "nothing";
  long long units = 0;
  // Adds up the counts and not the stacks, so stacks of 5 and 20 give 25 units and a reward that
  // lands on an existing stack still shows.
  for (const ItemData& item : account->Items) units += item.Count;
  return fmt::format("diamonds {}, coins {}, {} bag units", account->Info->Gold(),
                     account->Info->Money, units);
}

// One of the event windows the round visits, in turn.
struct Window {
  // Used in the log lines only; the steps themselves are named by the row's number.
  const char* name;
  // The lobby's button object, when the lobby hides it on days without the
  // event, and the handler its press runs.
  engine::Ref<engine::GameObject> LobbyMainUIControl::*button;
  // Passed to Tap as the name of the lobby handler to press, so it must match the handler's name
  // letter for letter, odd spellings included.
  std::string_view handler;
};

// The order is a contract: ShownWindow, ClaimEventWindow, kPetGift and kFirstCarnival all go by
// these positions, so moving or adding a row means changing them too. The null button of the gift
// codes means there is no hidden state to check.
constexpr std::array<Window, 7> kWindows{{
    {"the seven-day sign-in", &LobbyMainUIControl::Button_SenveDay, "OnSevenDay_SignIn"},
    {"the slot machine", &LobbyMainUIControl::LittleMaryButton, "OnClickLittleMary"},
    {"the gift codes", nullptr, "OnSerialNumber"},
    {"the pet's energy gift", &LobbyMainUIControl::PetGiftButton, "OnPetEnergyGift"},
    {"the first top-up", &LobbyMainUIControl::Button_FirstAddGoldReward, "OnClickFirstAddGoldReward"},
    {"the new players' carnival", &LobbyMainUIControl::CarnivalButton, "OnCarnival"},
    {"the event carnival", &LobbyMainUIControl::ActivityCarnivalButton, "OnActivityCarnival"},
}};
constexpr std::size_t kPetGift = 3;
// This row and those after it are treated as carnivals, which are asked for a final reward before
// they close; a new row that is no carnival belongs before it.
constexpr std::size_t kFirstCarnival = 5;

// The window of that row on screen, or null.
engine::Component* ShownWindow(std::size_t inRow) {
  // Row 3, the pet's gift, has no case because its button pays without opening a window; null then
  // lets its close step finish at once.
  switch (inRow) {
    case 0: return FirstShown<SevenDayRewardPanel>();
    case 1: return FirstShown<LittleMaryUIPanel>();
    case 2: return FirstShown<SerialNumberUIControl>();
    case 4: return FirstShown<FirstAddGoldPanel>();
    case 5: return FirstShown<CarnivalPanel_NewAccount>();
    case 6: return FirstShown<CarnivalPanel_Activity>();
    default: return nullptr;
  }
}

}  // namespace

// Returns 7 * 4 = 28 steps that jump to one another by name, such as "window 3 answer". The
// lambdas copy what they use, since they run after this function has returned; row may be a
// reference because kWindows is static.
HeadlessPlayer::Steps HeadlessPlayer::EventWindows(int frame) {
  LobbyMainUIControl* lobby = ShownLobby();
  ActivityListPanel* list = FirstShown<ActivityListPanel>();
  ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
  // A popup still revealing its items counts as absent here. The answer and close steps therefore
  // ask for it again, to tell "still revealing" from "no popup at all".
  if (popup && popup->IsRevealing()) popup = nullptr;
  Steps steps;
  for (std::size_t at = 0; at < kWindows.size(); ++at) {
    const Window& row = kWindows[at];
    const std::string name = row.name;
    const std::string prefix = "window " + std::to_string(at) + " ";
    // On to the next window, its final-reward question not asked yet.
    const auto done = [this, at] {
      eventFinalAsked_ = false;
      // After row 2 this leads to "window 3 open"; after row 6 there is no further row and the
      // whole round is done.
      return at + 1 < kWindows.size() ? Went::To("window " + std::to_string(at + 1) + " open") : Went::Done();
    };
    // The lobby is offered only while the event list is closed, so a window's button is not
    // pressed from behind the list.
    steps.push_back({.name = prefix + "open",
                     .wait = [lobby, list]() -> engine::Component* { return list ? nullptr : lobby; },
                     .act =
                         [this, lobby, &row, name, at, prefix, done] {
                           const engine::GameObject* button = row.button ? (lobby->*row.button).get() : nullptr;
                           // A null row.button skips this check, whereas a button that is missing
                           // or inactive means the event is not on and its window is passed over.
                           if (row.button && (!button || !button->activeInHierarchy())) {
                             engine::Log::Infof("[Game] the lobby shows no button for {}", name);
                             return done();
                           }
                           // Taken before the press, because for the pet's gift the press itself
                           // already brings the payment.
                           eventHeldBefore_ = Holdings();
                           if (!Tap(lobby, row.handler, "presses the lobby's button for " + name)) {
                             engine::Log::Infof("[Game] the lobby shows no button for {}", name);
                             return done();
                           }
                           // The pet's gift is taken by the button itself.
                           return Went::To(prefix + (at == kPetGift ? "answer" : "window"));
                         }});
    steps.push_back({.name = prefix + "window",
                     .wait = [at] { return ShownWindow(at); },
                     .act =
                         [this, at, name, prefix] {
                           // Taken again right before the claim, so changes that came in while the
                           // window opened are not counted as its reward.
                           eventHeldBefore_ = Holdings();
                           const std::optional<std::string> what = ClaimEventWindow(at, *ShownWindow(at));
                           // Three outcomes: no value means a press was made that needs another
                           // look at the window, an empty text means nothing to take, and any
                           // other text says what was claimed and leads on to the answer.
                           if (!what) return Went::Stay();
                           if (what->empty()) {
                             engine::Log::Infof("[Game] {} offers nothing to take today", name);
                             return Went::To(prefix + "close");
                           }
                           engine::Log::Infof("[Player] {} in {}", *what, name);
                           return Went::Next();
                         },
                     .bound = kAnswerFrames,
                     .late = [at, name, prefix] {
                       // Logged only if the window never showed up. In both cases the close step
                       // follows, which ends at once when neither window nor list is on screen.
                       if (!ShownWindow(at)) engine::Log::Infof("[Game] {} did not open", name);
                       return Went::To(prefix + "close");
                     }});
    // A play pays through its wheel, not a popup: the holdings change.
    steps.push_back({.name = prefix + "answer",
                     .act =
                         [this, popup, name, prefix, frame] {
                           if (popup) {
                             // Stays on this step unless Visit runs the block in this call;
                             // reading, closing and moving on then happen together, so the popup
                             // is logged once.
                             Went went = Went::Stay();
                             Visit(popup, frame, [&] {
                               engine::Log::Infof("[Game] {} paid: {}; held {} -> {}", name,
                                                  headless_player::PopupItems(*popup), eventHeldBefore_, Holdings());
                               Tap(popup, "OnClose", "closes the rewards");
                               went = Went::Next();
                             });
                             return went;
                           }
                           // Here the popup is on screen but still revealing, so the holdings are
                           // not judged yet.
                           if (FirstShown<ExtraRewardUIControl>()) return Went::Stay();
                           const std::string now = Holdings();
                           // Needs both a change and a settled wheel: a change seen after 20
                           // waited frames is held back until the count passes 150.
                           if (now == eventHeldBefore_ || event_.Waited(frame) <= kSettleFrames) return Went::Stay();
                           engine::Log::Infof("[Game] {} paid: held {} -> {}", name, eventHeldBefore_, now);
                           return Went::Next();
                         },
                     .bound = kAnswerFrames,
                     .late = [name] {
                       // No payment is an outcome to log and not a failure, as the window still
                       // has to be closed.
                       engine::Log::Infof("[Game] {} paid nothing: held {}", name, Holdings());
                       return Went::Next();
                     }});
    steps.push_back({.name = prefix + "close",
                     .act =
                         [this, popup, list, at, name, done, frame] {
                           // A play's rewards come up once its reels stop, over
                           // the window.
                           if (popup) {
                             Visit(popup, frame, [&] {
                               engine::Log::Infof("[Game] {} shows its rewards: {}", name, headless_player::PopupItems(*popup));
                               Tap(popup, "OnClose", "closes the rewards");
                             });
                             // Stays even after the press, so the window underneath is not touched
                             // before the popup has gone.
                             return Went::Stay();
                           }
                           if (FirstShown<ExtraRewardUIControl>()) return Went::Stay();
                           engine::Component* window = ShownWindow(at);
                           // Both must be gone, since the event list can remain open behind a
                           // closed window and would block the next open step.
                           if (!window && !list) return done();
                           // A message box lies on top, so the presses below wait until it has
                           // been dealt with.
                           if (MessageBoxControl::IsShow()) return Went::Stay();
                           // A carnival's final reward waits for every quest of its
                           // run: the player asks for it once before it leaves,
                           // and the server answers.
                           if (window && at >= kFirstCarnival && !eventFinalAsked_) {
                             Visit(window, frame, [&] {
                               // Set only by a press that went through; otherwise the flag stays
                               // false and the question is tried again on a later call.
                               eventFinalAsked_ =
                                   Tap(window, "OnRecieveFianlReward", "asks for the final reward of " + name);
                             });
                             // Jumps to this same step by name, for instance "window 5 close"; the
                             // flag now being set, the next pass skips the question and goes on to
                             // closing.
                             return eventFinalAsked_ ? Went::To("window " + std::to_string(at) + " close") : Went::Stay();
                           }
                           // The window goes first and the list after it, which takes separate
                           // calls because the window has to vanish before the list becomes top.
                           engine::Component* top = window ? window : list;
                           Visit(top, frame, [&] {
                             // The windows do not share one name for their close handler, so both
                             // are tried and the first press that works ends the attempt.
                             for (std::string_view close : {"OnClose", "ClosePanel"})
                               if (Tap(top, close, "closes " + std::string(window ? name : "the event list"))) return;
                           });
                           return Went::Stay();
                         },
                     .bound = kAnswerFrames,
                     .late = Fails("cannot close " + name)});
  }
  return steps;
}

// Makes the claim that belongs to the row. ioWindow must be the window ShownWindow gives for the
// same row, because the casts below rely on that pairing without checking it.
std::optional<std::string> HeadlessPlayer::ClaimEventWindow(std::size_t inRow, engine::Component& ioWindow) {
  switch (inRow) {
    case 0: {
      auto& week = static_cast<SevenDayRewardPanel&>(ioWindow);
      // An active GetedButton marks today's reward as taken, and the claim is then not pressed at
      // all.
      const engine::GameObject* taken = week.GetedButton.get();
      if ((taken && taken->activeInHierarchy()) || !Tap(&week, "OnReceive", "presses the day's claim"))
        return std::string();
      return std::string("takes today's day");
    }
    case 1:
      return Tap(&ioWindow, "OnStart", "presses Start") ? std::string("plays once") : std::string();
    case 2: {
      auto& codes = static_cast<SerialNumberUIControl&>(ioWindow);
      SerialNumberEventInfo* info = codes.Info.get();
      // The code can be entered only once an event has been chosen. Choosing one returns no value,
      // so the caller comes back later and finds the info shown; with no event to choose, there is
      // nothing to take.
      if (!IsShown(info)) {
        for (SerialNumberEventObject* event : ioWindow.gameObject()->GetComponentsInChildren<SerialNumberEventObject>())
          if (IsShown(event) && Tap(event, "OnClick", "chooses the gift code event")) return std::nullopt;
        return std::string();
      }
      // The field is filled before the confirm below, so that the code is in place when the press
      // is handled.
      if (engine::InputField* field = info->SerialNumberInput.get()) field->SetText(std::string(kGiftCode));
      return Tap(info, "OnClick", "types the gift code and confirms") ? std::string("exchanges the gift code") : std::string();
    }
    case 5:
    case 6: {
      // The first quest of the carnival's page that the run's own play has
      // finished and that is not yet taken; the day's other pages are left.
      for (QuestItem* quest : ioWindow.gameObject()->GetComponentsInChildren<QuestItem>()) {
        // Hidden entries are skipped along with quests that cannot be claimed yet, so what gets
        // pressed is something a player could see.
        if (!IsShown(quest) || !quest->QuestData.IsCanReceieve()) continue;
        const std::string id = std::to_string(quest->QuestData.StaticID);
        // Returns at the first claim that goes through, so one visit takes at most one quest; a
        // refused press moves on to the next quest.
        if (Tap(quest, "OnReceive", "claims the finished quest " + id)) return "takes quest " + id + "'s reward";
      }
      return std::string();
    }
    // Serves the first top-up, row 4. The pet's gift does not get here, as its open step jumps
    // past the window step to the answer.
    default: {
      // The gift waits for the account's first top-up, and comes once.
      GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
      const FirstAddGoldManager* manager =
          game && game->AccountManager ? game->AccountManager->FirstAddGoldManager.get() : nullptr;
      const FirstAddGoldRecord* record = manager ? manager->FirstAddGoldRecord.get() : nullptr;
      // A missing record is treated like a top-up not yet made: the claim is pressed only when the
      // record says completed and not yet rewarded.
      if (!record || !record->Complated || record->Rewarded) return std::string();
      return Tap(&ioWindow, "OnReceive", "presses the gift's claim") ? std::string("asks for the gift") : std::string();
    }
  }
}
