/*
 * Takes the leader hero through the hub: a class-up, a skill upgrade, a star node, and a skin that
 * is bought in the store and put on. HeroScreens looks up the shown views on each call, builds the
 * step list and gives it to Play with heroRound_, which tells when the round is over. Before a
 * press the steps note class, level, points, money or fight value in members, and the answer step
 * compares the account with those notes. The account is the proof of success, not the press. The
 * hub has to be open first, because its tabs lead to the later views.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "hero/StarManager.h"
#include "hero/model/RoleData.h"
#include "hero/model/SkillData.h"
#include "hero/model/StarData.h"
#include "hero/model/StarInfo.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "hero/screens/looks/RoleFashionUIControl.h"
#include "hero/screens/skills/SkillEquipSetUIControl.h"
#include "hero/screens/skills/SkillInfoUIControl.h"
#include "hero/screens/training/RoleTrainingPanel.h"
#include "hero/screens/training/RoleTrainingUI_Ability.h"
#include "hero/screens/training/RoleTrainingUI_ClassUp.h"
#include "hero/screens/training/StarUIControl.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"
#include "store/screens/ShopUIControl.h"
#include "store/screens/StoreUIControl.h"

#include <fmt/format.h>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::Went;

namespace {

// A request of the round that gets no answer within this many frames (at
// the usual 30 a second) has failed.
constexpr int kAnswerFrames = 600;

// Null as long as there is no game or no account. Existing is used here, and its result is tested
// before anything is read from it.
AccountData* Account() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountData() : nullptr;
}

// Looks the hero up by ID on each call. The answer steps rely on that: they see the class or skin
// as it is now, not as it was when the step was pressed.
RoleData* Hero(const std::string& inID) {
  AccountData* data = Account();
  return data ? data->GetRoleDataByID(inID) : nullptr;
}

// Each link of the chain is tested before the next is followed, so the result is null until the
// star data can be reached.
const StarInfo* Chart() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager && game->StarManager() ? game->StarManager()->StarInfo() : nullptr;
}

// The first node of the shown page the account can open now: locked, not
// its page's closing node, its parent open, the account's level and star
// points enough.
StarItemIcon* OpenableNode(const StarUIControl* inChart) {
  // Works from two sources: the icons say which nodes the page shows, the chart and the account
  // say which of them may be opened. If either side is missing the result is null.
  const StarInfo* chart = Chart();
  const AccountData* data = Account();
  if (!inChart || !chart || !data || !data->Info) return nullptr;
  for (const auto& icon : inChart->StarItemIcons) {
    const StarData* row = icon ? icon->StarData : nullptr;
    // Nodes without data, hidden nodes, the page's closing node and nodes already open drop out
    // before any cost is looked at.
    if (!row || !IsShown(icon.get()) || row->IsLastStar() || icon->IsEquip()) continue;
    // A Junction of "-1" means that no parent is required. Both limits are inclusive: at account
    // level 10 with 5 points, a node asking for level 10 and 5 points qualifies, and one asking
    // for 6 points does not.
    if ((row->Junction == "-1" || chart->IsEquip(StarUIControl::RoleType(), row->Junction)) &&
        data->Info->Level >= row->Level && chart->DKP >= row->NeedCount)
      return icon.get();
  }
  // Null covers a page that is fully open as well as one that is too dear; the star node step
  // fails the round in both cases.
  return nullptr;
}

// The skin the round puts on, and the shop page's row that sells it.
constexpr const char* kSkin = "503";
// Change the two together: the store step buys by this row, while picking, wearing and the final
// check go by the skin's ID.
constexpr const char* kSkinRow = "Shop3_Skin503";

// Finds the shown cell of a skin. Null means the view is closed or has no such cell on screen,
// which the skin step takes as a reason to go on waiting.
RoleFashionItem* SkinCell(const RoleFashionUIControl* inSkins, std::string_view inSkin) {
  if (!inSkins) return nullptr;
  for (RoleFashionItem* cell : inSkins->gameObject()->GetComponentsInChildren<RoleFashionItem>())
    if (IsShown(cell) && cell->FashionID() == inSkin) return cell;
  return nullptr;
}

// The hero's fight value as the client reckons it from the account.
std::string ReckonedFightValue(const std::string& inHero) {
  RoleData* hero = Hero(inHero);
  AccountData* data = Account();
  // The cast cuts off any fraction, so 1234.7 is printed as 1234. A missing hero or account gives
  // empty text, not 0, which keeps it apart from a real value.
  return hero && data ? fmt::format("{}", static_cast<int64_t>(hero->FightValue(data, true))) : std::string();
}

// An unknown hero counts as not owning the skin.
bool OwnsSkin(const std::string& inHero, std::string_view inSkin) {
  const RoleData* hero = Hero(inHero);
  return hero && hero->SkinIDs.contains(std::string(inSkin));
}

// The store being open is not enough, since it has other tabs. The purchase may start only when
// the shop panel itself is on screen.
engine::Component* ShownShopPage() {
  StoreUIControl* store = FirstShown<StoreUIControl>();
  return store && IsShown(store->ShopPanel.get()) ? store->ShopPanel.get() : nullptr;
}

}  // namespace

// Reads the fight value as the hub displays it. The callback fills a local, so this depends on
// GetPanel calling it before it returns. Without a hub or its label the result is empty text.
std::string HeadlessPlayer::HubFightValue() {
  std::string shown;
  RoleUIControl::GetPanel([&](RoleUIControl* hub) {
    if (hub && hub->AttackValue) shown = hub->AttackValue->text;
  });
  return shown;
}

// Runs the hero round for one frame. The steps refer to this call's locals by reference, so
// whatever has to last until an answer arrives is stored in the hero, skill and star members.
void HeadlessPlayer::HeroScreens(int frame) {
  if (!heroScreens_ || heroRound_.Over() || !LobbyStepsDone()) return;
  // The round touches lobby views only, so it rests while another scene is active or the game is
  // not initialised.
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  AccountData* data = Account();
  // The guard also serves the steps below: they use data without testing it, and the last one
  // dereferences lobby.
  if (!lobby || !lobby->IsStartLobbyDone() || !data) return;
  RoleUIControl* hub = FirstShown<RoleUIControl>();
  RoleTrainingPanel* training = FirstShown<RoleTrainingPanel>();
  // The ability and class-up views are both reached through the training panel, so having a
  // pointer does not mean being on screen. The steps pass them through shown.
  RoleTrainingUI_Ability* ability = training ? training->RoleTrainingUI_Ability.get() : nullptr;
  RoleTrainingUI_ClassUp* classUp = training ? training->RoleTrainingUI_ClassUp.get() : nullptr;
  SkillEquipSetUIControl* skills = FirstShown<SkillEquipSetUIControl>();
  SkillInfoUIControl* skill = skills ? skills->SkillInfoUIControl.get() : nullptr;
  StarUIControl* stars = FirstShown<StarUIControl>();
  RoleFashionUIControl* skins = FirstShown<RoleFashionUIControl>();
  // The stated return type brings the different view types down to the one a wait gives back, and
  // a view that is missing or hidden becomes null.
  const auto shown = [](auto* inView) -> engine::Component* { return IsShown(inView) ? inView : nullptr; };
  Play(heroRound_, Join({
      LeaderHub("its class, skills, star chart and skins", true, [this](const std::string& inLeader) {
        // The steps that follow look up, compare and log by this ID, so the hub step has to come
        // first.
        heroID_ = inLeader;
      }),
      {
          // The ability view offers the class-up once the hero's fragments
          // are enough; its button is the view's summon button.
          {.name = "class-up view",
           .wait = [&] { return shown(ability); },
           .act =
               [&] {
                 // These are the figures from before the class-up. They are taken here because the
                 // answer replaces them in the account; a hero that is not found is noted as class
                 // 0.
                 const RoleData* hero = Hero(heroID_);
                 heroClass_ = hero ? hero->Class : 0;
                 heroFightValue_ = HubFightValue();
                 heroMoney_ = headless_player::Held("1");
                 // The hub offers the button only with enough fragments, so a failed press here
                 // usually means the hero is short of them, and the round ends.
                 if (!Tap(training, "OnClassUp", "opens the class-up view of hero '" + heroID_ + "'"))
                   return Went::Fail(fmt::format("cannot open the class-up of hero '{}' at class {}: its button is hidden",
                                                 heroID_, heroClass_));
                 return Went::Next();
               }},
          {.name = "class-up",
           .wait = [&] { return shown(classUp); },
           .act =
               [&] {
                 // Both fight values are texts of the view, the second being its forecast. The
                 // answer step logs the value the hub shows afterwards, which can be held against
                 // it.
                 engine::Log::Infof("[Game] class-up view of hero '{}': fragments {}, money {}, fight value {} -> {}",
                                    heroID_, headless_player::Text(classUp->FragmentCount.get()),
                                    headless_player::Text(classUp->CostMoneyText.get()),
                                    headless_player::Text(classUp->AttackValue_Now.get()),
                                    headless_player::Text(classUp->AttackValue_Next.get()));
                 return Tap(classUp, "OK", "confirms the class-up") ? Went::Next()
                                                                     : Went::Fail("cannot confirm the class-up");
               }},
          // The answer takes the panel back to its ability view.
          AnsweredStep(
              "class-up answer", [&] { return Hero(heroID_) && Hero(heroID_)->Class > heroClass_ && shown(ability); },
              [&] {
                // No null test is needed, since the condition of this step has just found the hero
                // with a higher class than the one noted.
                const RoleData* hero = Hero(heroID_);
                engine::Log::Infof("[Game] hero '{}' class-up: class {} -> {}, money {} -> {}, fight value {} -> {}",
                                   heroID_, heroClass_, hero->Class, heroMoney_, headless_player::Held("1"),
                                   heroFightValue_, HubFightValue());
                return Went::Next();
              },
              "the class-up was not answered"),
          {.name = "skill tab",
           .done = [&] { return skills != nullptr; },
           .wait = [&] { return hub; },
           .act = [&] {
             // The result of the press is not looked at. The step stays until the skill view is on
             // screen, and is skipped outright if it already is.
             Tap(hub, "OnClickSkill", "opens the hub's skill tab", true);
             return Went::Stay();
           }},
          // The first row of the page is the hero's first skill.
          {.name = "skill detail",
           .wait = [&] { return shown(skills); },
           .act =
               [&] {
                 // The first entry is taken to be the skill in the page's first row, which is the
                 // one whose detail the press opens. If the two orders differed, the answer step
                 // would watch the wrong skill.
                 const std::vector<SkillData> learned = data->Skills.GetUsedSkills(heroID_);
                 if (learned.empty()) return Went::Fail("hero '" + heroID_ + "' has no skill to upgrade");
                 // The genre is the key for finding the skill again after the upgrade, and the
                 // level is the mark it has to pass.
                 skillGenre_ = learned.front().Genre;
                 skillLevel_ = learned.front().Level;
                 heroFightValue_ = HubFightValue();
                 heroMoney_ = headless_player::Held("1");
                 return Tap(skills, "OnShowInfo", "opens skill " + skillGenre_ + " at level " + std::to_string(skillLevel_))
                            ? Went::Next()
                            : Went::Fail("cannot open the skill's detail");
               }},
          {.name = "skill upgrade",
           .wait = [&] { return shown(skill); },
           .act =
               [&] {
                 // The price logged is the text on the view, while the money actually spent shows
                 // in the before and after figures of the answer step.
                 engine::Log::Infof("[Game] skill {} detail: {}, upgrade for {} money", skillGenre_,
                                    headless_player::Text(skill->LevelText.get()),
                                    headless_player::Text(skill->CostMoneyText.get()));
                 return Tap(skill, "OnLevelUp", "upgrades skill " + skillGenre_) ? Went::Next()
                                                                                 : Went::Fail("cannot press the skill's upgrade");
               }},
          AnsweredStep(
              "skill answer",
              [&] {
                // A noted level of 3 needs at least 4 here. The detail must also be on screen
                // again, because the next steps close it.
                const SkillData* learned = data->Skills.GetSkillData(heroID_, skillGenre_);
                return learned && learned->Level > skillLevel_ && shown(skill);
              },
              [&] {
                // The skill is read without a test because the condition found it just before.
                engine::Log::Infof("[Game] skill {} of hero '{}' upgraded: level {} -> {}, money {} -> {}, fight value {} -> {}",
                                   skillGenre_, heroID_, skillLevel_, data->Skills.GetSkillData(heroID_, skillGenre_)->Level,
                                   heroMoney_, headless_player::Held("1"), heroFightValue_, HubFightValue());
                return Went::Next();
              },
              "the skill upgrade was not answered"),
          {.name = "skill closed",
           .done = [&] { return !shown(skill); },
           .wait = [&] { return shown(skill); },
           .act = [&] {
             // The step stays after the press and ends once the detail is really gone; going on at
             // once could press a hub tab while it is still open.
             return Tap(skill, "OnClose", "closes the skill's detail") ? Went::Stay()
                                                                      : Went::Fail("cannot close the skill's detail");
           }},
          // The star tab asks the server for the chart before it shows it.
          {.name = "star tab",
           .done = [&] { return stars != nullptr; },
           .busy = [] { return ConnectionUI::IsShow(); },
           .wait = [&] { return hub; },
           .act =
               [&] {
                 // The step remains here until the chart is up. It reports itself busy during the
                 // request, and fails after 600 frames without a chart.
                 Tap(hub, "OnClickStar", "opens the hub's star chart", true);
                 return Went::Stay();
               },
           .bound = kAnswerFrames,
           .late = Fails("the star chart did not open")},
          {.name = "star node",
           .wait = [&] { return shown(stars); },
           .act =
               [&] {
                 // The node is searched for once, in this step; after that only its ID is used,
                 // because the pointer is not kept between frames.
                 StarItemIcon* node = OpenableNode(stars);
                 const StarInfo* chart = Chart();
                 if (!node || !chart)
                   return Went::Fail(fmt::format("finds no star node to open with {} star points",
                                                 chart ? chart->DKP : 0));
                 // The ID and the points are noted before the pick. The points are copied as a
                 // number, so the later change in the chart does not alter them.
                 starNode_ = node->StarData->StarID;
                 starPoints_ = chart->DKP;
                 heroFightValue_ = HubFightValue();
                 // This only selects the node. The star points are spent by the open button in the
                 // next step.
                 return Tap(node, "OnItemClick", fmt::format("picks star node {} for {} star points", starNode_,
                                                             node->StarData->NeedCount))
                            ? Went::Next()
                            : Went::Fail("cannot pick the star node");
               }},
          {.name = "open node",
           .wait = [&] { return shown(stars); },
           .act = [&] {
             return Tap(stars, "ClickOpenButton", "opens star node " + starNode_) ? Went::Next()
                                                                                  : Went::Fail("cannot press the star chart's open button");
           }},
          // The answer's box is answered like every box.
          AnsweredStep(
              "star answer",
              [&] {
                // Success is read from the chart with the same IsEquip test that OpenableNode uses
                // for a parent node, not from how the icon looks.
                const StarInfo* chart = Chart();
                return chart && chart->IsEquip(StarUIControl::RoleType(), starNode_);
              },
              [&] {
                engine::Log::Infof("[Game] star node {} open: star points {} -> {}, fight value {} -> {}", starNode_,
                                   starPoints_, Chart()->DKP, heroFightValue_, HubFightValue());
                return Went::Next();
              },
              "the star node was not opened"),
          {.name = "skins tab",
           .done = [&] { return skins != nullptr; },
           .wait = [&] { return hub; },
           .act =
               [&] {
                 // As with the other hub tabs, the step ends when the view is shown, not when the
                 // press is made.
                 Tap(hub, "OnFashion", "opens the hub's skins", true);
                 return Went::Stay();
               }},
          // The skin the store sells for the hero, bought first when the
          // hero has it not.
          {.name = "skin",
           .wait = [&]() -> engine::Component* { return SkinCell(skins, kSkin); },
           .act =
               [&] {
                 // The hero is needed only for the log line here, so a missing one just prints an
                 // empty skin.
                 const RoleData* hero = Hero(heroID_);
                 engine::Log::Infof("[Game] skins of hero '{}': {}, wearing '{}'", heroID_,
                                    headless_player::Text(skins->SkinCount.get()), hero ? hero->SkinID : std::string());
                 // The skins tab shows no fight value: the hero's own is read.
                 heroFightValue_ = ReckonedFightValue(heroID_);
                 // Picking selects the skin in the view and does not put it on; that takes the use
                 // button further down.
                 return Tap(SkinCell(skins, kSkin), "OnClick", std::string("picks skin ") + kSkin) ? Went::Next()
                                                                                                 : Went::Fail("cannot pick the skin");
               }},
          {.name = "skin store",
           .done = [&] { return OwnsSkin(heroID_, kSkin); },
           .wait = [&] { return shown(skins); },
           .act = [&] {
             // Skipped when the hero already owns the skin. Otherwise the press leaves the skins
             // for the store, where the purchase steps take over.
             return Tap(skins, "OnGoStore", std::string("goes to the store for skin ") + kSkin) ? Went::Next()
                                                                                              : Went::Fail("cannot press the skins' store button");
           }},
      },
      BuyShopRow("skin ", [] { return ShownShopPage(); }, std::string(ItemStaticData::GoldItemID), "the shop page",
                 "the store did not open on its shop page", frame, kSkinRow),
      {
          {.name = "skins again",
           .done = [&] { return skins && skins->SkinID == kSkin; },
           .when = [&] { return skins != nullptr; },
           .act = [&] {
             // The step is done when the view's own selection is the skin. That differs from the
             // hero's SkinID, which is the skin worn and changes only after the use button.
             return Tap(SkinCell(skins, kSkin), "OnClick", std::string("picks skin ") + kSkin) ? Went::Stay()
                                                                                             : Went::Fail("cannot pick the skin again");
           },
           .meanwhile =
               [&](int) {
                 // While the skins are not back on screen, the tool bar's back button is the way
                 // there. A reward box from the purchase has to be gone first, so no press is made
                 // behind it.
                 if (LobbyToolBar* bar = LobbyToolBar::Instance(); IsShown(bar) && !ExtraRewardUIControl::IsShow())
                   Visit(bar, frame, [&] { Tap(bar, "OnBack", "goes back to the skins"); });
                 return Went::Stay();
               },
           .bound = kAnswerFrames,
           .late = Fails("the skins did not come back")},
          {.name = "wear",
           .wait = [&]() -> engine::Component* {
             // The use button is the sign that the picked skin can be worn, so the step waits for
             // it and not just for the view.
             return skins && skins->UseButton && skins->UseButton->activeInHierarchy() ? skins : nullptr;
           },
           .act = [&] {
             return Tap(skins, "OnSetSkin", std::string("puts skin ") + kSkin + " on hero '" + heroID_ + "'")
                        ? Went::Next()
                        : Went::Fail("cannot press the skin's use button");
           },
           .bound = kAnswerFrames,
           .late = Fails("the skins offer no use button for the skin")},
          AnsweredStep(
              "skin answer", [&] { return Hero(heroID_) && Hero(heroID_)->SkinID == kSkin; },
              [&] {
                // Both fight values come from ReckonedFightValue, the first noted when the skin
                // was picked. Mixing in the hub's label would compare two different sources.
                engine::Log::Infof("[Game] hero '{}' wears skin {}: fight value {} -> {}", heroID_, kSkin,
                                   heroFightValue_, ReckonedFightValue(heroID_));
                return Went::Next();
              },
              "the skin was not put on"),
          LeaveHub("back", *lobby, Went::Fail("cannot leave the hero hub: the tool bar is hidden"), frame),
      }}), frame);
}
