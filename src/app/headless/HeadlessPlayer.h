#pragma once

#include "app/headless/HeadlessFighter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include "app/headless/HeadlessRound.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Component;
class GameObject;
class Toggle;
}  // namespace engine
class AdventureSubListUIControl;
class EnterSceneUIControl;
class GuildInfoPanel;
class GuildMemberUIControl;
class GuildPanel;
class HaldenContractPanel;
class HaldenLoginPanel;
class InputBox;
class LobbyMainUIControl;
class StoreProductItemControl;
struct SceneStaticData;
struct TeachingStaticData;
struct AccountData;
class TransferPointControl;

namespace headless_player {
// A press a round makes to claim what a window offers: the button wired to
// the handler under the screen, what the trace says of it, and the key that
// tells it from the window's other claims.
struct ClaimPress {
  engine::Component* screen = nullptr;
  std::string handler;
  std::string what;
  std::string key;
};
}  // namespace headless_player

// Headless there is no one to tap, so this stands in for the player on the
// screens of the road: a moment after a screen (or the button it waits for)
// shows, it taps what a player going straight on would. On the way in it
// closes the bulletin, accepts the terms, confirms the preselected server
// and account, confirms the publisher's user, starts a new game in the
// account choice, switches both terms on and confirms them in the Korea
// edition and takes the login choice it was given there, types the name
// into the name box, and answers message boxes with their OK (or retry)
// button; the quit question is left alone. In the first lobby of the day
// it closes the announcement and the offer pop-ups, and its own rounds wait
// until none has shown for a moment. A battle's loading screen that
// waits for a tap is tapped. In a battle it switches the auto fight on
// with the head-up display's toggle, taps through a story dialogue, passes
// the star screen, and leaves the reward screen (or, after a defeat, the
// defeat screen) for the lobby; and it
// traces the battle: its kills and its victory, and what the level's scenery
// does (triggers, doors, the transfer point and the guide arrow, breakables,
// healing pickups, traps).
//
// Given stages, the player takes the road into each in turn from the lobby:
// the start button, the stage's chapter in the chapter list, the stage's row
// in the stage list, and for a battle its Battle button and the team panel;
// a team panel whose leader slot is empty gets the account's leader (else
// the first hero the picker lists) through the slot and the hero picker
// before the start. A story goes in by its Story button, its dialogue is
// tapped through, its rewards closed, and its end panel goes on to the next
// stage when that is the next one given (else back to the lobby). The
// battle goes as above; once its end screens have led back to the lobby,
// which reopens the stage list, the player takes the next stage's row from
// there, and after the last goes home to the lobby's main screen. Given a
// stage to look at only, the road stops at the team panel: the player reads
// the team it restored and goes home.
//
// Everywhere it closes the account level-up panel, and answers a price box
// with its price button, as a player going straight on pays for the energy
// or the entries the road needs.
//
// Back in the lobby after a battle the game led it into by itself (the
// first run's tutorial; not after the player's own stage), the player trains
// its leader once before any stage road: the hero hub on the leader, the
// level-up view, the one-key choice and OK; once the reply (or the failure)
// has led the panel back to its ability view, the tool bar's Back returns to
// the lobby's main screen and the training is done (at once when there is
// nothing to feed). Then it levels up the leader's weapon the same way.
//
// While a tutorial step is on screen, in battle or in the lobby, the player
// does nothing but that step: it taps the narration, the step's target (or,
// when taps do not pass it, the skip control) and a picture's next control,
// and goes on with the rest once the tutorial has ended (after a lobby
// tutorial, from the lobby's main screen, through the tool bar's Home).
//
// Main thread only; Frame runs once per frame after the runtime's step.
class HeadlessPlayer {
 public:
  // Frames between a screen or button showing and the tap.
  static constexpr int kDelayFrames = 12;
  // Frames a pressed button may take to open its window before the press is
  // made again (a pop-up may have taken it).
  static constexpr int kRepressFrames = 450;

  // How the player signs in on the Korea edition's login choice.
  enum class LoginChoice { Guest, Google, Facebook };

  // What the player does with the stage it is given.
  enum class StageGoal { Play, LookAtTeam };

  explicit HeadlessPlayer(std::string name, std::vector<std::string> stages = {},
                          LoginChoice choice = LoginChoice::Guest, StageGoal goal = StageGoal::Play);

  void Frame(int frame);

  // A stage was lost in this run (the defeat screen came up).
  bool Defeated() const { return defeated_; }
  // The stages the player was given have been played (or the team read) and
  // the player is home on the lobby's main screen; true at once without one.
  bool StageDone() const { return stage_.empty() || home_; }
  // The leader's training after the tutorial's battle is over; true at once
  // in a run without one.
  bool TrainingDone() const { return !battled_ || train_.Over(); }
  // A tap met another object than the one it aimed at; the trace says
  // which.
  bool TapMissed() const { return !missedTap_.empty(); }
  // The leader's weapon level-up after the training; true at once in a run
  // without one.
  bool EquipDone() const { return !battled_ || equip_.Over(); }

  // How the stage list draws a stage for the account: not yet reached (its
  // row covered), open, or cleared with its stars.
  static std::string StageState(const AccountData& data, const SceneStaticData& stage);
  // The stage list's rows, each with its stage's state ("locked" for a
  // covered row).
  static std::string StageListRows(const AdventureSubListUIControl& list, const AccountData& data);
  // Traces the entries of the day the stage list shows for its chosen
  // stage, as the player reads them before going in.
  static void TraceEntries(const AdventureSubListUIControl& list);
  // A list on another chapter than the stage's (back from a clear that
  // opened the next one) is paged towards the stage's with its arrows;
  // false when it shows the stage's chapter.
  bool PageToChapter(AdventureSubListUIControl& list, const SceneStaticData& stage);

