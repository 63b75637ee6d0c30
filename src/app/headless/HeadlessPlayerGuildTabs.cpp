/*
 * Walks the guild panel as a member would: check-in, one donation, one activity quest, one
 * activity skill raise, then a purchase in the guild shop. GuildTabs is written to run again and
 * again: each call looks up the views shown now, builds the step list from them and hands it to
 * Play together with guildTab_, which tells when the round is over. The locals last for one call
 * only, so what a later step compares against is kept in guildTabHeld_, guildTabRow_ and
 * guildTabLevel_. The helpers in the unnamed namespace read the account and turn rows into log
 * text. The step order matters, because a press is checked by the step after it and some steps
 * jump ahead by name.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/MessageBoxControl.h"
#include "guild/GuildActivityQuestManager.h"
#include "guild/GuildManager.h"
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

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::Went;
using headless_player::ShownLobby;
using headless_player::Text;

namespace {

// Frames a tab may take to load and its query or request to answer.
constexpr int kAnswerFrames = 600;

::AccountManager* Root() {
  // Instance is asked for only once the game reports itself initialised. Before that the result is
  // null, and the callers test for it.
  GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  return game ? game->AccountManager.get() : nullptr;
}

::AccountData* Account() {
  ::AccountManager* root = Root();
  // The pointer is borrowed from the account manager, so it is fetched again on each use and not
  // kept between frames.
  return root ? root->AccountData.get() : nullptr;
}

// Counts the bag at the moment of the call. A before and after pair needs the earlier figure
// stored first, which is what guildTabHeld_ is for.
long long Contribution() { return headless_player::Held(ItemStaticData::GuildContributionPoint); }

// The member's donation record as the server last sent it: contribution and
// the number of the day's quests done.
std::string DonationRecord() {
  // The number of donations is not stored as such: the quest bits are turned into the list of
  // quests they mark, and the size of that list is printed. With three quests marked the text ends
  // in "3 donation(s) done today".
  const ::AccountData* account = Account();
  if (!account || !account->GuildAccountInfo) return "no donation record";
  const GuildAccountInfo& info = *account->GuildAccountInfo;
  return fmt::format("record contribution {}, {} donation(s) done today", info.Contribute,
                     Guild::GuildQuestStaticData::GetGuildQuestStaticData(info.QuestBitData()).size());
}

// A missing list and a list without cells both come back as an empty vector, so a step that waits
// for rows needs just the one test.
std::vector<engine::Transform*> Rows(const engine::RecyclingScrollList* inList) {
  return inList ? inList->ShownCells() : std::vector<engine::Transform*>();
}

// A donation row as the tab draws it: its quest, what it takes and whether
// it is open.
std::string DonationRow(const GuildQuestUI& inRow) {
  // A cell can be on screen before it has a quest; it is then listed as "empty", and the donation
  // step does not pick it.
  const Guild::GuildQuestStaticData* quest = inRow.StaticData();
  if (!quest) return "empty";
  // The row counts as open by its button alone. activeInHierarchy also turns false when a parent
  // is hidden, so a button under a hidden parent reads as "done".
  const bool open = inRow.Button && inRow.Button->activeInHierarchy();
  // Count means two things here. For an item quest it is the number of pieces, as in "item 7 x5";
  // otherwise it is a number of bag stacks matching the tags, as in "2 bag stack(s) 'x'".
  const std::string takes = quest->IsItemQuest() ? fmt::format("item {} x{}", quest->ItemID, quest->Count)
                                                 : fmt::format("{} bag stack(s) '{}'", quest->Count, quest->Tags);
  return fmt::format("quest {} ({}) {}", quest->ID, takes, open ? "open" : "done");
}

// Whether the bag pays the row the way its hand-in takes it: an item
// quest from the item's first stack.
bool CanPay(const Guild::GuildQuestStaticData& inQuest) {
  ::AccountManager* root = Root();
  // Quests that take tagged bag stacks are turned down at once, so the donation step leaves such
  // rows alone even when they are open.
  if (!inQuest.IsItemQuest() || !root || !root->ItemManager) return false;
  // Only the one stack returned is measured, with no adding up. For a quest of 10 pieces a stack
  // of 10 pays, while a stack of 6 does not, whatever other stacks hold.
  const ItemData* stack = root->ItemManager->GetItemByID(inQuest.ItemID);
  return stack && stack->Count >= inQuest.Count;
}

// Sums up one activity quest row for the log. The kind comes from the slot, and any slot that is
// neither the guild's nor the member's current quest is called "pool". The ID is 0 when the row
// has no data.
std::string ActivityQuestRow(const GuildActivityQuestItem& inRow) {
  const char* kind = inRow.Kind == GuildActivityQuestSlot::GuildNow    ? "guild quest"
                     : inRow.Kind == GuildActivityQuestSlot::MemberNow ? "own quest"
                                                                       : "pool";
  const int id = inRow.GuildActivityQuestData ? inRow.GuildActivityQuestData->StaticID : 0;
  // A row showing its waiting mark is reported without name and progress, since it has no quest on
  // offer to describe.
  if (inRow.Waitting && inRow.Waitting->activeInHierarchy()) return fmt::format("{} {} waiting", kind, id);
  return fmt::format("{} {} '{}' {}", kind, id, Text(inRow.QuestName.get()), Text(inRow.ProgressText.get()));
}

// Gives the member's activity quest record, or null while the manager has none. The pointer leads
// into the manager's own storage, so use it at once and ask again later.
const GuildActivityQuest_MemberInfo* ActivityMember() {
  ::AccountManager* root = Root();
  const ::GuildActivityQuestManager* quests = root ? root->GuildActivityQuestManager.get() : nullptr;
  return quests && quests->GuildActivityQuest_MemberInfo ? &*quests->GuildActivityQuest_MemberInfo : nullptr;
}

// Level and cost are the texts drawn on the row, not computed values, so the log shows what a
// player would read. The choice of a skill works from the static data instead.
std::string SkillRow(const GuildActivitySkillItem& inRow) {
  const GuildActivityQuestSkillStaticData* skill = inRow._GuildActivityQuestSkillStaticData;
  if (!skill) return "empty";
  return fmt::format("{} level {} cost {}", skill->ID, Text(inRow.Level.get()), Text(inRow.Cost.get()));
}

}  // namespace

// Runs the round for one frame. The steps capture this call's locals by reference, so a step may
// use them only while the call lasts; a value needed in a later frame has to go into a member.
void HeadlessPlayer::GuildTabs(int frame) {
  // Nothing happens unless the round was asked for, and nothing more once it is over.
  if (!guildTabs_ || guildTab_.Over()) return;
  // The other rounds go first, since they use the same lobby and store screens. The test of Root()
  // also covers the unguarded use of it further down.
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || !GuildDone() || Root() == nullptr) return;
  // The connection display stands for a request still under way. Most steps wait for it to go, so
  // that they neither press too early nor read figures from before the answer.
  const bool answered = !ConnectionUI::IsShow();
  GuildPanel* panel = FirstShown<GuildPanel>();
  // The tab views are looked up below the panel and may be null, or there but hidden, so the steps
  // test them with IsShown or by their rows before use.
  auto* members = panel ? panel->GetComponentInChildren<GuildInfoPanel>() : nullptr;
  auto* donations = panel ? panel->GetComponentInChildren<GuildQuestPanel>() : nullptr;
  // Rows are taken only from a shown donation tab. Cells left in a hidden one would otherwise let
  // the donation step start on the wrong tab.
  const auto donationRows = IsShown(donations) ? Rows(donations->LoopScrollRect.get()) : std::vector<engine::Transform*>();
  auto* quests = FirstShown<GuildActivityQuestUIPanel>();
  const auto questRows = quests ? Rows(quests->QuestLoopScrollRect.get()) : std::vector<engine::Transform*>();
  auto* skills = FirstShown<GuildActivitySkillUIPanel>();
  const auto skillRows = skills ? Rows(skills->SkillLoopScrollRect.get()) : std::vector<engine::Transform*>();
  // The guild's shop tab opens the hub on the guild boss activity's store
  // tab, priced in contribution.
  StoreUIControl* hub = FirstShown<StoreUIControl>();
  GuildShopPanel* shop = hub ? hub->GuildStorePanel.get() : nullptr;
  Guild::GuildManager* guilds = Root()->GuildManager.get();
  const ::AccountData* account = Account();
  // False both before the check-in data has arrived and when it says the member has not checked
  // in. The member view step is therefore left only on a positive record.
  const bool checkedIn = guilds && guilds->GuildCheckinDataResult && guilds->GuildCheckinDataResult->CheckinData.Checkined;
  const auto shown = [](const engine::Ref<engine::GameObject>& inButton) {
    return inButton && inButton->activeInHierarchy();
  };
  // The next tab, once the last step's answer and popup are gone.
  const auto turnTo = [&](std::string inName, const char* inTab, std::string inWhat) {
    // Builds the step that switches tabs. Its name is also a jump target, so the name given here
    // has to match the text in Went::To, as with "skill tab".
    return Step{.name = std::move(inName),
                .wait = [&]() -> engine::Component* {
                  // Null keeps the step waiting. A reward popup still open would lie over the
                  // tabs, and a running request could still change the panel.
                  return panel && !ExtraRewardUIControl::IsShow() && answered ? panel : nullptr;
                },
                .act = [this, &panel, inTab, what = std::move(inWhat)] {
                  // inTab stays a bare pointer inside the step, so callers have to pass text that
                  // outlives it; the call sites use string literals. The wording is moved in and
                  // owned by the step.
                  if (!SelectGuildTab(*panel, inTab, "turns to the guild's " + what)) return Went::Fail("finds no " + what);
                  return Went::Next();
                }};
  };
  Play(guildTab_, Join({
      {OnLobby("guild button", "OnGuild", "opens the guild panel with the lobby's guild button",
               "finds no guild button on the lobby"),
       // A member's day begins with its check-in, in the guild it joined
       // in an earlier run; one made today is not made again.
       {.name = "member view",
        .done = [&] { return checkedIn; },
        .wait = [&]() -> engine::Component* {
          // The own row has to be found as well as the view being shown, because the view can be
          // up before its rows are filled. The press then looks the row up again.
          return IsShown(members) && answered && CheckinRow(*members) ? members : nullptr;
        },
        .act =
            [&] {
              // A press that lands proves nothing about the answer yet. The next step waits for
              // the check-in record itself.
              return Tap(CheckinRow(*members), "OnCheckIn", "checks in on the own member row")
                         ? Went::Next()
                         : Went::Fail("cannot press the own member row's check-in");
            },
        .bound = kAnswerFrames,
        .late = Fails("sees no guild member view with the day's check-in")},
       {.name = "checked in",
        .when = [&] { return checkedIn && !MessageBoxControl::IsShow(); },
        .act =
            [&] {
              // The condition of this step has just found the check-in result present, so it is
              // read without another test. The guild is tested separately and counts as 0 points
              // when missing.
              engine::Log::Infof("[Game] guild checked in as a member: {} checked in today, guild points {}",
                                 guilds->GuildCheckinDataResult->AllCheckinCount(),
                                 account && account->Guild ? account->Guild->Point : 0);
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("sees the member's check-in unanswered")},
       turnTo("donation tab", "Tabs/DonationTab", "donation tab"),
       {.name = "donation",
        .wait = [&]() -> engine::Component* { return !donationRows.empty() && answered ? donations : nullptr; },
        .act =
            [&] {
              std::string listed;
              GuildQuestUI* pick = nullptr;
              // The loop runs through the whole list even after a pick, so that the log names each
              // quest row. With a done row, an open one that cannot be paid and an open one that
              // can, the third is taken.
              for (engine::Transform* cell : donationRows) {
                auto* row = cell->gameObject()->GetComponent<GuildQuestUI>();
                if (!row) continue;
                listed += (listed.empty() ? "" : ", ") + DonationRow(*row);
                const bool open = row->Button && row->Button->activeInHierarchy();
                if (!pick && open && row->StaticData() && CanPay(*row->StaticData())) pick = row;
              }
              engine::Log::Infof("[Game] donation tab: {}; contribution '20' held {}, {}", listed, Contribution(),
                                 DonationRecord());
              // No payable row ends the round as a failure instead of passing over the donation,
              // so the account needs the items for at least one open row beforehand.
              if (!pick) return Went::Fail("can pay none of the open donation rows");
              // Both values are stored before the press, because the reply arrives in a later
              // frame, when pick and the other locals are gone.
              guildTabHeld_ = Contribution();
              guildTabRow_ = std::to_string(pick->StaticData()->ID);
              if (!Tap(pick, "OnCompleteQuest",
                       fmt::format("donates item {} x{} on the donation row of quest {}", pick->StaticData()->ItemID,
                                   pick->StaticData()->Count, guildTabRow_)))
                return Went::Fail("finds no donate button on the row");
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("sees no donation row")},
       // The question is answered by the player's message-box round; the
       // reply brings the rewards.
       ReadPopup("donated",
                 [&](const std::string& inItems) {
                   // The first held figure is the one stored before the press, the second is read
                   // now. This step gets 2 x 600 = 1200 frames, since a confirming question comes
                   // before the reply.
                   engine::Log::Infof("[Game] donation of quest {} answered: {}; contribution '20' held {} -> {}, {}",
                                      guildTabRow_, inItems, guildTabHeld_, Contribution(), DonationRecord());
                 },
                 "closes the donation's rewards")
           .Within(2 * kAnswerFrames, Fails([&] { return "the donation of quest " + guildTabRow_ + " was not answered"; })),
       turnTo("quest tab", "Tabs/QuestTab", "activity quest tab"),
       {.name = "quests",
        .wait = [&]() -> engine::Component* { return !questRows.empty() && answered ? quests : nullptr; },
        .act =
            [&] {
              std::string listed;
              GuildActivityQuestItem* pick = nullptr;
              for (engine::Transform* cell : questRows) {
                auto* row = cell->gameObject()->GetComponent<GuildActivityQuestItem>();
                if (!row) continue;
                listed += (listed.empty() ? "" : ", ") + ActivityQuestRow(*row);
                // The same test as in ActivityQuestRow decides here whether a row can be picked,
                // so a row logged as waiting is not chosen.
                const bool waiting = row->Waitting && row->Waitting->activeInHierarchy();
                // The first usable row wins, be it the member's own quest or one from the pool.
                // The guild's current quest is listed but passed over.
                if (!pick && !waiting && row->Kind != GuildActivityQuestSlot::GuildNow) pick = row;
              }
              engine::Log::Infof("[Game] activity quest tab: {}; {}", listed, Text(quests->QuestCountText.get()));
              if (!pick) return Went::Fail("finds no activity quest of its own or in the pool");
              guildTabRow_ = std::to_string(pick->GuildActivityQuestData->StaticID);
              engine::Log::Info("[Player] picks the activity quest " + guildTabRow_);
              // The press is made on the row itself and gives no result to test. Whether it worked
              // shows in the next step, which waits for the detail.
              Press(*pick->gameObject());
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("sees no activity quest in its tab")},
       {.name = "quest detail",
        .wait = [&]() -> engine::Component* {
          // The info box alone is not enough: one of its four buttons must be up too, because the
          // step chooses its way by which button is shown.
          const bool detail = quests && shown(quests->InfoObject) &&
                              (shown(quests->GetQuestButton) || shown(quests->ReceiveQuestButton) ||
                               shown(quests->NotFinishButton) || shown(quests->GiveUpQuestButton));
          return detail ? quests : nullptr;
        },
        .act =
            [&] {
              engine::Log::Infof("[Game] activity quest {} detail: '{}', progress {}", guildTabRow_,
                                 Text(quests->QuestInfoText.get()), Text(quests->ProgressText.get()));
              // Claiming is tried before taking. A finished quest brings a reward popup, so the
              // round jumps to "quest claimed" and leaves out the step that waits for a newly
              // taken quest.
              if (shown(quests->ReceiveQuestButton)) {
                if (!Tap(quests, "OnReceiveQuest", "claims the finished activity quest " + guildTabRow_))
                  return Went::Fail("cannot press the activity quest's claim");
                return Went::To("quest claimed");
              }
              // Taking a quest goes on to the very next step, "quest taken", so the two have to
              // stay neighbours.
              if (shown(quests->GetQuestButton)) {
                if (!Tap(quests, "OnGetQuest", "takes the activity quest " + guildTabRow_))
                  return Went::Fail("cannot press the activity quest's take button");
                return Went::Next();
              }
              // With neither claim nor take on offer the quest is still running. There is nothing
              // to press, so both answer steps are skipped.
              engine::Log::Infof("[Game] activity quest {} is under way and not finished", guildTabRow_);
              return Went::To("skill tab");
            },
        .meanwhile = [&](int) { return quests ? Went::Stay() : Went::Fail("lost the activity quest tab"); },
        .bound = kAnswerFrames,
        .late = Fails([&] { return "sees no detail of the activity quest " + guildTabRow_; })},
       {.name = "quest taken",
        .when =
            [&] {
              // The member's record has to name the very quest that was pressed; another current
              // quest does not count. IDs are compared as text because guildTabRow_ is a string,
              // so 12 matches "12".
              const GuildActivityQuest_MemberInfo* member = ActivityMember();
              return member && member->NowQuest && std::to_string(member->NowQuest->StaticID) == guildTabRow_ &&
                     answered;
            },
        .act =
            [&] {
              // The record is read without a test because the condition has just found it. The tab
              // may be gone by now, in which case the progress is logged as empty text.
              engine::Log::Infof("[Game] activity quest {} taken: {} of the week's quests taken, progress {}",
                                 guildTabRow_, ActivityMember()->QuestCount,
                                 quests ? Text(quests->ProgressText.get()) : std::string());
              // Jumps over "quest claimed", which would wait for a reward popup that taking a
              // quest does not bring.
              return Went::To("skill tab");
            },
        .bound = kAnswerFrames,
        .late = Fails([&] { return "saw the activity quest " + guildTabRow_ + " not taken"; })},
       ReadPopup("quest claimed",
                 [&](const std::string& inItems) {
                   // Reached only by the jump from a claim. From here the round runs on into the
                   // skill tab by itself.
                   engine::Log::Infof("[Game] activity quest {} claimed: {}", guildTabRow_, inItems);
                 },
                 "closes the activity quest's rewards")
           .Within(kAnswerFrames, Fails([&] { return "the claim of the activity quest " + guildTabRow_ + " was not answered"; })),
       turnTo("skill tab", "Tabs/SkillTab", "activity skill tab"),
       {.name = "skills",
        .wait = [&]() -> engine::Component* { return !skillRows.empty() && answered ? skills : nullptr; },
        .act =
            [&] {
              std::string listed;
              GuildActivitySkillItem* pick = nullptr;
              for (engine::Transform* cell : skillRows) {
                auto* row = cell->gameObject()->GetComponent<GuildActivitySkillItem>();
                const GuildActivityQuestSkillStaticData* skill = row ? row->_GuildActivityQuestSkillStaticData : nullptr;
                if (!skill) continue;
                listed += (listed.empty() ? "" : ", ") + SkillRow(*row);
                const int level = GuildActivitySkillItem::LevelOf(skill->ID);
                // The price is that of the level to be reached, not the present one: a skill at
                // level 2 is priced with CostOf(3).
                const long long cost = GuildActivityQuestSkillLevelStaticData::CostOf(level + 1);
                // A skill at its top level is out, and a price equal to the contribution held is
                // still payable. With 60 held, a level costing 60 is picked and one costing 61 is
                // not.
                if (!pick && level < skill->MaxLv && cost <= Contribution()) pick = row;
              }
              engine::Log::Infof("[Game] activity skill tab: {}; points shown {}", listed, Text(skills->Point.get()));
              if (!pick)
                return Went::Fail(fmt::format("can raise no activity skill with the {} contribution held", Contribution()));
              // The level and the contribution are noted before the press; the next step
              // recognises the raise by comparing with them.
              guildTabHeld_ = Contribution();
              guildTabRow_ = pick->_GuildActivityQuestSkillStaticData->ID;
              guildTabLevel_ = GuildActivitySkillItem::LevelOf(guildTabRow_);
              if (!Tap(pick, "OnAddLevel", "raises the activity skill " + guildTabRow_))
                return Went::Fail("finds no raise button on the activity skill " + guildTabRow_);
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("sees no activity skill in its tab")},
       {.name = "raised",
        .when = [&] { return GuildActivitySkillItem::LevelOf(guildTabRow_) > guildTabLevel_ && answered; },
        .act =
            [&] {
              // The skill view may have closed meanwhile, so its points text is optional here,
              // while the levels and the contribution come from the account side.
              engine::Log::Infof(
                  "[Game] activity skill {} raised: level {} -> {}, contribution '20' held {} -> {}, points shown {}",
                  guildTabRow_, guildTabLevel_, GuildActivitySkillItem::LevelOf(guildTabRow_), guildTabHeld_,
                  Contribution(), skills ? Text(skills->Point.get()) : std::string());
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails([&] { return "saw the activity skill " + guildTabRow_ + " not raised"; })},
       turnTo("shop tab", "Tabs/StoreTab", "shop tab")},
      BuyShopRow("shop ", [shop]() -> engine::Component* { return shop; }, std::string(ItemStaticData::GuildContributionPoint),
                 "the guild shop", "the guild shop did not open", frame),
      {ShopsHome("home", "", "cannot get back to the lobby from the guild shop", frame)},
  }), frame);
}
