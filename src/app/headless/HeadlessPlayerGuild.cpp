/*
 * Plays one guild round by pressing the game's own UI, as founder or as joiner depending on
 * guild_. GuildRound runs frame by frame: it looks the panel, rows and guild data up afresh,
 * rebuilds the whole step list around them and hands that list to Play with guildRound_. Whatever
 * must outlast a frame therefore sits in guild… members, such as the name, icon, member count and
 * skill level noted before a press, and a later step compares the live account data with them.
 * Steps run in list order unless one jumps to another by name.
 */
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
#include "guild/screens/GuildIconSelectPanel.h"
#include "guild/screens/GuildInfoPanel.h"
#include "guild/screens/GuildJoinRequestPanel.h"
#include "guild/screens/GuildPanel.h"
#include "guild/screens/GuildSkillViews.h"
#include "foundation/ui/MessageBoxControl.h"
#include "guild/screens/JoinGuildPanel.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/screens/AccountInfoUIControl.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <fmt/format.h>

#include <array>
#include <string>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::Went;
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
  // Null until the game instance exists; callers test the result before going on to the account
  // data.
  GameControl* game = GameControl::Instance();
  return game ? game->AccountManager.get() : nullptr;
}

// An empty name doubles as "in no guild": GuildRound branches on it.
std::string OwnGuildName() {
  const ::AccountManager* root = Root();
  return root && root->AccountData && root->AccountData->Guild ? root->AccountData->Guild->GuildName : std::string();
}

// A path that isn't found counts as hidden. The test is activeInHierarchy, so a view under a
// hidden parent counts as hidden too.
bool ViewShown(GuildPanel& inPanel, const char* inPath) {
  engine::Transform* view = inPanel.transform()->Find(inPath);
  return view && view->gameObject()->activeInHierarchy();
}

std::string OwnGuildIcon() {
  const ::AccountManager* root = Root();
  return root && root->AccountData && root->AccountData->Guild ? root->AccountData->Guild->Icon : std::string();
}

// The emblem's parts as the text names them: sign, frame and background.
std::string IconPart(const std::string& inIcon, std::size_t inPart) {
  // With 'a-b-c' and part 1, the loop moves start from 0 past the first dash to 2, and the cut
  // runs up to the dash at 3, giving 'b'. Asking for part 3 runs out of dashes and gives an empty
  // string.
  std::size_t start = 0;
  for (std::size_t part = 0; part < inPart; ++part) {
    start = inIcon.find('-', start);
    if (start == std::string::npos) return std::string();
    ++start;
  }
  // For the last part find returns npos; the count is then larger than what is left, and substr
  // stops at the end of the string.
  return inIcon.substr(start, inIcon.find('-', start) - start);
}

// The emblem picker's tabs, each with its toggle's handler and the word its
// pictures' names hold.
struct EmblemTab {
  const char* name;
  const char* handler;
  const char* word;
};
// The order matters: an entry's index is compared with the picker's _TabType and also picks the
// dash-separated part of the guild's icon text.
constexpr std::array<EmblemTab, 3> kEmblemTabs{{
    {"sign", "OnTabSign", "Sign"}, {"frame", "OnTabFrame", "Frame"}, {"background", "OnTabColor", "BG"}}};

// The member view with its rows filled from the member query.
GuildInfoPanel* MemberView(GuildPanel& inPanel) {
  // The Info view is tested first, so a member panel that exists under a hidden view gives null.
  if (!ViewShown(inPanel, "Views/Info")) return nullptr;
  auto* members = inPanel.GetComponentInChildren<GuildInfoPanel>();
  // A non-null result promises a LoopScrollRect with at least one shown row. Callers rely on that
  // and read LoopScrollRect without testing it again.
  if (!IsShown(members) || !members->LoopScrollRect || members->LoopScrollRect->ShownCells().empty()) return nullptr;
  return members;
}

}  // namespace

// Finds the own row by its button: the first shown row whose check-in button is active. Null means
// no list or no such row, and the caller turns that into a failed step.
GuildMemberUIControl* HeadlessPlayer::CheckinRow(GuildInfoPanel& inMembers) {
  if (!inMembers.LoopScrollRect) return nullptr;
  for (engine::Transform* cell : inMembers.LoopScrollRect->ShownCells()) {
    auto* member = cell->gameObject()->GetComponent<GuildMemberUIControl>();
    if (member && member->CheckInButton && member->CheckInButton->activeInHierarchy()) return member;
  }
  return nullptr;
}