  // Asks for the rune round in the lobby once the rest of the road is done:
  // the hero hub on the leader, its rune tab, a bag rune from the grid put
  // into the leader's slot of its part, then that slot's rune taken off, the
  // best runes put on at once, the rune of slot 1 fed by the one-key choice
  // and its info closed, and the tool bar's Back to the lobby.
  void PlayRunes() { runes_ = true; }
  // The rune round went through (true at once when it was not asked for).
  bool RunesDone() const { return !runes_ || rune_.Done(); }
  // The rune round could not go on; the trace says why.
  bool RunesFailed() const { return rune_.Failed(); }
  // The lobby pet's head petted once after the weapon's level-up, before
  // the stage; true at once in a run without one.
  bool PetDone() const { return !battled_ || pet_.Over(); }

  // Asks for the summon round in the lobby once the rest of the road is
  // done: the lobby's pet button opens the pet list, the player picks the
  // pet whose fragments are enough for its summon, summons it, waits for
  // the login the new pet brings and for the list to show the pet owned,
  // then feeds the first pet below its love-level cap one unit on the pet
  // hub and sends it on the first waiting dispatch quest, and takes the
  // tool bar's Back to the lobby.
  void PlayPets() { pets_ = true; }
  // The summon round went through (true at once when it was not asked for).
  bool PetsDone() const { return !pets_ || petList_.Done(); }
  // The summon round could not go on; the trace says why.
  bool PetsFailed() const { return petList_.Failed(); }
  // No tutorial runs.
  bool TutorialDone() const;
  // Every lobby step the store visit and the room round wait for is over,
  // a tutorial between its steps included.
  bool LobbyStepsDone() const {
    return StageDone() && TrainingDone() && EquipDone() && PetDone() && RunesDone() && PetsDone() && TutorialDone() &&
           MailDone();
  }
  // The mail round after the player's own stage in a run whose tutorial
  // battle came first, once the other lobby steps are done: the tool bar's
  // mail button, take-all in the mail box, the reward popup's OK and the
  // tool bar's Back to the lobby. A take-all that fails ends the round too
  // (the trace says why). True at once in any other run.
  bool MailDone() const {
    return !battled_ || stage_.empty() || goal_ != StageGoal::Play || mail_.Over();
  }

  // The store visit after the player's own stage in a run whose tutorial
  // battle came first, once the rest of the lobby's road is done: the
  // lobby's store button, the free single summon in the summon window, the
  // reveal played out to its grid and its OK, the summon window again and
  // the tool bar's Back to the lobby. A purchase that fails ends the visit
  // too (the trace says why). True at once in any other run.
  bool StoreDone() const {
    return !battled_ || stage_.empty() || goal_ != StageGoal::Play || store_.Over();
  }

  // The expedition round after the store visit in the same runs: the
  // lobby's solo activity button, the list's tiles traced, the expedition's
  // tile, its current level entered with the saved team, the battle fought
  // by the auto fight and the result window left for the lobby, and home to
  // the main screen. A step that cannot go on ends the round (the trace
  // says why). True at once in any other run.
  bool ExpeditionDone() const {
    const bool road = battled_ && !stage_.empty() && goal_ == StageGoal::Play;
    return (!road && !shops_) || expedition_.Over();
  }

  // Asks for the shops round in the lobby once the rest of the road is
  // done: the expedition round above and, back in the expedition window,
  // its shop button and the first row the badges its won levels paid pay
  // for bought; then the tool bar's shop button, the shop page's first
  // row the account's own diamonds or coins pay for bought, the hub's card
  // button, the free-choice card window's first choice exchanged for a
  // card, and home. A step that cannot be taken fails the round.
  void PlayShops() { shops_ = true; }
  bool ShopsDone() const { return !shops_ || shop_.Done(); }
  // The expedition's shop is the round's first purchase: an expedition
  // round that fails fails it too.
  bool ShopsFailed() const { return shops_ && (shop_.Failed() || expedition_.Failed()); }

  // How the player expects to get into a co-op room by the room lobby's
  // quick match: as the one who opens an auto-match room (Create), or as one
  // matched into a room another player opened (Match); or by the room list
  // of the stage's card in its activity window: a room made through the
  // list's creation panel (List), or another player's room joined from its
  // row of the list (Join).
  enum class RoomWay { Create, Match, List, Join };
  // Asks for a co-op room of the stage once the rest of the road is done in
  // the lobby: the lobby's online entry opens the room lobby, the player
  // pages it to the stage and presses quick match; in the waiting box the
  // player presses Ready and, as the room's master, Start once another
  // player is listed and everyone is ready (alone, once half the box's wait
  // is over, unless the quick match's own control starts the room it
  // opened). A quick match that ends the
  // other way than the player expected fails the round. The round is over
  // when the room's battle scene has set up its level with the room's
  // synchroniser and every other player's hero has arrived in it with the
  // room's start status; toResult: then once the battle, fought by the auto
  // fight, has come to the room's result, the result screen has been left
  // and the player is back in the lobby.
  void PlayRoom(RoomWay inWay, std::string inStage, bool toResult = false) {
    roomWay_ = inWay;
    roomStage_ = std::move(inStage);
    roomToResult_ = toResult;
  }
  // The room round reached its goal (true at once when no room was asked
  // for).
  bool RoomDone() const { return roomStage_.empty() || room_.Done(); }
  // The room could not be had or was lost; the trace says why.
  bool RoomFailed() const { return room_.Failed(); }

  // Asks for the AI battle round once the rest of the road is done in the
  // lobby: the lobby's online activity button, the duel's tile and the duel
  // window's AI battle button open the AI battle window; the first opponent
  // still offered is challenged with the stored order confirmed in the order
  // picker, the replay watched to its result window, and its exit leads
  // back to the lobby, where the player goes home to the main screen. The
  // first run's road plays the round too, after the lobby's buttons.
  void PlayAIBattle() { aiBattleAsked_ = true; }
  // The AI battle round went through (true at once when it was neither
  // asked for nor on the road).
  bool AIBattleDone() const {
    const bool road = battled_ && !stage_.empty() && goal_ == StageGoal::Play;
    return (!aiBattleAsked_ && !road) || aiBattle_.Done();
  }
  // The AI battle round could not go on; the trace says why.
  bool AIBattleFailed() const { return aiBattle_.Failed(); }

