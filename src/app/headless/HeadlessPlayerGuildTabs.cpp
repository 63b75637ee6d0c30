#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "guild/GuildActivityQuestManager.h"
#include "guild/model/GuildAccountInfo.h"
#include "guild/model/GuildActivityQuestData.h"
#include "guild/model/GuildActivityQuestSkillStaticData.h"
#include "guild/model/GuildQuestStaticData.h"
#include "guild/screens/GuildActivityQuestUIPanel.h"
#include "guild/screens/GuildActivitySkillUIPanel.h"
#include "guild/screens/GuildInfoPanel.h"
#include "guild/screens/GuildPanel.h"
#include "guild/screens/GuildQuestPanel.h"
#include "guild/screens/GuildShopPanel.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "quests/model/QuestStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "store/screens/StoreUIControl.h"

#include <fmt/format.h>

#include <string>

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::ShownLobby;
using headless_player::Text;

namespace {

// Frames a tab may take to load and its query or request to answer.
constexpr int kAnswerFrames = 600;

::AccountManager* Root() {
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  return game ? game->AccountManager.get() : nullptr;
}

::AccountData* Account() {
  ::AccountManager* root = Root();
  return root ? root->AccountData.get() : nullptr;
}

// Units of the item the account holds, over all its stacks.
long long HeldUnits(std::string_view inItemID) {
  const ::AccountData* account = Account();
  long long held = 0;
  if (account)
    for (const ItemData& item : account->Items)
      if (item.StaticID() == inItemID) held += item.Count;
  return held;
}

long long Contribution() { return HeldUnits(ItemStaticData::GuildContributionPoint); }

// The member's donation record as the server last sent it: contribution and
// the number of the day's quests done.
std::string DonationRecord() {
  const ::AccountData* account = Account();
  if (!account || !account->GuildAccountInfo) return "no donation record";
  const GuildAccountInfo& info = *account->GuildAccountInfo;
  return fmt::format("record contribution {}, {} donation(s) done today", info.Contribute,
                     Guild::GuildQuestStaticData::GetGuildQuestStaticData(info.QuestBitData()).size());
}

std::vector<engine::Transform*> Rows(const engine::RecyclingScrollList* inList) {
  return inList ? inList->ShownCells() : std::vector<engine::Transform*>();
}

// A donation row as the tab draws it: its quest, what it takes and whether
// it is open.
std::string DonationRow(const GuildQuestUI& inRow) {
  const Guild::GuildQuestStaticData* quest = inRow.StaticData();
  if (!quest) return "empty";
  const bool open = inRow.Button && inRow.Button->activeInHierarchy();
  const std::string takes = quest->IsItemQuest() ? fmt::format("item {} x{}", quest->ItemID, quest->Count)
                                                 : fmt::format("{} bag stack(s) '{}'", quest->Count, quest->Tags);
  return fmt::format("quest {} ({}) {}", quest->ID, takes, open ? "open" : "done");
}

// Whether the bag pays the row the way its hand-in takes it: an item
// quest from the item's first stack.
bool CanPay(const Guild::GuildQuestStaticData& inQuest) {
  ::AccountManager* root = Root();
  if (!inQuest.IsItemQuest() || !root || !root->ItemManager) return false;
  const ItemData* stack = root->ItemManager->GetItemByID(inQuest.ItemID);
  return stack && stack->Count >= inQuest.Count;
}

std::string ActivityQuestRow(const GuildActivityQuestItem& inRow) {
  const char* kind = inRow.Kind == GuildActivityQuestSlot::GuildNow    ? "guild quest"
                     : inRow.Kind == GuildActivityQuestSlot::MemberNow ? "own quest"
                                                                       : "pool";
  const int id = inRow.GuildActivityQuestData ? inRow.GuildActivityQuestData->StaticID : 0;
  if (inRow.Waitting && inRow.Waitting->activeInHierarchy()) return fmt::format("{} {} waiting", kind, id);
  return fmt::format("{} {} '{}' {}", kind, id, Text(inRow.QuestName.get()), Text(inRow.ProgressText.get()));
}

const GuildActivityQuest_MemberInfo* ActivityMember() {
  ::AccountManager* root = Root();
  const ::GuildActivityQuestManager* quests = root ? root->GuildActivityQuestManager.get() : nullptr;
  return quests && quests->GuildActivityQuest_MemberInfo ? &*quests->GuildActivityQuest_MemberInfo : nullptr;
}

std::string SkillRow(const GuildActivitySkillItem& inRow) {
  const GuildActivityQuestSkillStaticData* skill = inRow._GuildActivityQuestSkillStaticData;
  if (!skill) return "empty";
  return fmt::format("{} level {} cost {}", skill->ID, Text(inRow.Level.get()), Text(inRow.Cost.get()));
}

}  // namespace

