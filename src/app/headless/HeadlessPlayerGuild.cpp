#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "guild/GuildManager.h"
#include "guild/screens/GuildDataUIControl.h"
#include "guild/screens/GuildInfoPanel.h"
#include "guild/screens/GuildJoinRequestPanel.h"
#include "guild/screens/GuildPanel.h"
#include "guild/screens/JoinGuildPanel.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/screens/AccountInfoUIControl.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <fmt/format.h>

#include <string>

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Text;
using headless_player::ShownLobby;

namespace {

// Frames a window may take to load and its query to answer.
constexpr int kAnswerFrames = 600;
// The founder waits this long for the other player's request, which comes
// from a second game started once the guild is founded.
constexpr int kRequestFrames = 9000;
// The one who asked waits this long for the panel's member poll (every 20 s
// of real time) to bring the guild.
constexpr int kPollFrames = 3000;
// How often the founder asks again for the join requests.
constexpr int kRequeryFrames = 90;

::AccountManager* Root() {
  GameControl* game = GameControl::Instance();
  return game ? game->AccountManager.get() : nullptr;
}

std::string OwnGuildName() {
  const ::AccountManager* root = Root();
  return root && root->AccountData && root->AccountData->Guild ? root->AccountData->Guild->GuildName : std::string();
}

bool ViewShown(GuildPanel& inPanel, const char* inPath) {
  engine::Transform* view = inPanel.transform()->Find(inPath);
  return view && view->gameObject()->activeInHierarchy();
}

// The member view with its rows filled from the member query.
GuildInfoPanel* MemberView(GuildPanel& inPanel) {
  if (!ViewShown(inPanel, "Views/Info")) return nullptr;
  auto* members = inPanel.GetComponentInChildren<GuildInfoPanel>();
  if (!IsShown(members) || !members->LoopScrollRect || members->LoopScrollRect->ShownCells().empty()) return nullptr;
  return members;
}

}  // namespace

bool HeadlessPlayer::SelectGuildTab(GuildPanel& inPanel, const char* inTab, const std::string& inWhat) {
  engine::Transform* tab = inPanel.transform()->Find(inTab);
  if (!tab || !tab->gameObject()->activeInHierarchy()) return false;
  engine::Log::Info("[Player] " + inWhat);
  Press(*tab->gameObject());
  return true;
}

std::string HeadlessPlayer::FoundingPrice() {
  const ::AccountManager* root = Root();
  const ::AccountData* data = root && root->AccountData ? root->AccountData.get() : nullptr;
  const std::int64_t cost = PublicVariableStaticData::CreateGuildGold();
  const std::int64_t held = data && data->Info ? data->Info->Gold() : 0;
  if (held >= cost) return std::string();
  return fmt::format("holds {} diamonds, too few for the founding's {}", held, cost);
}

HeadlessPlayer::Progress HeadlessPlayer::FoundGuild(GuildPanel& inPanel, int frame) {
  const bool late = frame - foundingSince_ > kAnswerFrames;
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    return Progress::Failed;
  };
  auto next = [&](FoundingStep inStep) {
    foundingSince_ = frame;
    founding_ = inStep;
    return Progress::Waiting;
  };
  switch (founding_) {
    case FoundingStep::Tab:
      if (!SelectGuildTab(inPanel, "Tabs/CreateTab", "turns to the guild founding form"))
        return fail("finds no founding tab");
      return next(FoundingStep::Form);
    case FoundingStep::Form: {
      auto* form = inPanel.GetComponentInChildren<CreateGuildPanel>();
      if (!IsShown(form) || !form->Name) return late ? fail("sees no guild founding form") : Progress::Waiting;
      Progress progress = Progress::Waiting;
      Visit(form, frame, [&] {
        const ::AccountManager* root = Root();
        const ::AccountData* data = root && root->AccountData ? root->AccountData.get() : nullptr;
        guildName_ = data && data->Info ? data->Info->Name : std::string();
        form->Name->SetText(guildName_);
        if (!Tap(form, "OnCreateGuild", "founds the guild '" + guildName_ + "'")) {
          progress = fail("finds no found button");
          return;
        }
        next(FoundingStep::Founding);
      });
      return progress;
    }
    case FoundingStep::Founding: {
      GuildInfoPanel* members = MemberView(inPanel);
      if (!members || OwnGuildName() != guildName_)
        return late ? fail("sees no member view of the founded guild") : Progress::Waiting;
      engine::Log::Infof("[Game] guild founded: '{}', member view with {} member(s), requests tab {}", guildName_,
                         members->LoopScrollRect->ShownCells().size(),
                         ViewShown(inPanel, "Tabs/RequestsTab") ? "shown" : "hidden");
      return Progress::Done;
    }
  }
  return Progress::Waiting;
}