  // Asks for the one-against-one round once the rest of the road is done in
  // the lobby: the duel window opened directly, Match pressed and the team
  // confirmed, the room joined or made (the room server's AI filling it when
  // no one comes), the fight played with the keys (HeadlessFighter) to its
  // result window, and its exit back to the lobby, where the window opens
  // again.
  void PlayDuel() { duelAsked_ = true; }
  bool DuelDone() const { return !duelAsked_ || duel_.Done(); }
  bool DuelFailed() const { return duel_.Failed(); }

  // The online modes a tile or a tab leads into.
  enum class OnlineMode { King, WorldBoss, Abyss, GuildBoss };
  // Asks for the mode's round once the rest of the road is done in the
  // lobby, each played as a player does to its result window and back:
  //   - the King battle: the online activity list's King tile, the King
  //     window's start once its ranking has answered, the team confirmed,
  //     the room matched (joined or made, AI players asked for by its master
  //     when too few come), the battle with the keys to the King result
  //     window, whose exit leads back to the lobby and the window again;
  //   - the world boss and the abyss: their tiles, their windows' start or
  //     enter, the team, the room the window makes and starts, the battle to
  //     the boss result panel or the abyss result window, and back;
  //   - the guild boss: the lobby's guild button, the member view's boss
  //     tab, its room button, Ready and Start in the room's waiting box, the
  //     battle to the boss result panel, and back to the lobby.
  // The trace shows each window's state before and after (tickets and the
  // ladder's own row, the damage and rank, the abyss's stage) and what each
  // result window shows.
  void PlayMode(OnlineMode inMode) { mode_ = inMode; }
  // "King", "world boss", "abyss", "guild boss".
  static const char* ModeName(OnlineMode inMode);
  bool ModeDone() const { return !mode_ || modeRound_.Done(); }
  bool ModeFailed() const { return modeRound_.Failed(); }

  // Asks for the friends round in the lobby once the rest of the road is
  // done: the friends window opened from the lobby, its friend-code page
  // shown with the account's own code, and the window closed.
  void PlayFriends() { friends_ = true; }
  bool FriendsDone() const { return !friends_ || friend_.Done(); }
  bool FriendsFailed() const { return friend_.Failed(); }

  // The social rounds in the lobby, once the rest of the road is done; one
  // a run, each ending home on the lobby's main screen:
  // - FriendAsk: the friends window by the lobby's friend button, the find
  //   page with its recommendations, the other player's friend code (given)
  //   typed into the search, the card it finds asked, the answer's box
  //   answered, and the social invite tab when it is shown;
  // - FriendAnswer: the same window's request page, where the request of
  //   the player named (given; its row shows the name as the game shows
  //   players' names) is accepted and every other refused, then
  //   the friend list with the day's gift sent to that new friend, the find
  //   page and the social invite tab;
  // - Chat: the chat by the lobby's chat button, its public lines read, a
  //   line of the player's own sent and seen back in the server's log;
  // - MailRead: the mail box by the tool bar's mail button, the first mail
  //   still to take opened by its row, read, and taken with its button;
  // - SocialGifts: the friends window's social invite page, its login to
  //   the social network (the stand-in's user) unless the account is bound
  //   already, its social friends' page, the day's gift to the first
  //   friend due, the gift to all, and back to the in-game friends.
  enum class SocialRound { None, FriendAsk, FriendAnswer, Chat, MailRead, SocialGifts };
  void PlaySocial(SocialRound inRound, std::string inOther = {}) {
    social_ = inRound;
    socialOther_ = std::move(inOther);
  }
  bool SocialDone() const { return social_ == SocialRound::None || socialRound_.Done(); }
  bool SocialFailed() const { return socialRound_.Failed(); }
  // On the team panel of each stage played, a friend's hero in the slot
  // that lends one: the slot, the hero picker's friends' tab and the first
  // friend's hero it lists.
  void UseFriendHelper() { friendHelp_ = true; }
  // On the team panel of each stage played whose row lets it, the
  // continuous fight switched on before the start: the stage goes on into
  // itself from its end screens once, by the prompt's count-down, and the
  // player stops it at the next prompt and leaves for the lobby.
  void FightOn() { continuous_ = true; }

  // Asks for the activity round in the lobby: the online and then the solo
  // activity list opened from the lobby's two activity buttons, each list's
  // tiles traced, then the expedition's tile and the event tower's tile
  // pressed, each window's stage entered as far as its team panel, and home
  // to the lobby's main screen after each; the tower's floor is played from
  // its team panel to its result, and back in the tower window its shop
  // button opens the tower shop, where the first row the floor's tokens
  // pay for is bought.
  // After those, the day's trial: the solo list's tile of the trial its
  // weekday opens, a stage started from its window and played to its
  // result, back in the window; then the lobby's holiday button, a stage
  // played from the holiday window's stage page, and the holiday window
  // again, whose store page sells a row for the currency the stage paid.
  void PlayActivities() { activities_ = true; }
  bool ActivitiesDone() const { return !activities_ || (activity_.Done() && trial_.Done()); }
  bool ActivitiesFailed() const { return activity_.Failed() || trial_.Failed(); }

  // Asks for the lost stage's round in the lobby once the rest of the road
  // is done: the solo list's tile of the day's element trial, the window's
  // hardest stage (the most fight value asked, with a revive), its start; the leader falls and the prompt's
  // revive is paid, the leader falls again with no revive left, the defeat
  // screen and the first failure's offer come up, the offer is taken and
  // its rewards closed, the defeat is left for the lobby, where the trial
  // window is open again, and home.
  void PlayDefeat() { defeatAsked_ = true; }
  bool DefeatDone() const { return !defeatAsked_ || defeat_.Done(); }
  bool DefeatFailed() const { return defeat_.Failed(); }

  // Asks for the stores' round in the lobby once the rest of the road is
  // done: the lobby's store button, the summon window's single summon
  // bought with its free use; then pressed again, the box that offers
  // summon tickets (the diamond summons are closed) answered, a ticket
  // bought with coins in the ticket pop-up, and the summon bought with it,
  // each reveal played out; the friend summons page looked at, back to the
  // lobby; then the
  // lobby's custom store button, and in each offer group of its window the
  // first offer the account can pay opened, bought in its buy window, its
  // rewards closed and the buy window closed, and home.
  void PlaySummons() { summonsAsked_ = true; }
  bool SummonsDone() const { return !summonsAsked_ || summons_.Done(); }
  bool SummonsFailed() const { return summons_.Failed(); }