void HeadlessPlayer::GuildTabs(int frame) {
  if (!guildTabs_ || GuildTabsDone() || GuildTabsFailed()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || !GuildDone() || Root() == nullptr) return;
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    guildTab_ = GuildTabStep::Failed;
  };
  auto next = [&](GuildTabStep inStep) {
    guildTabSince_ = frame;
    guildTab_ = inStep;
  };
  const bool late = frame - guildTabSince_ > kAnswerFrames;
  const bool answered = !ConnectionUI::IsShow();
  GuildPanel* panel = FirstShown<GuildPanel>();
  // The next tab, once the last step's answer and popup are gone.
  auto turnTo = [&](const char* inTab, const std::string& inName, GuildTabStep inThen) {
    if (!panel || ExtraRewardUIControl::IsShow() || !answered) return;
    Visit(panel, frame, [&] {
      if (!SelectGuildTab(*panel, inTab, "turns to the guild's " + inName)) return fail("finds no " + inName);
      next(inThen);
    });
  };
  switch (guildTab_) {
    case GuildTabStep::NotYet: {
      LobbyMainUIControl* lobby = ShownLobby();
      if (!lobby) return;
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnGuild", "opens the guild panel with the lobby's guild button"))
          return fail("finds no guild button on the lobby");
        next(GuildTabStep::Panel);
      });
      return;
    }
    case GuildTabStep::Panel: {
      auto* members = panel ? panel->GetComponentInChildren<GuildInfoPanel>() : nullptr;
      if (!IsShown(members) || !answered) {
        if (late) fail("sees no guild member view");
        return;
      }
      Visit(members, frame, [&] {
        if (SelectGuildTab(*panel, "Tabs/DonationTab", "turns to the guild's donation tab"))
          return next(GuildTabStep::Donation);
        fail("finds no donation tab");
      });
      return;
    }
    case GuildTabStep::Donation: {
      auto* donations = panel ? panel->GetComponentInChildren<GuildQuestPanel>() : nullptr;
      const auto rows = IsShown(donations) ? Rows(donations->LoopScrollRect.get()) : std::vector<engine::Transform*>();
      if (rows.empty() || !answered) {
        if (late) fail("sees no donation row");
        return;
      }
      Visit(donations, frame, [&] {
        std::string shown;
        GuildQuestUI* pick = nullptr;
        for (engine::Transform* cell : rows) {
          auto* row = cell->gameObject()->GetComponent<GuildQuestUI>();
          if (!row) continue;
          shown += (shown.empty() ? "" : ", ") + DonationRow(*row);
          const bool open = row->Button && row->Button->activeInHierarchy();
          if (!pick && open && row->StaticData() && CanPay(*row->StaticData())) pick = row;
        }
        engine::Log::Infof("[Game] donation tab: {}; contribution '20' held {}, {}", shown, Contribution(),
                           DonationRecord());
        if (!pick) return fail("can pay none of the open donation rows");
        guildTabHeld_ = Contribution();
        guildTabRow_ = std::to_string(pick->StaticData()->ID);
        if (!Tap(pick, "OnCompleteQuest", fmt::format("donates item {} x{} on the donation row of quest {}",
                                                      pick->StaticData()->ItemID, pick->StaticData()->Count,
                                                      guildTabRow_)))
          return fail("finds no donate button on the row");
        next(GuildTabStep::Donating);
      });
      return;
    }
    case GuildTabStep::Donating: {
      // The question is answered by the player's message-box round; the
      // reply brings the rewards.
      ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
      if (!popup || popup->IsRevealing()) {
        if (frame - guildTabSince_ > 2 * kAnswerFrames) fail("the donation of quest " + guildTabRow_ + " was not answered");
        return;
      }
      Visit(popup, frame, [&] {
        engine::Log::Infof("[Game] donation of quest {} answered: {}; contribution '20' held {} -> {}, {}", guildTabRow_,
                           headless_player::PopupItems(*popup), guildTabHeld_, Contribution(), DonationRecord());
        Tap(popup, "OnClose", "closes the donation's rewards");
        next(GuildTabStep::QuestTab);
      });
      return;
    }
    case GuildTabStep::QuestTab:
      return turnTo("Tabs/QuestTab", "activity quest tab", GuildTabStep::Quests);
    case GuildTabStep::Quests: {
      auto* quests = FirstShown<GuildActivityQuestUIPanel>();
      const auto rows = quests ? Rows(quests->QuestLoopScrollRect.get()) : std::vector<engine::Transform*>();
      if (rows.empty() || !answered) {
        if (late) fail("sees no activity quest in its tab");
        return;
      }
      Visit(quests, frame, [&] {
        std::string shown;
        GuildActivityQuestItem* pick = nullptr;
        for (engine::Transform* cell : rows) {
          auto* row = cell->gameObject()->GetComponent<GuildActivityQuestItem>();
          if (!row) continue;
          shown += (shown.empty() ? "" : ", ") + ActivityQuestRow(*row);
          const bool waiting = row->Waitting && row->Waitting->activeInHierarchy();
          if (!pick && !waiting && row->Kind != GuildActivityQuestSlot::GuildNow) pick = row;
        }
        engine::Log::Infof("[Game] activity quest tab: {}; {}", shown, Text(quests->QuestCountText.get()));
        if (!pick) return fail("finds no activity quest of its own or in the pool");
        guildTabRow_ = std::to_string(pick->GuildActivityQuestData->StaticID);
        engine::Log::Info("[Player] picks the activity quest " + guildTabRow_);
        Press(*pick->gameObject());
        next(GuildTabStep::QuestDetail);
      });
      return;
    }
    case GuildTabStep::QuestDetail: {
      auto* quests = FirstShown<GuildActivityQuestUIPanel>();
      if (!quests) return fail("lost the activity quest tab");
      const auto shown = [](const engine::Ref<engine::GameObject>& inButton) {
        return inButton && inButton->activeInHierarchy();
      };
      if (!shown(quests->InfoObject) ||
          !(shown(quests->GetQuestButton) || shown(quests->ReceiveQuestButton) || shown(quests->NotFinishButton) ||
            shown(quests->GiveUpQuestButton))) {
        if (late) fail("sees no detail of the activity quest " + guildTabRow_);
        return;
      }
      Visit(quests, frame, [&] {
        engine::Log::Infof("[Game] activity quest {} detail: '{}', progress {}", guildTabRow_,
                           Text(quests->QuestInfoText.get()), Text(quests->ProgressText.get()));
        if (shown(quests->ReceiveQuestButton)) {
          if (!Tap(quests, "OnReceiveQuest", "claims the finished activity quest " + guildTabRow_))
            return fail("cannot press the activity quest's claim");
          return next(GuildTabStep::QuestClaim);
        }
        if (shown(quests->GetQuestButton)) {
          if (!Tap(quests, "OnGetQuest", "takes the activity quest " + guildTabRow_))
            return fail("cannot press the activity quest's take button");
          return next(GuildTabStep::QuestTaken);
        }
        engine::Log::Infof("[Game] activity quest {} is under way and not finished", guildTabRow_);
        next(GuildTabStep::SkillTab);
      });
      return;
    }
    case GuildTabStep::QuestTaken: {
      const GuildActivityQuest_MemberInfo* member = ActivityMember();
      const bool taken = member && member->NowQuest && std::to_string(member->NowQuest->StaticID) == guildTabRow_;
      if (!taken || !answered) {
        if (late) fail("saw the activity quest " + guildTabRow_ + " not taken");
        return;
      }
      auto* quests = FirstShown<GuildActivityQuestUIPanel>();
      engine::Log::Infof("[Game] activity quest {} taken: {} of the week's quests taken, progress {}", guildTabRow_,
                         member->QuestCount, quests ? Text(quests->ProgressText.get()) : std::string());
      next(GuildTabStep::SkillTab);
      return;
    }
    case GuildTabStep::QuestClaim: {
      ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>();
      if (!popup || popup->IsRevealing()) {
        if (late) fail("the claim of the activity quest " + guildTabRow_ + " was not answered");
        return;
      }
      Visit(popup, frame, [&] {
        engine::Log::Infof("[Game] activity quest {} claimed: {}", guildTabRow_, headless_player::PopupItems(*popup));
        Tap(popup, "OnClose", "closes the activity quest's rewards");
        next(GuildTabStep::SkillTab);
      });
      return;
    }
    case GuildTabStep::SkillTab:
      return turnTo("Tabs/SkillTab", "activity skill tab", GuildTabStep::Skills);
    case GuildTabStep::Skills: {
      auto* skills = FirstShown<GuildActivitySkillUIPanel>();
      const auto rows = skills ? Rows(skills->SkillLoopScrollRect.get()) : std::vector<engine::Transform*>();
      if (rows.empty() || !answered) {
        if (late) fail("sees no activity skill in its tab");
        return;
      }
      Visit(skills, frame, [&] {
        std::string shown;
        GuildActivitySkillItem* pick = nullptr;
        for (engine::Transform* cell : rows) {
          auto* row = cell->gameObject()->GetComponent<GuildActivitySkillItem>();
          const GuildActivityQuestSkillStaticData* skill = row ? row->_GuildActivityQuestSkillStaticData : nullptr;
          if (!skill) continue;
          shown += (shown.empty() ? "" : ", ") + SkillRow(*row);
          const int level = GuildActivitySkillItem::LevelOf(skill->ID);
          const long long cost = GuildActivityQuestSkillLevelStaticData::CostOf(level + 1);
          if (!pick && level < skill->MaxLv && cost <= Contribution()) pick = row;
        }
        engine::Log::Infof("[Game] activity skill tab: {}; points shown {}", shown, Text(skills->Point.get()));
        if (!pick) return fail(fmt::format("can raise no activity skill with the {} contribution held", Contribution()));
        guildTabHeld_ = Contribution();
        guildTabRow_ = pick->_GuildActivityQuestSkillStaticData->ID;
        guildTabLevel_ = GuildActivitySkillItem::LevelOf(guildTabRow_);
        if (!Tap(pick, "OnAddLevel", "raises the activity skill " + guildTabRow_))
          return fail("finds no raise button on the activity skill " + guildTabRow_);
        next(GuildTabStep::Raised);
      });
      return;
    }
    case GuildTabStep::Raised: {
      const int level = GuildActivitySkillItem::LevelOf(guildTabRow_);
      if (level <= guildTabLevel_ || !answered) {
        if (late) fail("saw the activity skill " + guildTabRow_ + " not raised");
        return;
      }
      auto* skills = FirstShown<GuildActivitySkillUIPanel>();
      engine::Log::Infof("[Game] activity skill {} raised: level {} -> {}, contribution '20' held {} -> {}, points shown {}",
                         guildTabRow_, guildTabLevel_, level, guildTabHeld_, Contribution(),
                         skills ? Text(skills->Point.get()) : std::string());
      next(GuildTabStep::StoreTab);
      return;
    }
    case GuildTabStep::StoreTab:
      return turnTo("Tabs/StoreTab", "shop tab", GuildTabStep::Store);
    case GuildTabStep::Store: {
      // The guild's shop tab opens the hub on the guild boss activity's
      // store tab, priced in contribution.
      StoreUIControl* hub = FirstShown<StoreUIControl>();
      GuildShopPanel* page = hub ? hub->GuildStorePanel.get() : nullptr;
      if (!IsShown(page)) {
        if (late) fail("the guild shop did not open");
        return;
      }
      switch (BuyShopRow(*page, ItemStaticData::GuildContributionPoint, "the guild shop", guildTabSince_, frame)) {
        case Progress::Waiting: return;
        case Progress::Failed: return fail("cannot buy a row of the guild shop");
        case Progress::Done: return next(GuildTabStep::Leaving);
      }
      return;
    }
    case GuildTabStep::Leaving: {
      if (ShownLobby() && !FirstShown<StoreUIControl>() && !panel) return next(GuildTabStep::Done);
      if (frame - guildTabSince_ > kAnswerFrames) return fail("cannot get back to the lobby from the guild shop");
      if (ExtraRewardUIControl* popup = FirstShown<ExtraRewardUIControl>()) {
        Visit(popup, frame, [&] { Tap(popup, "OnClose", "closes the purchase's rewards"); });
        return;
      }
      LobbyToolBar* bar = LobbyToolBar::Instance();
      if (IsShown(bar)) Visit(bar, frame, [&] { Tap(bar, "OnHome", "goes home to the lobby's main screen"); });
      return;
    }
    case GuildTabStep::Done:
    case GuildTabStep::Failed:
      return;
  }
}