// Returns false without logging or pressing when the tab is missing or hidden, so each caller can
// fail with its own reason. True says the tab was pressed, not that its view is up; the steps that
// follow wait for that.
bool HeadlessPlayer::SelectGuildTab(GuildPanel& inPanel, const char* inTab, const std::string& inWhat) {
  engine::Transform* tab = inPanel.transform()->Find(inTab);
  if (!tab || !tab->gameObject()->activeInHierarchy()) return false;
  engine::Log::Info("[Player] " + inWhat);
  Press(*tab->gameObject());
  return true;
}

// An empty result means the founding can be paid; otherwise the text is the reason the round fails
// with. Holding exactly the cost is enough.
std::string HeadlessPlayer::FoundingPrice() {
  const ::AccountManager* root = Root();
  const ::AccountData* data = root && root->AccountData ? root->AccountData.get() : nullptr;
  const std::int64_t cost = PublicVariableStaticData::CreateGuildGold();
  // An account that isn't loaded counts as holding 0, so it fails against any cost above zero.
  const std::int64_t held = data && data->Info ? data->Info->Gold() : 0;
  if (held >= cost) return std::string();
  return fmt::format("holds {} diamonds, too few for the founding's {}", held, cost);
}

// Builds the three founding steps: turn to the tab, fill in and send the form, wait for the new
// guild. The steps are returned and run after this function has ended, so their lambdas copy
// inPanel and form; capturing these by reference would leave them dangling.
HeadlessPlayer::Steps HeadlessPlayer::FoundGuild(std::function<GuildPanel*()> inPanel) {
  // Gives the form only once it is shown and has its name field, which lets the step's action
  // write to Name directly.
  const auto form = [inPanel]() -> CreateGuildPanel* {
    GuildPanel* panel = inPanel();
    auto* found = panel ? panel->GetComponentInChildren<CreateGuildPanel>() : nullptr;
    return IsShown(found) && found->Name ? found : nullptr;
  };
  return {
      {.name = "founding tab",
       .when = [inPanel] { return inPanel() != nullptr; },
       .act =
           [this, inPanel] {
             // The .when above has just seen a panel, so it can be dereferenced here. While there
             // is none, .meanwhile fails the round instead of waiting.
             return SelectGuildTab(*inPanel(), "Tabs/CreateTab", "turns to the guild founding form")
                        ? Went::Next()
                        : Went::Fail("finds no founding tab");
           },
       .meanwhile = [](int) { return Went::Fail("lost the guild panel while founding a guild"); }},
      {.name = "founding form",
       .wait = form,
       .act =
           [this, form] {
             const ::AccountManager* root = Root();
             const ::AccountData* data = root && root->AccountData ? root->AccountData.get() : nullptr;
             // The guild takes the player's own name. It is kept in a member because the 'founded'
             // step compares the account's guild name with it in a later frame.
             guildName_ = data && data->Info ? data->Info->Name : std::string();
             form()->Name->SetText(guildName_);
             if (!Tap(form(), "OnCreateGuild", "founds the guild '" + guildName_ + "'"))
               return Went::Fail("finds no found button");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no guild founding form")},
      {.name = "founded",
       .when =
           [this, inPanel] {
             GuildPanel* panel = inPanel();
             // Both signs are needed: the account must carry the new name and the member view must
             // have rows, since the log line below counts those rows through MemberView's result.
             return panel && MemberView(*panel) && OwnGuildName() == guildName_;
           },
       .act =
           [this, inPanel] {
             GuildPanel& panel = *inPanel();
             engine::Log::Infof("[Game] guild founded: '{}', member view with {} member(s), requests tab {}",
                                guildName_, MemberView(panel)->LoopScrollRect->ShownCells().size(),
                                ViewShown(panel, "Tabs/RequestsTab") ? "shown" : "hidden");
             return Went::Next();
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no member view of the founded guild")},
  };
}

// The steps below capture this call's locals by reference, which holds because the list is built
// and played within the same call. Nothing that refers to these locals may be kept for the next
// frame.
void HeadlessPlayer::GuildRound(int frame) {
  if (guild_ == GuildRole::None || guildRound_.Over()) return;
  // Returning here leaves Play uncalled, so the guild round makes no progress until the earlier
  // rounds are done and the game is initialised.
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || GameControl::IsNotInit_ForBot()) return;
  GuildPanel* panel = FirstShown<GuildPanel>();
  ::AccountManager* root = Root();
  Guild::GuildManager* guilds = root ? root->GuildManager.get() : nullptr;
  const std::string own = OwnGuildName();
  // Null in any frame where the member view is hidden or still without rows; the steps that wait
  // on members thereby wait for a filled list.
  GuildInfoPanel* members = panel ? MemberView(*panel) : nullptr;
  auto* requests = panel ? panel->GetComponentInChildren<GuildJoinRequestPanel>() : nullptr;
  const std::vector<engine::Transform*> requestRows =
      IsShown(requests) && requests->LoopScrollRect ? requests->LoopScrollRect->ShownCells()
                                                    : std::vector<engine::Transform*>();
  auto* finder = panel ? panel->GetComponentInChildren<JoinGuildPanel>() : nullptr;
  const std::vector<engine::Transform*> finderRows =
      IsShown(finder) && finder->LoopScrollRect ? finder->LoopScrollRect->ShownCells() : std::vector<engine::Transform*>();
  // Also proves that guilds and its check-in result are non-null, which the 'checked in' step uses
  // when it logs the count.
  const bool checkedIn = guilds && guilds->GuildCheckinDataResult && guilds->GuildCheckinDataResult->CheckinData.Checkined;
  GuildIconSelectPanel* picker = panel && IsShown(panel->GuildIconSelectPanel.get()) ? panel->GuildIconSelectPanel.get() : nullptr;
  GuildDataUIControl* view = members ? members->GuildDataUIControl.get() : nullptr;
  // A later founder round changes the guild's emblem in the picker: a new
  // picture of each part, the picture shown in the tab's cells that the
  // emblem does not wear.
  Steps emblem{
      {.name = "emblem",
       .wait = [&]() -> engine::Component* {
         return view && view->ChangeIconButton && view->ChangeIconButton->activeInHierarchy() ? view : nullptr;
       },
       .act =
           [&] {
             // Noted before the picker opens. The old icon serves twice: each pick avoids the part
             // it already wears, and 'emblem changed' waits for the account's icon to differ from
             // it.
             guildIcon_ = OwnGuildIcon();
             return Tap(view, "OnChangeIcon", "presses the guild view's emblem button as the leader")
                        ? Went::Next()
                        : Went::Fail("cannot press the guild view's emblem button");
           },
       .bound = kAnswerFrames,
       .late = Fails("sees no emblem button on the leader's guild view")}};
  // Adds two steps for each tab: turn to it, then pick a picture in it.
  for (std::size_t part = 0; part < kEmblemTabs.size(); ++part) {
    const EmblemTab& tab = kEmblemTabs[part];
    // Copies part, because the loop variable is gone by the time Play runs the steps; picker and
    // the table entry outlive the loop and may be held by reference.
    const auto cell = [&picker, &tab, part, this]() -> GuildIconItem* {
      if (!picker || static_cast<std::size_t>(picker->_TabType) != part) return nullptr;
      for (GuildIconItem* item : picker->gameObject()->GetComponentsInChildren<GuildIconItem>()) {
        // For example, with the worn icon 'Sign1-Frame2-BG3' on the frame tab (part 1), 'Sign1'
        // lacks the word 'Frame', 'Frame2' is the part already worn, and 'Frame4' would be taken.
        const std::string name = item->PictureName();
        if (IsShown(item) && name.find(tab.word) != std::string::npos && name != IconPart(guildIcon_, part)) return item;
      }
      return nullptr;
    };
    // The press answers Stay rather than Next, so what ends this step is the picker itself
    // reporting the tab in _TabType. A tab that is already open needs no press.
    emblem.push_back({.name = std::string("emblem ") + tab.name + " tab",
                      .done = [&picker, part] { return picker && static_cast<std::size_t>(picker->_TabType) == part; },
                      .wait = [&picker]() -> engine::Component* { return picker; },
                      .act =
                          [this, &picker, &tab] {
                            // The toggle is found through the handler wired to it, so the handler
                            // names in kEmblemTabs must match the picker's own.
                            engine::Toggle* toggle = headless_player::WiredTo(picker, &engine::Toggle::onValueChanged, tab.handler);
                            return PressTab(toggle, fmt::format("turns to the emblem picker's {} tab", tab.name))
                                       ? Went::Stay()
                                       : Went::Fail(fmt::format("finds no {} tab on the emblem picker", tab.name));
                          },
                      .bound = kAnswerFrames,
                      .late = Fails(fmt::format("cannot turn to the emblem picker's {} tab", tab.name))});
    // The cell is looked up again when the step acts, and the step waits until a shown picture
    // fits, which covers a tab whose cells are still filling.
    emblem.push_back({.name = std::string("emblem ") + tab.name,
                      .wait = [cell]() -> engine::Component* { return cell(); },
                      .act =
                          [this, cell, &tab] {
                            GuildIconItem* item = cell();
                            return Tap(item, "OnSelect", fmt::format("picks the {} '{}'", tab.name, item->PictureName()))
                                       ? Went::Next()
                                       : Went::Fail(fmt::format("cannot press a {} of the emblem picker", tab.name));
                          },
                      .bound = kAnswerFrames,
                      .late = Fails(fmt::format("sees no other {} in the emblem picker", tab.name))});
  }
  emblem.push_back({.name = "emblem confirm",
                    .wait = [&picker]() -> engine::Component* { return picker; },
                    .act = [this, &picker] {
                      return Tap(picker, "OnConfirm", "confirms the emblem") ? Went::Next()
                                                                             : Went::Fail("finds no confirm button on the emblem picker");
                    }});
  // Judged by the account's guild data, not by the picker, so the confirm press alone doesn't pass
  // for a changed emblem.
  emblem.push_back({.name = "emblem changed",
                    .when = [this] { return OwnGuildIcon() != guildIcon_; },
                    .act =
                        [this, &own] {
                          engine::Log::Infof("[Game] guild emblem changed: '{}', '{}' -> '{}'", own, guildIcon_, OwnGuildIcon());
                          return Went::Next();
                        },
                    .bound = kAnswerFrames,
                    .late = Fails("sees the guild's emblem unchanged")});
  // Then the guild's skills, from the member view's skill button: the first
  // skill the guild's points raise, raised once.
  const ::AccountData* account = root ? root->AccountData.get() : nullptr;
  // Points into the account's own guild data, read anew each frame; this is why the skill steps
  // see points and levels change between frames.
  const Guild::GuildData* guild = account && account->Guild ? &*account->Guild : nullptr;
  // Gives the first shown skill row that can be raised now, or null while the skills view is
  // closed or nothing qualifies.
  const auto raisable = [members, guild]() -> LevelSkillItem* {
    if (!members || !guild || !members->SkillsView || !members->SkillsView->activeInHierarchy()) return nullptr;
    for (const engine::Ref<LevelSkillItem>& row : members->SkillItems) {
      const std::size_t skill = static_cast<std::size_t>(row ? row->_SkillType : Guild::GuildStaticData::SkillType{});
      // A skill beyond the end of the guild's list counts as level 0.
      const int32_t level = skill < guild->Skills.size() ? guild->Skills[skill] : 0;
      // A skill must be below the guild's own level, and the cost of its next level must not
      // exceed the guild's points. In a level 3 guild a skill at 3 is passed over, while one at 2
      // is taken if the cost looked up for level 2 is covered.
      if (IsShown(row.get()) && level < guild->Level && Guild::GuildStaticData::GetSkillLevelUpCost(level) <= guild->Point)
        return row.get();
    }
    return nullptr;
  };
  // Answers -1 without a guild or for a skill outside the list. As the noted level is never below
  // -1, finding a higher one also proves the guild is there, and 'skill raised' can read its
  // points.
  const auto skillLevel = [guild](std::size_t inSkill) {
    return guild && inSkill < guild->Skills.size() ? guild->Skills[inSkill] : -1;
  };
  emblem.push_back({.name = "skills",
                    .wait = [members]() -> engine::Component* { return members; },
                    .act =
                        [this, members] {
                          return Tap(members, "OnGuildSkills", "opens the guild's skills from the member view")
                                     ? Went::Next()
                                     : Went::Fail("finds no guild skill button on the leader's member view");
                        },
                    .bound = kAnswerFrames,
                    .late = Fails("sees no member view for the guild's skills")});
  emblem.push_back({.name = "skill",
                    .wait = [raisable]() -> engine::Component* { return raisable(); },
                    .act =
                        [this, raisable, skillLevel, guild] {
                          LevelSkillItem* row = raisable();
                          // Skill, level and points are noted before the press, since afterwards
                          // the guild data may already hold the new values; the next step compares
                          // and logs against them.
                          guildSkill_ = static_cast<std::size_t>(row->_SkillType);
                          guildSkillLevel_ = skillLevel(guildSkill_);
                          guildPoints_ = guild->Point;
                          return Tap(row, "OnLvUp",
                                     fmt::format("raises the guild skill {} from level {} with {} guild points", guildSkill_,
                                                 guildSkillLevel_, guildPoints_))
                                     ? Went::Next()
                                     : Went::Fail("cannot press the guild skill's raise");
                        },
                    .bound = kAnswerFrames,
                    .late = Fails([guild] {
                      return fmt::format("sees no guild skill its {} points raise", guild ? guild->Point : 0);
                    })});
  // Waits for two things: the level must have risen above the noted one, and no message box may be
  // showing when the close button is pressed.
  emblem.push_back({.name = "skill raised",
                    .when = [this, skillLevel] { return skillLevel(guildSkill_) > guildSkillLevel_ && !MessageBoxControl::IsShow(); },
                    .act =
                        [this, members, guild, skillLevel] {
                          engine::Log::Infof("[Game] guild skill {} raised to level {}: guild points {} -> {}", guildSkill_,
                                             skillLevel(guildSkill_), guildPoints_, guild->Point);
                          return Tap(members, "OnCloseGuildSkills", "closes the guild's skills") ? Went::Done()
                                                                                                  : Went::Fail("finds no close button on the guild's skills");
                        },
                    .bound = kAnswerFrames,
                    .late = Fails("sees the guild skill not raised")});
  // Join chains the groups into one list in this order. Went::To finds its target by step name, so
  // renaming 'joined', 'requests tab', 'ask' or 'emblem' means changing the jumps as well. The
  // founder's and the joiner's parts share the list; each path ends in Done or jumps so that it
  // doesn't run into the other's steps.
  Play(guildRound_, Join({
      {OnLobby("guild button", "OnGuild", "opens the guild panel with the lobby's guild button",
               "finds no guild button on the lobby"),
       // Without a guild the panel opens on its finder; in one, on the
       // guild's member view, and the round goes on from there.
       {.name = "panel",
        .wait = [&]() -> engine::Component* {
          // A guild name alone isn't enough: the member view must have rows too, because the steps
          // jumped to from here work on that view.
          const bool shown = panel && (ViewShown(*panel, "Views/Finder") || (!own.empty() && members));
          return shown ? panel : nullptr;
        },
        .act =
            [&] {
              if (!own.empty()) {
                // Remembered for the 'checked in' step, where it decides whether the round goes on
                // to the emblem and the skills.
                guildExisted_ = true;
                engine::Log::Infof("[Game] in the guild '{}' already: the {} goes on from its member view", own,
                                   guild_ == GuildRole::Join ? "member" : "founder");
                return Went::To(guild_ == GuildRole::Join ? "joined" : "requests tab");
              }
              // The joiner skips founding, requests and emblem. The founder first checks the
              // price, so that too few diamonds end the round with both amounts in the message,
              // before any form is filled in.
              if (guild_ == GuildRole::Join) return Went::To("ask");
              const std::string price = FoundingPrice();
              if (!price.empty()) return Went::Fail(price);
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("sees no guild panel with its guild finder")}},
      FoundGuild([panel] { return panel; }),
      {{.name = "requests tab",
        .wait = [&] { return panel; },
        .act =
            [&] {
              // The tab's presence doubles as a check of leadership: a missing or hidden tab fails
              // the round here.
              return SelectGuildTab(*panel, "Tabs/RequestsTab", "turns to the guild's join requests")
                         ? Went::Next()
                         : Went::Fail("finds no join-request tab as the guild's leader");
            },
        .meanwhile = [](int) { return Went::Fail("lost the guild panel"); }},
       {.name = "requests",
        .when = [&] { return IsShown(requests) && requests->LoopScrollRect; },
        .bound = kAnswerFrames,
        .late = Fails("sees no join-request list")},
       // The request comes from a second game started once the guild is
       // founded; the founder asks for the list again now and then.
       {.name = "request",
        .when = [&] { return !requestRows.empty(); },
        .act =
            [&] {
              // Requests and finder use the same row class. Here the row must carry the asking
              // player's account; the 'ask' step needs its guild data instead.
              auto* row = requestRows.front()->gameObject()->GetComponent<JoinGruildRequestUI>();
              if (!row || !row->AccountInfoUIControl) return Went::Fail("finds a join-request row without its player");
              const std::string asking = row->AccountInfoUIControl->AccountInfo().Name;
              // Counted before the press, so that 'accepted' can wait for a larger number. With no
              // member list loaded it falls back to 1, and the step then waits for a second
              // member.
              guildMembers_ = guilds && guilds->GuildMembers ? guilds->GuildMembers->Accounts.size() : 1;
              if (!Tap(row, "OnConfirm", "accepts the join request of '" + asking + "'"))
                return Went::Fail("finds no accept button on the join request");
              return Went::Next();
            },
        .meanwhile =
            [&](int inWaited) {
              // Asks anew at waited frames such as 90, 180 and 270, and just while the request
              // list is shown. Stay keeps the step waiting until a row comes or the bound runs
              // out.
              if (inWaited % kRequeryFrames == 0 && IsShown(requests)) requests->QureyData();
              return Went::Stay();
            },
        .bound = kRequestFrames,
        .late = Fails("saw no join request come")},
       {.name = "accepted",
        .when = [&] { return guilds && guilds->GuildMembers && guilds->GuildMembers->Accounts.size() > guildMembers_; },
        .act =
            [&] {
              // The panel is tested again because the condition above looks at the guild manager's
              // data alone and can hold with the panel gone.
              return panel && SelectGuildTab(*panel, "Tabs/InfoTab", "turns back to the member view")
                         ? Went::Next()
                         : Went::Fail("finds no member tab");
            },
        .bound = kAnswerFrames,
        .late = Fails("sees the guild still without its new member")},
       // A day's check-in made already (in an earlier run) is not made again.
       {.name = "check in",
        .done = [&] { return checkedIn; },
        .wait = [&]() -> engine::Component* {
          // The manager's list may have grown before the view shows it, so this counts the shown
          // rows: with 1 member noted before, it takes 2 rows.
          return members && members->LoopScrollRect->ShownCells().size() > guildMembers_ ? members : nullptr;
        },
        .act =
            [&] {
              // members can't be null here, as the wait above gave it in this same frame.
              GuildMemberUIControl* member = CheckinRow(*members);
              engine::Log::Infof("[Game] member view: {} members", members->LoopScrollRect->ShownCells().size());
              if (member && Tap(member, "OnCheckIn", "checks in on the own member row")) return Went::Next();
              return Went::Fail("finds no check-in button on the own member row");
            },
        .bound = kAnswerFrames,
        .late = Fails("sees no member view with both members")},
       {.name = "checked in",
        .when = [&] { return checkedIn; },
        .act =
            [&] {
              engine::Log::Infof("[Game] guild checked in: '{}', {} checked in today", own,
                                 guilds->GuildCheckinDataResult->AllCheckinCount());
              // A guild founded in this round ends here; one that existed before goes on to a new
              // emblem and a skill raise.
              return guildExisted_ ? Went::To("emblem") : Went::Done();
            },
        .bound = kAnswerFrames,
        .late = Fails("sees the check-in unanswered")}},
      emblem,
      {
       {.name = "ask",
        .when = [&] { return !finderRows.empty(); },
        .act =
            [&] {
              // Takes the first guild offered. The row must have its guild view, whose shown name
              // goes into the log text.
              auto* row = finderRows.front()->gameObject()->GetComponent<JoinGruildRequestUI>();
              if (!row || !row->GuildDataUIControl) return Went::Fail("finds a finder row without its guild");
              if (!Tap(row, "OnConfirm",
                       "asks to join the guild shown as '" + Text(row->GuildDataUIControl->Name.get()) + "'"))
                return Went::Fail("finds no join button on the finder's first guild");
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("sees no guild offered in the finder")},
       // The panel's member poll (every 20 s of real time) brings the guild.
       {.name = "joined",
        .when = [&] { return members && !own.empty(); },
        .act =
            [&] {
              // Reached after asking, or straight from the 'panel' step when the joiner was in a
              // guild already. The logged tab state tells whether this member is shown the
              // requests tab.
              engine::Log::Infof("[Game] guild joined: '{}', member view with {} member(s), requests tab {}", own,
                                 members->LoopScrollRect->ShownCells().size(),
                                 ViewShown(*panel, "Tabs/RequestsTab") ? "shown" : "hidden");
              return Went::Done();
            },
        .bound = kPollFrames,
        .late = Fails("saw the panel not switch to the guild's member view")}},
  }), frame);
}