  // Asks for the boards' round in the lobby once the rest of the road is
  // done: the lobby's ranking button, each of the ranking window's five
  // boards read from its tab and the window closed; the solo list's King
  // tile, the King window's reward table read and closed, and home; then
  // the AI battle round entered from the solo list's AI battle tile.
  void PlayLadders() {
    laddersAsked_ = true;
    aiBattleAsked_ = true;
    aiBattleFromTile_ = true;
  }
  bool LaddersDone() const { return !laddersAsked_ || ladders_.Done(); }
  bool LaddersFailed() const { return ladders_.Failed(); }

  // Asks for the standing tower's round in the lobby once the rest of the
  // road is done: the solo list's tower tile, the window's next floor (its
  // level asks for an account of level 10) played from its team panel to
  // its result, back in the window its shop button and a row bought with
  // the floor's tokens, home; then the lobby's holiday buttons of a
  // holiday of stages (its window on its stage page, its store page
  // looked at) and of a store alone (its window on its store page, a row
  // bought with the choice ticket the floor's first clear paid), home
  // after each.
  void PlayTower() { towerAsked_ = true; }
  bool TowerDone() const { return !towerAsked_ || tower_.Done(); }
  bool TowerFailed() const { return tower_.Failed(); }

  // Asks for the event round in the lobby once the rounds of the road
  // before it are done: the event list opened from the lobby's event
  // button, the monthly sign-in shown first, today's day claimed, the next
  // day pressed again the same day, the online rewards' step claimed once
  // its count-down has run out, the lucky cat played once, and the list
  // closed; then the event windows in turn (seven-day sign-in, slot machine,
  // gift codes, the pet's energy gift, first top-up, and the two carnivals,
  // each with a finished quest taken and its final reward asked for).
  void PlayEvents() { events_ = true; }
  bool EventsDone() const { return !events_ || event_.Done(); }
  bool EventsFailed() const { return event_.Failed(); }

  // Asks for the guild round in the lobby: the guild panel opened with the
  // lobby's guild button, then either a guild founded under the account's
  // name, the other player's join request accepted and the day's check-in
  // made (found), or the finder's first guild asked to join and the
  // panel's member poll waited for until it switches to the member view.
  // An account in a guild already goes on from the member view with what
  // is left: the founder with the requests (a check-in made today is not
  // made again), the other with nothing more to ask.
  void PlayGuild(bool inFound) { guild_ = inFound ? GuildRole::Found : GuildRole::Join; }
  bool GuildDone() const { return guild_ == GuildRole::None || guildRound_.Done(); }
  bool GuildFailed() const { return guildRound_.Failed(); }
  // Asks for the guild tabs' round of a member in the lobby: the guild
  // panel by the lobby's button, a donation row the bag pays, an activity
  // quest picked and taken (or claimed when finished), an activity skill
  // raised and a guild shop row bought with the contribution the donation
  // paid, and home.
  void PlayGuildTabs() { guildTabs_ = true; }
  bool GuildTabsDone() const { return !guildTabs_ || guildTab_.Done(); }
  bool GuildTabsFailed() const { return guildTab_.Failed(); }

  // Asks for the settings round in the lobby once the rounds of the road
  // before it are done: the tool bar's settings button, the GM console from
  // the game-settings tab when the account is a GM (diamonds added through
  // its field and button, then closed), the member tab's forum page in the
  // web view until its server has answered, closed, and back to the lobby;
  // then the lobby's rewarded-video button, one video watched to its end
  // and its diamonds taken, the window closed; then the settings again, the
  // member tab's log-out panel and its return to the login, and the login
  // to the lobby again, which must be the same account's.
  void PlaySettings() { settings_ = true; }
  bool SettingsDone() const { return !settings_ || settingsRound_.Done(); }
  bool SettingsFailed() const { return settingsRound_.Failed(); }

  // Asks for the hero round in the lobby once the rest of the road is done:
  // the hero hub on the leader from the hero list; the ability view's
  // class-up and its OK; the hub's skill tab, the first skill's detail and
  // its upgrade; the star tab and the first node the account can open, with
  // the chart's open button; the skins tab, skin 503 picked, bought first
  // from the shop page by the skins' store button when the hero has it not,
  // and put on; and the tool bar's Back to the lobby. Each answer is traced
  // with what it cost and the hero's fight value before and after.
  void PlayHeroScreens() { heroScreens_ = true; }
  bool HeroScreensDone() const { return !heroScreens_ || heroRound_.Done(); }
  bool HeroScreensFailed() const { return heroRound_.Failed(); }

  // Asks for the gear round in the lobby once the rest of the road is done:
  // the hero hub on the leader, its equipment tab and the weapon slot; the
  // piece's class-up and its OK, the show's view closed; the weapon slot
  // again, its gems, a gem the grid lists socketed; the socket view's way
  // to the forge, five gems of a kind merged and the merge's rewards
  // closed; the forge's equipment recipes, one grand whetstone made; and
  // the tool bar's Back to the lobby. Each answer is traced with what it
  // cost.
  void PlayGear() { gear_ = true; }
  bool GearDone() const { return !gear_ || gearRound_.Done(); }
  bool GearFailed() const { return gearRound_.Failed(); }

