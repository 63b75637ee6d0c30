#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <cstdint>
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
class GuildPanel;
class HaldenContractPanel;
class HaldenLoginPanel;
class InputBox;
class LobbyMainUIControl;
struct SceneStaticData;
struct TeachingStaticData;
struct AccountData;
class TransferPointControl;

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
  bool TrainingDone() const { return !battled_ || training_ == Training::Done; }
  // The leader's weapon level-up after the training; true at once in a run
  // without one.
  bool EquipDone() const { return !battled_ || equip_ == EquipStep::Done; }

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
  static bool PageToChapter(AdventureSubListUIControl& list, const SceneStaticData& stage);

  // Asks for the rune round in the lobby once the rest of the road is done:
  // the hero hub on the leader, its rune tab, a bag rune from the grid put
  // into the leader's slot of its part, then that slot's rune taken off, the
  // best runes put on at once, the rune of slot 1 fed by the one-key choice
  // and its info closed, and the tool bar's Back to the lobby.
  void PlayRunes() { runes_ = true; }
  // The rune round went through (true at once when it was not asked for).
  bool RunesDone() const { return !runes_ || rune_ == RuneStep::Done; }
  // The rune round could not go on; the trace says why.
  bool RunesFailed() const { return rune_ == RuneStep::Failed; }
  // The lobby pet's head petted once after the weapon's level-up, before
  // the stage; true at once in a run without one.
  bool PetDone() const { return !battled_ || pet_ == PetStep::Done; }

  // Asks for the summon round in the lobby once the rest of the road is
  // done: the lobby's pet button opens the pet list, the player picks the
  // pet whose fragments are enough for its summon, summons it, waits for
  // the login the new pet brings and for the list to show the pet owned,
  // then feeds the first pet below its love-level cap one unit on the pet
  // hub and sends it on the first waiting dispatch quest, and takes the
  // tool bar's Back to the lobby.
  void PlayPets() { pets_ = true; }
  // The summon round went through (true at once when it was not asked for).
  bool PetsDone() const { return !pets_ || petList_ == PetListStep::Done; }
  // The summon round could not go on; the trace says why.
  bool PetsFailed() const { return petList_ == PetListStep::Failed; }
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
    return !battled_ || stage_.empty() || goal_ != StageGoal::Play || mail_ == MailStep::Done;
  }

  // The store visit after the player's own stage in a run whose tutorial
  // battle came first, once the rest of the lobby's road is done: the
  // lobby's store button, the free single summon in the summon window, the
  // reveal played out to its grid and its OK, the summon window again and
  // the tool bar's Back to the lobby. A purchase that fails ends the visit
  // too (the trace says why). True at once in any other run.
  bool StoreDone() const {
    return !battled_ || stage_.empty() || goal_ != StageGoal::Play || store_ == StoreStep::Done;
  }

  // The expedition round after the store visit in the same runs: the
  // lobby's solo activity button, the list's tiles traced, the expedition's
  // tile, its current level entered with the saved team, the battle fought
  // by the auto fight and the result window left for the lobby, and home to
  // the main screen. A step that cannot go on ends the round (the trace
  // says why). True at once in any other run.
  bool ExpeditionDone() const {
    const bool road = battled_ && !stage_.empty() && goal_ == StageGoal::Play;
    return (!road && !shops_) || expedition_ == ExpeditionStep::Done;
  }

  // Asks for the shops round in the lobby once the rest of the road is
  // done: the expedition round above and, back in the expedition window,
  // its shop button and the first row the badges its won levels paid pay
  // for bought; then the tool bar's shop button, the shop page's first
  // row the account's own diamonds or coins pay for bought, the hub's card
  // button, the free-choice card window's first choice exchanged for a
  // card, and home. A step that cannot be taken fails the round.
  void PlayShops() { shops_ = true; }
  bool ShopsDone() const { return !shops_ || shopStep_ == ShopStep::Done; }
  bool ShopsFailed() const { return shopStep_ == ShopStep::Failed; }

  // How the player expects to get into a co-op room by the room lobby's
  // quick match: as the one who opens an auto-match room (Create), or as one
  // matched into a room another player opened (Match).
  enum class RoomWay { Create, Match };
  // Asks for a co-op room of the stage once the rest of the road is done in
  // the lobby: the lobby's online entry opens the room lobby, the player
  // pages it to the stage and presses quick match; in the waiting box the
  // player presses Ready and, as the room's master, Start once another
  // player is listed and everyone is ready. A quick match that ends the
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
  bool RoomDone() const { return roomStage_.empty() || room_ == RoomStep::Done; }
  // The room could not be had or was lost; the trace says why.
  bool RoomFailed() const { return room_ == RoomStep::Failed; }

  // Asks for the AI battle round once the rest of the road is done in the
  // lobby: the lobby's online activity button, the duel's tile and the duel
  // window's AI battle button open the AI battle window; the first opponent
  // still offered is challenged with the stored order confirmed in the order
  // picker, the replay watched to its result window, and its exit leads
  // back to the lobby, where the player goes home to the main screen. The
  // first run's road plays the round too, after the lobby's buttons.
  void PlayAIBattle() { aiBattle_ = true; }
  // The AI battle round went through (true at once when it was neither
  // asked for nor on the road).
  bool AIBattleDone() const {
    const bool road = battled_ && !stage_.empty() && goal_ == StageGoal::Play;
    return (!aiBattle_ && !road) || aiBattleStep_ == AIBattleStep::Done;
  }
  // The AI battle round could not go on; the trace says why.
  bool AIBattleFailed() const { return aiBattleStep_ == AIBattleStep::Failed; }

  // Asks for the one-against-one round once the rest of the road is done in
  // the lobby: the duel window opened directly, Match pressed and the team
  // confirmed, the room server's AI filling the room, the fight played by
  // the auto fight to its result window, and its exit back to the lobby,
  // where the window opens again.
  void PlayDuel() { duel_ = true; }
  bool DuelDone() const { return !duel_ || duelStep_ == DuelStep::Done; }
  bool DuelFailed() const { return duelStep_ == DuelStep::Failed; }

  // The online modes a tile or a tab leads into.
  enum class OnlineMode { King, WorldBoss, Abyss, GuildBoss };
  // Asks for the mode's round once the rest of the road is done in the
  // lobby, each played as a player does to its result window and back:
  //   - the King battle: the online activity list's King tile, the King
  //     window's start once its ranking has answered, the team confirmed,
  //     the room matched (joined or made, AI players asked for by its master
  //     when too few come), the battle by the auto fight to the King result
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
  bool ModeDone() const { return !mode_ || modeStep_ == ModeStep::Done; }
  bool ModeFailed() const { return modeStep_ == ModeStep::Failed; }

  // Asks for the friends round in the lobby once the rest of the road is
  // done: the friends window opened from the lobby, its friend-code page
  // shown with the account's own code, and the window closed.
  void PlayFriends() { friends_ = true; }
  bool FriendsDone() const { return !friends_ || friendStep_ == FriendStep::Done; }
  bool FriendsFailed() const { return friendStep_ == FriendStep::Failed; }

  // The social rounds in the lobby, once the rest of the road is done; one
  // a run, each ending home on the lobby's main screen:
  // - FriendAsk: the friends window by the lobby's friend button, the find
  //   page with its recommendations, the other player's friend code (given)
  //   typed into the search, the card it finds asked, the answer's box
  //   answered, and the social invite tab when it is shown;
  // - FriendAnswer: the same window's request page, where the request of
  //   the player named (given) is accepted and every other refused, then
  //   the friend list with the day's gift sent to that new friend, the find
  //   page and the social invite tab;
  // - Chat: the chat by the lobby's chat button, its public lines read, a
  //   line of the player's own sent and seen back in the server's log;
  // - MailRead: the mail box by the tool bar's mail button, the first mail
  //   still to take opened by its row, read, and taken with its button.
  enum class SocialRound { None, FriendAsk, FriendAnswer, Chat, MailRead };
  void PlaySocial(SocialRound inRound, std::string inOther = {}) {
    social_ = inRound;
    socialOther_ = std::move(inOther);
  }
  bool SocialDone() const { return social_ == SocialRound::None || socialStep_ == SocialStep::Done; }
  bool SocialFailed() const { return socialStep_ == SocialStep::Failed; }
  // On the team panel of each stage played, a friend's hero in the slot
  // that lends one: the slot, the hero picker's friends' tab and the first
  // friend's hero it lists.
  void UseFriendHelper() { friendHelp_ = true; }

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
  bool ActivitiesDone() const {
    return !activities_ || (activityStep_ == ActivityStep::Done && trialStep_ == TrialStep::Done);
  }
  bool ActivitiesFailed() const { return activityStep_ == ActivityStep::Failed || trialStep_ == TrialStep::Failed; }

  // Asks for the event round in the lobby once the rounds of the road
  // before it are done: the event list opened from the lobby's event
  // button, the monthly sign-in shown first, today's day claimed, the next
  // day pressed again the same day, the online rewards' step claimed once
  // its count-down has run out, the lucky cat played once, and the list
  // closed; then the event windows in turn (seven-day sign-in, slot machine,
  // gift codes, the pet's energy gift, first top-up, and the two carnivals,
  // each with a finished quest taken and its final reward asked for).
  void PlayEvents() { events_ = true; }
  bool EventsDone() const { return !events_ || eventStep_ == EventStep::Done; }
  bool EventsFailed() const { return eventStep_ == EventStep::Failed; }

  // Asks for the guild round in the lobby: the guild panel opened with the
  // lobby's guild button, then either a guild founded under the account's
  // name, the other player's join request accepted and the day's check-in
  // made (found), or the finder's first guild asked to join and the
  // panel's member poll waited for until it switches to the member view.
  void PlayGuild(bool inFound) { guild_ = inFound ? GuildRole::Found : GuildRole::Join; }
  bool GuildDone() const { return guild_ == GuildRole::None || guildStep_ == GuildStep::Done; }
  bool GuildFailed() const { return guildStep_ == GuildStep::Failed; }
  // Asks for the guild tabs' round of a member in the lobby: the guild
  // panel by the lobby's button, a donation row the bag pays, an activity
  // quest picked and taken (or claimed when finished), an activity skill
  // raised and a guild shop row bought with the contribution the donation
  // paid, and home.
  void PlayGuildTabs() { guildTabs_ = true; }
  bool GuildTabsDone() const { return !guildTabs_ || guildTab_ == GuildTabStep::Done; }
  bool GuildTabsFailed() const { return guildTab_ == GuildTabStep::Failed; }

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
  bool SettingsDone() const { return !settings_ || settingsStep_ == SettingsStep::Done; }
  bool SettingsFailed() const { return settingsStep_ == SettingsStep::Failed; }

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
           (lobbyButton_ == LobbyButtonStep::Done && questGo_ == QuestGoStep::Done);
  }

 private:
  // The first active, interactable button under the screen wired to the
  // handler.
  static engine::Button* ButtonFor(engine::Component* screen, std::string_view method,
                                   std::optional<bool> argument = std::nullopt);
  static bool Tap(engine::Component* screen, std::string_view method, const std::string& what,
                  std::optional<bool> argument = std::nullopt);
  static void Press(engine::GameObject& target);
  // A tap on the backdrop button wired to the handler, away from what lies
  // over its middle.
  static bool TapBeside(engine::Component* screen, std::string_view method, const std::string& what);
  void Name(InputBox& box);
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
  static bool TapEmptyLeader(EnterSceneUIControl& team);
  // From the panels back to the lobby's main screen.
  void GoHome(LobbyMainUIControl& lobby, int frame);
  void AcceptTerms(HaldenContractPanel& terms);
  void ChooseLogin(HaldenLoginPanel& choice);
  void Battle(int frame);
  // The leader's level-up after the battle, one tap at a time.
  void Train(int frame);
  // The leader's weapon level-up on the equipment screen, one tap at a time.
  void Equip(int frame);
  // The rune round, one tap at a time.
  void Runes(int frame);
  // Holds the lobby pet's head on the pet corner until the petting's reply.
  void Pet(int frame);
  // The summon round on the pet list, one tap at a time.
  void PetList(int frame);
  // The co-op room round: in, ready, the start, the room's battle.
  void Room(int frame);
  // The AI battle round, one tap at a time.
  void AIBattle(int frame);
  enum class AIBattleStep { NotYet, List, Duel, Window, Order, Replay, Lobby, Done, Failed };
  // The one-against-one round, one tap at a time.
  void Duel(int frame);
  enum class DuelStep { NotYet, List, Window, Team, Matching, Fighting, Lobby, Done, Failed };
  bool duel_ = false;
  DuelStep duelStep_ = DuelStep::NotYet;
  // The online mode's round, one tap at a time.
  void Mode(int frame);
  enum class ModeStep { NotYet, List, Window, Team, Room, Loading, Fighting, Lobby, Shop, Done, Failed };
  std::optional<OnlineMode> mode_;
  ModeStep modeStep_ = ModeStep::NotYet;
  int modeSince_ = 0;
  // The stage of the mode's room.
  std::string modeStage_;
  int duelSince_ = 0;
  bool duelIntroSeen_ = false;
  // The last frame a lobby pop-up, and the account's level-up panel, was up.
  int lastPopUp_ = -1000;
  int lastLevelUp_ = -1000;
  // The activity round, one tap at a time.
  void Activities(int frame);
  enum class ActivityStep {
    NotYet, OnlineList, SoloButton, SoloList, Tile, Window, Team, Start, Battle, Shop, Home, Done, Failed
  };
  // The tower's floor played and a row of its shop bought with the tokens
  // the floor paid, one tap at a time.
  void TowerShop(int frame, ActivityStep inStep);
  // The activity round fails with the reason, or moves on to its next step.
  void FailActivities(const std::string& why);
  void StepActivities(ActivityStep inStep, int frame);
  // The tower tokens held before the floor and before the purchase, and the
  // row bought.
  long long towerTokens_ = 0;
  bool activities_ = false;
  ActivityStep activityStep_ = ActivityStep::NotYet;
  int activitiesSince_ = 0;
  // The activity rows whose tiles the round enters, in turn, and the one
  // under way.
  std::vector<std::string> activityEntries_ = {"901", "802"};
  std::size_t activityEntry_ = 0;
  std::string activityStage_;
  // The team panel's start pressed once a leader is in, for a stage of the
  // player's own choosing.
  enum class TeamStart { Waiting, Started, NoButton };
  TeamStart StartTeam(EnterSceneUIControl& team, int frame, const std::string& what);
  // The trial and holiday stages played from their windows, one tap at a
  // time.
  void Trials(int frame);
  enum class TrialStep {
    SoloButton, SoloList, Tile, Window, Team, Start, Battle, Home, HolidayButton, HolidayStore,
    HolidayBought, Done, Failed
  };
  // The trial round fails with the reason, or moves on to its next step.
  void FailTrials(const std::string& why);
  void StepTrials(TrialStep inStep, int frame);
  TrialStep trialStep_ = TrialStep::SoloButton;
  int trialsSince_ = 0;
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
  // The friends' hero picked into the team's friend slot, one tap at a time.
  void PickFriendHelper(engine::GameObject& inPicker, int frame);
  bool friendHelp_ = false;
  bool helperSlot_ = false;
  bool helperPicked_ = false;
  // The social rounds, one tap at a time.
  void Social(int frame);
  bool SocialReady() const;
  void FriendRequests(int frame);
  void ChatRound(int frame);
  void MailRead(int frame);
  enum class SocialStep {
    NotYet, Window, FindPage, Card, Asked, Requests, Friends, Gift, SocialTab, SocialPage, Sent, Detail, Taking,
    Closing, Done, Failed
  };
  void SocialFail(const std::string& inWhy);
  void SocialNext(SocialStep inStep, int frame);
  void SocialHome(int frame, bool inWindowGone);
  static bool PressTab(engine::Toggle* inTab, const std::string& inWhat);
  SocialRound social_ = SocialRound::None;
  SocialStep socialStep_ = SocialStep::NotYet;
  int socialSince_ = 0;
  // The other player as given (a friend code, or a name), the player the
  // round deals with (or the mail it opened), and the rows on the request
  // page when the last one was answered.
  std::string socialOther_;
  std::string socialFriend_;
  std::size_t socialPending_ = 0;
  void Friends(int frame);
  enum class FriendStep { NotYet, Window, CodePage, Closing, Done, Failed };
  FriendStep friendStep_ = FriendStep::NotYet;
  // The guild round, one tap at a time.
  void GuildRound(int frame);
  void GuildTabs(int frame);
  enum class GuildTabStep {
    NotYet, Panel, Donation, Donating, QuestTab, Quests, QuestDetail, QuestTaken, QuestClaim, SkillTab, Skills, Raised,
    StoreTab, Store, Leaving, Done, Failed
  };
  bool guildTabs_ = false;
  GuildTabStep guildTab_ = GuildTabStep::NotYet;
  int guildTabSince_ = 0;
  // What the step under way acts on, and the counts before it.
  std::string guildTabRow_;
  long long guildTabHeld_ = 0;
  int guildTabLevel_ = 0;
  bool SelectGuildTab(GuildPanel& inPanel, const char* inTab, const std::string& inWhat);
  enum class GuildRole { None, Found, Join };
  enum class GuildStep { NotYet, Panel, Founding, Requests, Accepted, CheckIn, Checking, Ask, Polled, Done, Failed };
  GuildRole guild_ = GuildRole::None;
  GuildStep guildStep_ = GuildStep::NotYet;
  int guildSince_ = 0;
  std::string guildName_;
  // A guild founded from the guild panel's finder, one tap at a time, for
  // the guild round and the lobby's guild button alike: the founding tab,
  // the account's name typed into the form and its found button, then the
  // member view of the new guild. Done once that view shows; Failed when a
  // step cannot be taken (the trace says why).
  enum class Progress { Waiting, Done, Failed };
  enum class FoundingStep { Tab, Form, Founding };
  Progress FoundGuild(GuildPanel& inPanel, int frame);
  FoundingStep founding_ = FoundingStep::Tab;
  int foundingSince_ = 0;
  // Empty when the account holds a guild's price; else why it cannot found
  // one. The diamonds are the account's own: the road earns them.
  static std::string FoundingPrice();
  void LobbyButtons(int frame);
  enum class LobbyButtonStep { NotYet, EventList, EventClosed, Guild, GuildPanel, GuildFounding, GuildBack, Done };
  LobbyButtonStep lobbyButton_ = LobbyButtonStep::NotYet;
  int lobbyButtonsSince_ = 0;
  // The quest round after the lobby buttons, one tap at a time.
  void QuestGo(int frame);
  enum class QuestGoStep { NotYet, Screen, Destination, Home, Done };
  QuestGoStep questGo_ = QuestGoStep::NotYet;
  int questGoSince_ = 0;
  int questGoID_ = 0;
  void Events(int frame);
  enum class EventStep { NotYet, List, Claim, Again, Tabs, Windows, Done, Failed };
  // In the event list after the monthly sign-in, the tabs whose windows
  // have a claim: each tab pressed, its window's claim pressed once the
  // account can make it, its rewards closed; then the list is closed.
  void EventTabs(int frame);
  enum class EventTabStep { Tab, Window, Answer };
  std::size_t eventTab_ = 0;
  EventTabStep eventTabStep_ = EventTabStep::Tab;
  int eventTabSince_ = 0;
  // What the window's claim is waiting for, as last traced.
  std::string eventTabWait_;
  // After the monthly sign-in, the event windows a player reaches from the
  // lobby, each opened by its button, its claim pressed where the account
  // can claim, and closed again.
  void EventWindows(int frame);
  enum class EventWindowStep { Open, Window, Answer, Close };
  // The window's claim pressed: what the player did, empty when the window
  // offers nothing today, none while the window needs another tap first.
  static std::optional<std::string> ClaimEventWindow(std::size_t inRow, engine::Component& ioWindow);
  std::size_t eventWindow_ = 0;
  EventWindowStep eventWindowStep_ = EventWindowStep::Open;
  int eventWindowSince_ = 0;
  std::string eventHeldBefore_;
  // The carnival's final reward was asked for in the window under way.
  bool eventFinalAsked_ = false;
  EventStep eventStep_ = EventStep::NotYet;
  bool events_ = false;
  int eventsSince_ = 0;
  // The day claimed, its item and the units held before the claim.
  int eventDay_ = 0;
  std::string eventItem_;
  long long eventHeld_ = 0;
  bool friends_ = false;
  int friendsSince_ = 0;
  bool aiBattle_ = false;
  AIBattleStep aiBattleStep_ = AIBattleStep::NotYet;
  // The frame the round's last step began at, the opponent challenged and
  // whether its stage has loaded.
  int aiBattleSince_ = 0;
  std::string aiBattleOpponent_;
  bool aiBattleLoaded_ = false;
  // The mail round, one tap at a time.
  void Mail(int frame);
  enum class MailStep { NotYet, Box, Taking, Leaving, Done };
  MailStep mail_ = MailStep::NotYet;
  int mailSince_ = 0;
  // The settings round, one tap at a time.
  void Settings(int frame);
  enum class SettingsStep {
    NotYet, Screen, GmConsole, GmPaying, GmClosing, MemberTab, Forum, ForumClosing, Leaving, AdButton, AdWindow,
    AdWatching, AdReward, AdClosing, LogoutPanel, SigningIn, Done, Failed
  };
  void SettingsFail(const std::string& inWhy);
  void SettingsNext(SettingsStep inStep, int frame);
  bool settings_ = false;
  SettingsStep settingsStep_ = SettingsStep::NotYet;
  int settingsSince_ = 0;
  // The second pass through the settings screen is for the log-out.
  bool settingsLogout_ = false;
  // The diamonds held before the GM's and the video's grants, the video
  // count left before the watch, and the account that logged out.
  long long settingsGold_ = 0;
  std::string settingsAdsLeft_;
  std::string settingsAccount_;
  // The other players' heroes in the room's battle: spawned, their skills
  // and the room's start status, each once.
  void TraceRoomBattle();
  // The store visit, one tap at a time.
  void Store(int frame);
  // The expedition round, one tap at a time.
  void Expedition(int frame);
  // The shops round after the expedition's shop, one tap at a time.
  void Shops(int frame);
  enum class ShopStep { NotYet, Page, Buying, Cards, Card, Exchanging, Home, Done, Failed };
  void FailShops(const std::string& inWhy);
  void StepShops(ShopStep inStep, int frame);
  // A row of the shown store page bought, one tap at a time: the first row
  // shown whose price (in the price item given, or any) the account holds,
  // its buy button (the price box is answered like every box), then the
  // reward popup read and closed. Failed when no row shown can be paid or
  // the purchase is not answered (the trace says why).
  Progress BuyShopRow(engine::Component& inPage, std::string_view inPriceItem, const std::string& inShop, int inSince,
                      int frame);
  // Units of the item the account holds, diamonds and coins included.
  static long long Holding(std::string_view inItemID);
  // Back in the King window after its battle: its shop button, a row
  // bought with the tickets held, and home.
  void KingShop(int frame);
  bool kingShopPressed_ = false;
  bool kingShopped_ = false;
  bool shops_ = false;
  ShopStep shopStep_ = ShopStep::NotYet;
  int shopSince_ = 0;
  // The row under way: picked, its buy pressed at the frame, and what of
  // its price item was held then.
  std::string buyRow_;
  std::string buyPriceItem_;
  long long buyHeld_ = 0;
  int buyAsked_ = -1;
  // The card held when the exchange was pressed, and the choice.
  long long cardsHeld_ = 0;
  std::string cardChoice_;
  // Closes the custom store's offer pop-ups and the day's announcement
  // the lobby opens.
  void CustomStoreOffers(int frame);
  // The tutorial's step on screen, one tap at a time; true while one is
  // shown, and the other steps wait.
  bool Tutorial(int frame);
  // Home to the lobby's main screen after a lobby tutorial; true until the
  // player is there.
  bool LeaveTutorial(int frame);
  // The battle's kills and its victory, once each.
  void TraceBattle();
  // What the level's scenery did since the last frame.
  void TraceScenery();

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
  std::map<std::uint64_t, int> seen_;
  std::map<std::uint64_t, int> shown_;
  bool asked_ = false;
  bool defeated_ = false;
  std::set<std::uint64_t> killed_;
  bool victory_ = false;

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

  enum class Training { NotYet, Listing, Opening, Feeding, Waiting, Closing, Done };
  // A battle the game led the player into by itself was played in this run.
  bool battled_ = false;
  Training training_ = Training::NotYet;
  // The frame of the hero button's press: a press a pop-up took instead
  // (one that came up just before it) is made again.
  int trainingPressed_ = 0;
  std::string trainee_;
  int levelBefore_ = 0;
  float fightValueBefore_ = 0;

  enum class EquipStep { NotYet, Hub, Slot, Enter, Feeding, Waiting, Closing, Done };
  EquipStep equip_ = EquipStep::NotYet;
  std::string pieceUID_;
  int pieceLevelBefore_ = 0;

  enum class RuneStep {
    NotYet, Hub, Grid, Insert, Inserting, Slot, Remove, Removing,
    AutoEquip, AutoEquipping, FeedSlot, FeedOpen, OneKey, FeedOK, Feeding, FeedInfo, LeaveFeeding,
    Closing, Done, Failed
  };
  bool runes_ = false;
  RuneStep rune_ = RuneStep::NotYet;
  std::string runeUID_;
  std::string runeHero_;
  int runePart_ = 0;
  // The frame a request of the round was sent at.
  int runeAsked_ = 0;
  // The rune fed, and its level before.
  std::string runeFedUID_;
  int runeFedLevel_ = 0;
  enum class PetStep { NotYet, Holding, Waiting, Done };
  PetStep pet_ = PetStep::NotYet;
  int petTriesBefore_ = 0;
  int petWaitFrames_ = 0;

  enum class PetListStep {
    NotYet, Opening, Picking, Summon, Summoning, PickFirst, Cultivate, OpenFeeding, PickFood, Feed, Feeding,
    OpenDispatch, PickQuest, ChoosePets, PickPet, Start, Dispatching, Closing, Done, Failed
  };
  bool pets_ = false;
  PetListStep petList_ = PetListStep::NotYet;
  // The pet summoned, and the frame its request went out at.
  std::string summonPetID_;
  int summonAsked_ = 0;
  // The pet fed and sent out after the summon (the first below its cap); its
  // affection before the feeding, the quest it goes on, and the frame the
  // round's last request went out at.
  std::string firstPetID_;
  float fedFeeling_ = 0;
  std::string questID_;
  int petAsked_ = 0;

  enum class StoreStep { NotYet, Window, Buying, Reveal, Again, Leaving, Done };
  StoreStep store_ = StoreStep::NotYet;
  enum class ExpeditionStep { NotYet, SoloList, Tile, Window, Team, Battle, Result, Lobby, Shop, Done };
  ExpeditionStep expedition_ = ExpeditionStep::NotYet;
  int expeditionSince_ = 0;
  std::string expeditionStage_;
  // The shops round bought its row in the expedition's shop.
  bool expeditionShopped_ = false;
  // The single summon bought, and the frame the visit's last wait began at.
  std::string storeRow_;
  int storeSince_ = 0;
  // What of the reveal was traced: its intro, its cards (and the last one
  // by instance id), the last picture, the grid.
  bool revealIntro_ = false;
  int revealCards_ = 0;
  std::uint64_t revealCard_ = 0;
  std::uint64_t revealPicture_ = 0;
  bool revealGrid_ = false;

  enum class RoomStep { NotYet, Opening, Entering, Gathering, Starting, Arriving, Fighting, Rewarded, Leaving, Done, Failed };
  RoomWay roomWay_ = RoomWay::Create;
  bool roomToResult_ = false;
  std::string roomStage_;
  RoomStep room_ = RoomStep::NotYet;
  // The frame the round's last step began at, and the box's rows as last
  // traced.
  int roomSince_ = 0;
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