void HeadlessPlayer::GuildRound(int frame) {
  if (guild_ == GuildRole::None || GuildDone() || GuildFailed()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || GameControl::IsNotInit_ForBot()) return;
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    guildStep_ = GuildStep::Failed;
  };
  auto next = [&](GuildStep inStep) {
    guildSince_ = frame;
    guildStep_ = inStep;
  };
  const int waited = frame - guildSince_;
  const bool late = waited > kAnswerFrames;
  GuildPanel* panel = FirstShown<GuildPanel>();
  ::AccountManager* root = Root();
  Guild::GuildManager* guilds = root ? root->GuildManager.get() : nullptr;
  switch (guildStep_) {
    case GuildStep::NotYet: {
      LobbyMainUIControl* lobby = ShownLobby();
      if (!lobby) return;
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnGuild", "opens the guild panel with the lobby's guild button"))
          return fail("finds no guild button on the lobby");
        next(GuildStep::Panel);
      });
      return;
    }
    case GuildStep::Panel: {
      const bool finder = panel && ViewShown(*panel, "Views/Finder");
      if (!finder) {
        if (late) fail("sees no guild panel with its guild finder");
        return;
      }
      if (!OwnGuildName().empty()) return fail("is in a guild already");
      Visit(panel, frame, [&] {
        if (guild_ == GuildRole::Join) return next(GuildStep::Ask);
        const std::string price = FoundingPrice();
        if (!price.empty()) return fail(price);
        founding_ = FoundingStep::Tab;
        foundingSince_ = frame;
        next(GuildStep::Founding);
      });
      return;
    }
    case GuildStep::Founding: {
      if (!panel) return fail("lost the guild panel while founding a guild");
      switch (FoundGuild(*panel, frame)) {
        case Progress::Waiting:
          return;
        case Progress::Failed:
          guildStep_ = GuildStep::Failed;
          return;
        case Progress::Done:
          break;
      }
      if (!SelectGuildTab(*panel, "Tabs/RequestsTab", "turns to the guild's join requests"))
        return fail("finds no join-request tab as the guild's leader");
      return next(GuildStep::Requests);
    }
    case GuildStep::Requests: {
      auto* requests = panel ? panel->GetComponentInChildren<GuildJoinRequestPanel>() : nullptr;
      if (!IsShown(requests) || !requests->LoopScrollRect) {
        if (late) fail("sees no join-request list");
        return;
      }
      const auto rows = requests->LoopScrollRect->ShownCells();
      if (rows.empty()) {
        if (waited > kRequestFrames) return fail("saw no join request come");
        if (waited % kRequeryFrames == 0) requests->QureyData();
        return;
      }
      auto* row = rows.front()->gameObject()->GetComponent<JoinGruildRequestUI>();
      if (!row || !row->AccountInfoUIControl) return fail("finds a join-request row without its player");
      const std::string asking = row->AccountInfoUIControl->AccountInfo().Name;
      if (!Tap(row, "OnConfirm", "accepts the join request of '" + asking + "'"))
        return fail("finds no accept button on the join request");
      return next(GuildStep::Accepted);
    }
    case GuildStep::Accepted: {
      const bool two = guilds && guilds->GuildMembers && guilds->GuildMembers->Accounts.size() >= 2;
      if (!two) {
        if (late) fail("sees the guild still without its new member");
        return;
      }
      if (!SelectGuildTab(*panel, "Tabs/InfoTab", "turns back to the member view"))
        return fail("finds no member tab");
      return next(GuildStep::CheckIn);
    }
    case GuildStep::CheckIn: {
      GuildInfoPanel* members = panel ? MemberView(*panel) : nullptr;
      if (!members || members->LoopScrollRect->ShownCells().size() < 2) {
        if (late) fail("sees no member view with both members");
        return;
      }
      Visit(members, frame, [&] {
        for (engine::Transform* cell : members->LoopScrollRect->ShownCells()) {
          auto* member = cell->gameObject()->GetComponent<GuildMemberUIControl>();
          if (member && member->CheckInButton && member->CheckInButton->activeInHierarchy()) {
            engine::Log::Infof("[Game] member view: {} members", members->LoopScrollRect->ShownCells().size());
            if (Tap(member, "OnCheckIn", "checks in on the own member row")) return next(GuildStep::Checking);
          }
        }
        fail("finds no check-in button on the own member row");
      });
      return;
    }
    case GuildStep::Checking: {
      const bool checked = guilds && guilds->GuildCheckinDataResult && guilds->GuildCheckinDataResult->CheckinData.Checkined;
      if (!checked) {
        if (late) fail("sees the check-in unanswered");
        return;
      }
      engine::Log::Infof("[Game] guild checked in: '{}', {} checked in today", guildName_,
                         guilds->GuildCheckinDataResult->AllCheckinCount());
      return next(GuildStep::Done);
    }
    case GuildStep::Ask: {
      auto* finder = panel ? panel->GetComponentInChildren<JoinGuildPanel>() : nullptr;
      const auto rows = IsShown(finder) && finder->LoopScrollRect ? finder->LoopScrollRect->ShownCells()
                                                                  : std::vector<engine::Transform*>();
      if (rows.empty()) {
        if (late) fail("sees no guild offered in the finder");
        return;
      }
      auto* row = rows.front()->gameObject()->GetComponent<JoinGruildRequestUI>();
      if (!row || !row->GuildDataUIControl) return fail("finds a finder row without its guild");
      if (!Tap(row, "OnConfirm", "asks to join the guild shown as '" + Text(row->GuildDataUIControl->Name.get()) + "'"))
        return fail("finds no join button on the finder's first guild");
      return next(GuildStep::Polled);
    }
    case GuildStep::Polled: {
      GuildInfoPanel* members = panel ? MemberView(*panel) : nullptr;
      const std::string joined = OwnGuildName();
      if (!members || joined.empty()) {
        if (waited > kPollFrames) fail("saw the panel not switch to the guild's member view");
        return;
      }
      engine::Log::Infof("[Game] guild joined: '{}', member view with {} member(s), requests tab {}", joined,
                         members->LoopScrollRect->ShownCells().size(),
                         ViewShown(*panel, "Tabs/RequestsTab") ? "shown" : "hidden");
      return next(GuildStep::Done);
    }
    default:
      return;
  }
}