  // Asks for the sweep round in the lobby once the rest of the road is done:
  // the tool bar's shop button and the shop page's row of sweep tickets
  // bought with coins, home; the start button, the first chapter from the
  // chapter list, on its stage list the first star step its stars reach
  // and the step panel's claim, the rewards closed; then the row of stage
  // 101, its Battle button and the team panel's sweep of one run, the
  // sweep's rewards closed, and home. Each answer is traced with what it
  // cost and paid.
  void PlaySweep() { sweep_ = true; }
  bool SweepDone() const { return !sweep_ || sweepRound_.Done(); }
  bool SweepFailed() const { return sweepRound_.Failed(); }
  // Asks for the claim rounds in the lobby once the rounds of the road
  // before them are done: the top-ups (the tool bar's shop button, the shop
  // page's two month cards bought, each a paid top-up), then the event list
  // from the lobby's event button, where each top-up event's tab is pressed
  // and what its window offers claimed (top-ups A,
  // B and C, the step and consecutive-day top-ups, the spend reward, the
  // growth plan), the ranking's board looked at and the month cards' tabs
  // read, and the list closed, and the first top-up's gift from its lobby
  // button; then the quest screen from the lobby's quest
  // button, where every finished quest of the daily tab is claimed (the
  // month cards' gifts among them, and the claim-three quest once three are
  // claimed), then those of the achievement and story tabs; last the
  // slot machine from its lobby button, played once, and a row of its score
  // shop bought with the score, and home.
  void PlayClaims() { claims_ = true; }
  bool ClaimsDone() const { return !claims_ || (topUp_.Done() && questClaim_.Done() && slotShop_.Done()); }
  bool ClaimsFailed() const { return topUp_.Failed() || questClaim_.Failed() || slotShop_.Failed(); }

  // After the expedition in the same runs: the lobby's event button, the
  // event list on its monthly sign-in, closed again; then the lobby's guild
  // button, the guild panel on its finder, and the tool bar's Back. A window
  // whose query does not answer is taken as it is, and a button that is not
  // there ends the round (the trace says which). True at once in any other
  // run.
  // Then the lobby's quest button, the daily tab, the Go button of daily
  // quest 1101 or 1102, the event list it leads to, and home.
  bool LobbyButtonsDone() const {
    return !battled_ || stage_.empty() || goal_ != StageGoal::Play ||
           (lobbyButton_.Over() && questGo_.Over());
  }

 private:
  using Round = headless_player::Round;
  using Step = headless_player::Step;
  using Steps = headless_player::Steps;

  // The first active, interactable button under the screen wired to the
  // handler.
  static engine::Button* ButtonFor(engine::Component* screen, std::string_view method,
                                   std::optional<bool> argument = std::nullopt);
  bool Tap(engine::Component* screen, std::string_view method, const std::string& what,
           std::optional<bool> argument = std::nullopt);
  // A player's tap at the middle of what the screen shows of the target. A
  // tap that meets something else (which takes the press instead) fails the
  // run, but for the mask of a message box that is open.
  void Press(engine::GameObject& target);
  // A tap on the backdrop button wired to the handler, away from what lies
  // over its middle.
  bool TapBeside(engine::Component* screen, std::string_view method, const std::string& what);
  // A tab pressed when it shows and takes taps; false when it does not.
  bool PressTab(engine::Toggle* inTab, const std::string& inWhat);
  void Name(InputBox& box);

  // Plays the round's step under way (HeadlessRound.h), with the player's
  // moment before each act.
  void Play(Round& ioRound, const Steps& inSteps, int frame);
  // Steps most rounds share:
  //   - a press of the handler's button on the lobby's main screen once it
  //     shows (the round fails with `missing` without the button);
  //   - the same on the tool bar, over the lobby's main screen;
  //   - a reward popup read once its reveal is over and closed with its
  //     button, as the popup that the step before it brought up;
  //   - the tool bar's button (Back or Home) pressed until `there` holds,
  //     after which act says where the round goes (on by default).
  Step OnLobby(std::string inName, std::string_view inHandler, std::string inWhat, std::string inMissing);
  Step OnToolBar(std::string inName, std::string_view inHandler, std::string inWhat, std::string inMissing);
  Step ReadPopup(std::string inName, std::function<void(const std::string& inItems)> inRead, std::string inWhat);
  Step Homeward(std::string inName, std::function<bool()> inThere, std::string_view inHandler, std::string inWhat,
                int frame);
  // The tool bar's Back until `there` holds, once `first` has closed what
  // it closes first (it says whether it had something to close); a tool
  // bar hidden over the lobby's main screen ends the round.
  Step BackToLobby(std::string inName, std::function<bool()> inThere, std::function<bool()> inFirst, int frame);
  // A step that waits out the busy overlay of a pressed request until
  // `when` holds; the round fails with `late` past the answer's bound.
  static Step AnsweredStep(std::string inName, std::function<bool()> inWhen,
                           std::function<headless_player::Went()> inAct, std::string inLate);

  // The road from the lobby into the given stage, one tap at a time.
  void EnterStage(int frame);
  // The next of the given stages becomes the one under way.
  void NextStage();
  // A story's rewards and its end panel, in the story's battle scene.
  void EndStory(int frame);
  // The team panel of the given stage: the leader picked where there is
  // none, then the start (or, looking only, the team read).
  void ChooseTeam(EnterSceneUIControl& team, int frame);
  // A hero picked in the team panel's hero picker while it shows; true
  // then.
  bool PickLeader(EnterSceneUIControl& team, int frame);
  // The leader slot tapped when it is empty, which opens the picker; true
  // then.
  bool TapEmptyLeader(EnterSceneUIControl& team);
  // A team panel's leader, picked when it has none, and its start pressed:
  // the stage is the player's own battle. The step waits for the panel the
  // function gives (the stage's own when one is named).
  Step StartTeam(std::string inName, std::function<EnterSceneUIControl*()> inTeam,
                 std::function<std::string()> inWhat, std::string inMissing, int frame);
  // From the panels back to the lobby's main screen.
  void GoHome(LobbyMainUIControl& lobby, int frame);
  void AcceptTerms(HaldenContractPanel& terms);
  void ChooseLogin(HaldenLoginPanel& choice);
  void Battle(int frame);
  // The other players' heroes in the room's battle: spawned, their skills
  // and the room's start status, each once.
  void TraceRoomBattle();
  // The battle's kills and its victory, once each.
  void TraceBattle();
  // What the level's scenery did since the last frame.
  void TraceScenery();
  // Closes the custom store's offer pop-ups and the day's announcement
  // the lobby opens.
  void CustomStoreOffers(int frame);
  // The tutorial's step on screen, one tap at a time; true while one is
  // shown, and the other steps wait.
  bool Tutorial(int frame);
  // Home to the lobby's main screen after a lobby tutorial; true until the
  // player is there.
  bool LeaveTutorial(int frame);

  // The rounds, each a list of steps played one frame at a time.
  // The leader's level-up after the battle.
  void Train(int frame);
  // The hero hub on the account's leader, as a player opens it: the lobby's
  // hero button, the hero list (which opens on the leader) and its training
  // button, for what it names ("its runes"); without a leader, or when the
  // hub does not open, the round ends: failed (inFails), else finished.
  // inChosen hears the leader.
  Steps LeaderHub(std::string inFor, bool inFails, std::function<void(const std::string&)> inChosen);
  // The tool bar's Back from the hub screens until the lobby's main screen
  // shows; the round comes to `inHidden` when the tool bar is hidden.
  Step LeaveHub(std::string inName, LobbyMainUIControl& inLobby, headless_player::Went inHidden, int frame);
  // The leader's weapon level-up on the equipment screen.
  void Equip(int frame);
  void Runes(int frame);
  // Holds the lobby pet's head on the pet corner until the petting's reply.
  void Pet(int frame);
  // The summon round on the pet list.
  void PetList(int frame);
  void Mail(int frame);
  void Store(int frame);
  void Expedition(int frame);
  // The shops round after the expedition's shop.
  void Shops(int frame);
  void LobbyButtons(int frame);
  // The quest round after the lobby buttons.
  void QuestGo(int frame);
  // The co-op room round: in, ready, the start, the room's battle.
  void Room(int frame);
  // The way into a room by the room list: the online list's co-op tile, the
  // stage's card, its room list and the creation panel or a room's row.
  Steps RoomListWay(int frame);
  // In a room's battle: the player's own quick message once, from the
  // board's selection, and each bubble the board shows, traced once.
  void QuickMessages(int frame);
  void AIBattle(int frame);
  // The one-against-one round.
  void Duel(int frame);
  // The online mode's round.
  void Mode(int frame);
  void Friends(int frame);
  void Social(int frame);
  void Activities(int frame);
  // The trial and holiday stages played from their windows, after the
  // activity round.
  void Trials(int frame);
  // The lost stage's round.
  void Defeat(int frame);
  // The standing tower's round and the holiday windows after it.
  void Tower(int frame);
  // The boards' round: the ranking window and the King reward table.
  void Ladders(int frame);
  // The stores' round: the summon window and the custom store.
  void Summons(int frame);
  // The custom store's offer group of that place in its window: its tab,
  // an offer the account pays bought through its buy window.
  Steps CustomStoreOffer(std::size_t inGroup);
  void Events(int frame);
  void GuildRound(int frame);
  void GuildTabs(int frame);
  void Settings(int frame);
  void HeroScreens(int frame);
  void Gear(int frame);
  void Sweep(int frame);
  // The fight value the hero hub shows, whether or not it is on screen.
  static std::string HubFightValue();
  // The claim rounds: the top-ups and the event list's claims, the quest
  // screen's claims, and the slot machine's score shop.
  void TopUps(int frame);
  void QuestClaims(int frame);
  void SlotShop(int frame);

  // Sub-lists of steps that more than one round takes:
  //   - a row of a store page bought: the page waited for (inNotOpen says
  //     why the round fails without it), the first row shown whose
  //     price (in the price item given, or any) the account holds, its buy
  //     button (the price box is answered like every box), then the reward
  //     popup read and closed; the round fails when no row shown can be
  //     paid or the purchase is not answered (the trace says why); with a
  //     row given, that row alone is bought;
  //   - a guild founded from the guild panel's finder: the founding tab, the
  //     account's name typed into the form and its found button, then the
  //     member view of the new guild;
  //   - the tower's floor played from its team panel, and a row of its shop
  //     bought with the tokens the floor paid.
  // With a row named, only that row of the page is bought.
  Steps BuyShopRow(const std::string& inPrefix, std::function<engine::Component*()> inPage, std::string inPriceItem,
                   std::string inShop, std::string inNotOpen, int frame, std::string inRow = {});
  // Back in the King window after its battle: its shop button, a row
  // bought with the tickets held, and home.
  Steps KingShop(int frame);
  // Home by the tool bar once the last popup is closed, traced on arrival
  // (when there is a line to trace).
  Step ShopsHome(std::string inName, std::string inBack, std::string inLate, int frame);
  Steps FoundGuild(std::function<GuildPanel*()> inPanel);
  Steps TowerShop(int frame);
  // A summon of the summon window bought: the row the function gives (the
  // check says why the round fails on it, when it must), its reveal played
  // out to its grid and OK, and the window again. The kind names the row in
  // the trace ("single summon").
  Steps BuySummon(const std::string& inPrefix, std::string inKind, std::function<StoreProductItemControl*()> inRow,
                  std::function<std::optional<std::string>(const StoreProductItemControl&)> inCheck, int frame);
  // Back from the store's windows to the lobby, a reveal still up closed
  // first.
  Step LeaveStore(std::string inName, int frame);
  // The holiday window from the lobby's button of that row: looked at, or,
  // for a holiday of a store alone, a row of its store bought with the
  // holiday's currency; and home.
  Steps HolidayWindow(std::string_view inRow, int frame);
  // The expedition's and the event tower's windows from their activity
  // tiles: the stage (the tower's next floor) entered as far as its team
  // panel.
  Step ExpeditionWindow(std::string inName);
  Step TowerWindow(std::string inName);
  // The social rounds' own lists, and their way home.
  Steps FriendRequests(int frame);
  Steps ChatRound();
  Steps MailRead(int frame);
  Steps SocialGifts(int frame);
  bool SocialReady() const;
  Step SocialHome(std::function<bool()> inWindowGone, std::function<bool()> inFirst, int frame);
  // The event round's tabs in the event list, and the event windows.
  Steps EventTabs(int frame);
  Steps EventWindows(int frame);
  // The window's claim pressed: what the player did, empty when the window
  // offers nothing today, none while the window needs another tap first.
  std::optional<std::string> ClaimEventWindow(std::size_t inRow, engine::Component& ioWindow);
  // One claim after another in a window: `pick` names the next press
  // (none when the window has nothing more to give), the press is made and
  // its reward popup read and closed, until nothing more shows for the
  // frames given; then the round goes to `then`. A press the round made is
  // never made again (by its key).
  using ClaimPress = headless_player::ClaimPress;
  Steps ClaimEach(const std::string& inPrefix, std::function<std::optional<ClaimPress>()> inPick, int inSettle,
                  std::string inThen);
  // The top-up events' tabs of the event list, each pressed, its window's
  // claims made, and the list closed.
  Steps EventListClaims(int frame);
  // Empty when the account holds a guild's price; else why it cannot found
  // one. The diamonds are the account's own: the road earns them.
  static std::string FoundingPrice();
  bool SelectGuildTab(GuildPanel& inPanel, const char* inTab, const std::string& inWhat);
  // The own row of the member view while it offers the day's check-in.
  static GuildMemberUIControl* CheckinRow(GuildInfoPanel& inMembers);

  // Runs answer once the object has been shown for kDelayFrames; again
  // kDelayFrames later while it stays.
  template <class Answer>
  void Visit(const engine::Component* shown, int frame, Answer answer) {
    if (!shown || !shown->gameObject()->activeInHierarchy()) return;
    const std::uint64_t id = shown->GetInstanceID();
    auto seen = seen_.find(id);
    int& since = shown_[id];
    since = seen == seen_.end() ? frame : seen->second;
    if (frame - since < kDelayFrames) return;
    since = frame;
    answer();
  }

  std::string name_;
  LoginChoice choice_;
  std::string missedTap_;
  std::map<std::uint64_t, int> seen_;
  std::map<std::uint64_t, int> shown_;
  bool asked_ = false;
  bool defeated_ = false;
  std::set<std::uint64_t> killed_;
  bool victory_ = false;
  // The last frame a lobby pop-up, and the account's level-up panel, was up.
  int lastPopUp_ = -1000;
  int lastLevelUp_ = -1000;

  // The stage under way, and those given after it.
  std::string stage_;
  std::vector<std::string> laterStages_;
  StageGoal goal_;
  // The player pressed the team panel's start: battles from now on are the
  // player's own.
  bool started_ = false;
  // The given stage's battle has loaded; its end screens were left.
  bool stageEntered_ = false;
  bool stageLeft_ = false;
  // The team panel's team was read (looking only).
  bool teamRead_ = false;
  bool home_ = false;
  bool noStage_ = false;
  // The last stage list and team traced, until their panel hides.
  std::string listTraced_;
  std::string teamTraced_;
  bool reopenTraced_ = false;
  // The friends' hero picked into the team's friend slot, one tap at a time.
  void PickFriendHelper(engine::GameObject& inPicker, int frame);
  bool friendHelp_ = false;
  bool continuous_ = false;
  // The continuous fight's prompt is up, unanswered; the times it went on.
  bool promptSeen_ = false;
  int continuousRuns_ = 0;
  bool helperSlot_ = false;
  bool helperPicked_ = false;

  // A battle the game led the player into by itself was played in this run.
  bool battled_ = false;
  Round train_;
  std::string trainee_;
  int levelBefore_ = 0;
  float fightValueBefore_ = 0;

  Round equip_;
  std::string pieceUID_;
  int pieceLevelBefore_ = 0;

  bool runes_ = false;
  Round rune_;
  std::string runeUID_;
  std::string runeHero_;
  int runePart_ = 0;
  // The rune fed, and its level before.
  std::string runeFedUID_;
  int runeFedLevel_ = 0;

  Round pet_;
  int petTriesBefore_ = 0;

  bool pets_ = false;
  Round petList_;
  // The pet summoned; the pet fed and sent out after the summon (the first
  // below its cap), its affection before the feeding and the quest it goes
  // on.
  std::string summonPetID_;
  std::string firstPetID_;
  float fedFeeling_ = 0;
  std::string questID_;

  Round mail_{"leave"};

  Round store_{"leave"};
  // The single summon bought, and what of the reveal was traced: its intro,
  // its cards (and the last one by instance id), the last picture, the grid.
  std::string storeRow_;
  // The summon under way as the trace names it ("free single summon 'ID'").
  std::string storeSummon_;
  bool revealIntro_ = false;
  int revealCards_ = 0;
  std::uint64_t revealCard_ = 0;
  std::uint64_t revealPicture_ = 0;
  bool revealGrid_ = false;

  Round expedition_;
  std::string expeditionStage_;

  bool shops_ = false;
  Round shop_;
  // The row under way and what of its price item was held when its buy was
  // pressed; the card held when the exchange was pressed, and the choice.
  std::string buyRow_;
  std::string buyPriceItem_;
  long long buyHeld_ = 0;
  long long cardsHeld_ = 0;
  std::string cardChoice_;

  Round lobbyButton_{"guild back"};
  Round questGo_{"home"};
  int questGoID_ = 0;
  // The guild being founded, by its name.
  std::string guildName_;

  RoomWay roomWay_ = RoomWay::Create;
  bool roomToResult_ = false;
  std::string roomStage_;
  Round room_;
  // The box's rows as last traced.
  std::string roomTraced_;
  // What of the room's battle was traced: the other players' heroes by
  // object id, each with the skills seen starting and the room's start
  // status.
  struct RoomHero {
    std::set<std::string> skills;
    // A skill was under way at the last look.
    bool current = false;
    bool startBuff = false;
  };
  std::map<std::string, RoomHero> roomHeroes_;
  // The room's players when its battle loaded.
  std::size_t roomPlayers_ = 0;
  bool roomMessageSent_ = false;
  // The bubbles traced, by the row's account and the text.
  std::set<std::string> roomBubbles_;

  bool aiBattleAsked_ = false;
  // The AI battle window is entered from the solo list's tile, not from the
  // duel window.
  bool aiBattleFromTile_ = false;
  Round aiBattle_;
  // The opponent challenged, and whether its stage has loaded.
  std::string aiBattleOpponent_;
  bool aiBattleLoaded_ = false;

  bool duelAsked_ = false;
  Round duel_;

  std::optional<OnlineMode> mode_;
  Round modeRound_;
  // The stage of the mode's room.
  std::string modeStage_;
  // The hands on the keys in the duel's and the King's fights.
  HeadlessFighter fighter_;

  bool friends_ = false;
  Round friend_;

  SocialRound social_ = SocialRound::None;
  Round socialRound_;
  // The other player as given (a friend code, or a name), the player the
  // round deals with (or the mail it opened), and the rows on the request
  // page when the last one was answered.
  std::string socialOther_;
  std::string socialFriend_;
  std::size_t socialPending_ = 0;

  bool activities_ = false;
  Round activity_;
  // The activity rows whose tiles the round enters, in turn, and the stage
  // of the one under way; the tower tokens held before the floor and
  // before the purchase.
  std::vector<std::string> activityEntries_ = {"901", "802"};
  std::string activityStage_;
  long long towerTokens_ = 0;
  Round trial_;
  // The row whose stage is under way (the day's trial, then the holiday),
  // its stage (then the store row bought), the entries it had left before
  // it, the holiday currency held before the stage and the purchase, and
  // the item bought with what was held of it before.
  std::string trialRow_;
  std::string trialStage_;
  int trialEntries_ = 0;
  std::string holidayRow_;
  long long holidayCurrency_ = 0;
  std::string holidayItem_;
  long long holidayItemHeld_ = 0;
  bool trialLeftLobby_ = false;
  bool holidayPlayed_ = false;

  bool summonsAsked_ = false;
  Round summons_;
  // The custom store's groups; the offer under way, its price item and what
  // was held of it before the purchase.
  std::size_t customGroups_ = 0;
  std::string customOffer_;
  std::string customPriceItem_;
  long long customHeld_ = 0;

  bool laddersAsked_ = false;
  Round ladders_;

  bool towerAsked_ = false;
  Round tower_;

  bool defeatAsked_ = false;
  Round defeat_;
  // The trial row and the stage lost, the entries left before it and the
  // diamonds held before the revive.
  std::string defeatRow_;
  std::string defeatStage_;
  int defeatEntries_ = 0;
  long long defeatGold_ = 0;

  bool events_ = false;
  Round event_;
  // The day claimed, its item and the units held before the claim.
  int eventDay_ = 0;
  std::string eventItem_;
  long long eventHeld_ = 0;
  // What the window's claim is waiting for, as last traced; what was held
  // before a claim; the carnival's final reward was asked for in the
  // window under way.
  std::string eventTabWait_;
  std::string eventHeldBefore_;
  bool eventFinalAsked_ = false;

  enum class GuildRole { None, Found, Join };
  GuildRole guild_ = GuildRole::None;
  Round guildRound_;
  // The guild's members when the founder accepted a request; the guild was
  // there when the round began; its emblem before the picker.
  std::size_t guildMembers_ = 1;
  bool guildExisted_ = false;
  std::string guildIcon_;
  // The guild skill raised, its level and the guild's points before.
  std::size_t guildSkill_ = 0;
  int guildSkillLevel_ = 0;
  long long guildPoints_ = 0;
  bool guildTabs_ = false;
  Round guildTab_;
  // What the step under way acts on, and the counts before it.
  std::string guildTabRow_;
  long long guildTabHeld_ = 0;
  int guildTabLevel_ = 0;

  bool heroScreens_ = false;
  Round heroRound_;
  // The hero worked on; what it had before the step under way: its class,
  // the fight value the hub showed and the money held; the skill upgraded
  // and its level before; the star node opened and the points before.
  std::string heroID_;
  int heroClass_ = 0;
  std::string heroFightValue_;
  long long heroMoney_ = 0;
  std::string skillGenre_;
  int skillLevel_ = 0;
  std::string starNode_;
  int starPoints_ = 0;

  bool gear_ = false;
  Round gearRound_;
  // The piece worked on (its unique id and item before the step under way),
  // the money held and the hub's fight value before; the gem socketed, the
  // gems in the piece and of that kind held before; the gem merged and how
  // many are picked; what the recipe makes and takes held before.
  std::string gearPiece_;
  std::string gearItem_;
  long long gearMoney_ = 0;
  std::string gearFightValue_;
  std::string gearGem_;
  int gearGems_ = 0;
  long long gearGemsHeld_ = 0;
  std::string gearMergeGem_;
  int gearMerged_ = 0;
  long long gearRecipeHeld_ = 0;
  long long gearSourceHeld_ = 0;

  bool sweep_ = false;
  Round sweepRound_;
  // The chapter's steps taken and the step claimed; the sweep tickets held
  // and the swept stage's entries today before the sweep.
  std::vector<int> sweepSteps_;
  int sweepStep_ = 0;
  long long sweepTickets_ = 0;
  int sweepTimes_ = 0;
  bool claims_ = false;
  Round topUp_;
  Round questClaim_;
  Round slotShop_;
  // The presses made, by their keys, and what the account held before the
  // one under way.
  std::set<std::string> claimed_;
  std::string claimHeldBefore_;
  std::string claimWhat_;

  bool settings_ = false;
  Round settingsRound_;
  // The second pass through the settings screen is for the log-out.
  bool settingsLogout_ = false;
  // The diamonds held before the GM's and the video's grants, the video
  // count left before the watch, and the account that logged out.
  long long settingsGold_ = 0;
  std::string settingsAdsLeft_;
  std::string settingsAccount_;

  // The tutorial step last seen, and the taps it took.
  const TeachingStaticData* tutorialRow_ = nullptr;
  int tutorialTaps_ = 0;
  // A tutorial showed in the lobby; cleared once the player is home after it.
  bool tutorialInLobby_ = false;

  // The scenery as last seen, by instance id.
  std::set<std::uint64_t> fired_;
  std::map<std::uint64_t, bool> doorOpen_;
  std::set<std::uint64_t> transferOpen_;
  // Transfer points the party stepped into, until it arrives.
  std::map<std::uint64_t, engine::Ref<TransferPointControl>> moving_;
  std::set<std::uint64_t> broken_;
  std::set<std::uint64_t> used_;
  std::set<std::string> trapped_;
  bool arrowShown_ = false;
  std::uint64_t arrowTarget_ = 0;
  float heroHP_ = -1;
};
