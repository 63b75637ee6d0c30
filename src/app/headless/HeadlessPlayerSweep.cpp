/*
 * Plays one round through the lobby's real screens: buys sweep tickets in the shop, claims a
 * chapter's star step, then sweeps a stage of that chapter and returns home. Sweep is called with
 * the frame number, looks up the shown screens afresh, builds the whole step list and hands it to
 * Play with sweepRound_, which carries the progress between calls. A step waits for a screen, acts
 * on it by pressing its buttons, and answers whether to go on, stay or fail. Amounts read before a
 * press are kept in members, because the popup steps report them against the new ones in a later
 * call.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "battle/model/SceneClassStarData.h"
#include "battle/model/SceneData.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "items/model/ItemStaticData.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/stages/AdventureListObject.h"
#include "lobby/stages/AdventureListUIControl.h"
#include "lobby/stages/AdventureSubListObject.h"
#include "lobby/stages/AdventureSubListUIControl.h"
#include "lobby/stages/SceneClassStarRewardInfo.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"
#include "store/screens/ShopUIControl.h"
#include "store/screens/StoreUIControl.h"
#include "tables/catalogue/SceneClassStaticData.h"

#include <fmt/format.h>

#include <algorithm>

using headless_player::Fails;
using headless_player::FirstShown;
using headless_player::Held;
using headless_player::IsShown;
using headless_player::Join;
using headless_player::Went;

namespace {

// The longest wait, in frames, given to the steps here that set a bound; past it a step fails with
// its late message.
constexpr int kAnswerFrames = 600;
// The shop page's row of sweep tickets, bought with coins.
constexpr const char* kTicketRow = "Shop3_Sweep";
// The chapter whose star steps are claimed and the stage swept there: the
// first chapter's first stage, cleared with three stars on the way in.
constexpr const char* kChapter = "1";
// Compared with scene IDs as text in the row search, the selection check and the team panel check,
// so all three must keep using this one constant.
constexpr const char* kSweptStage = "101";

// The shown button under the screen wired to the handler with that whole
// number (a star step, a sweep's runs).
engine::Button* WiredWith(engine::Component* inScreen, std::string_view inMethod, int inArgument) {
  // A null screen gives null, so callers need only one check for both a missing screen and a
  // missing button.
  if (!inScreen) return nullptr;
  // Several buttons can share one handler and differ only by the number they pass, so the method
  // name alone is not enough: the buttons of star steps 1, 2 and 3 would all match
  // OnClickClassStar. Disabled and inactive buttons are skipped, which keeps the press to what a
  // player could touch.
  for (engine::Button* button : inScreen->gameObject()->GetComponentsInChildren<engine::Button>()) {
    if (!button->IsInteractable() || !button->gameObject()->activeInHierarchy()) continue;
    for (const auto& call : button->onClick.calls)
      if (call.method == inMethod && call.intArgument == inArgument) return button;
  }
  return nullptr;
}

// Null when there is no game or no account yet; callers then count 0 entries.
const SceneData* Record(std::string_view inStage) {
  const GameControl* game = GameControl::Existing();
  const AccountData* data = game ? game->AccountData() : nullptr;
  return data ? data->GetSceneData(inStage) : nullptr;
}

// Returns a copy, not a reference. The list taken before the claim must stay as it was while the
// account's record changes, or the before and after in the log would be the same.
std::vector<int> StepsTaken(std::string_view inChapter) {
  GameControl* game = GameControl::Existing();
  AccountData* data = game ? game->AccountData() : nullptr;
  const SceneClassStarData* record = data ? data->GetClassStarRecord(inChapter, 1) : nullptr;
  return record ? record->GetRewards : std::vector<int>{};
}

// Joins the numbers for the log: {1, 2} gives "1, 2" and an empty list gives "none".
std::string StepList(const std::vector<int>& inSteps) {
  std::string text;
  for (int step : inSteps) text += (text.empty() ? "" : ", ") + std::to_string(step);
  return text.empty() ? std::string("none") : text;
}

}  // namespace

// The lambdas below capture this call's locals by reference, so they are good only while this call
// runs. Anything a later frame needs has to go into a member.
void HeadlessPlayer::Sweep(int frame) {
  if (!sweep_ || sweepRound_.Over() || !LobbyStepsDone()) return;
  // The round also stands still in other scenes and until the game is set up, since the steps read
  // lobby screens and account data.
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  const LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  if (!lobby || !lobby->IsStartLobbyDone()) return;
  // A screen that is not shown comes back as null here, and the waits below turn that into waiting
  // on.
  StoreUIControl* hub = FirstShown<StoreUIControl>();
  ShopUIControl* page = hub ? hub->ShopPanel.get() : nullptr;
  AdventureListUIControl* chapters = FirstShown<AdventureListUIControl>();
  AdventureSubListUIControl* stages = FirstShown<AdventureSubListUIControl>();
  SceneClassStarRewardInfo* step = FirstShown<SceneClassStarRewardInfo>();
  EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
  // A team panel opened for another stage counts as none, so neither the end of the "swept row"
  // step nor the sweep itself can react to the wrong stage.
  if (team && team->EnterSceneID != kSweptStage) team = nullptr;
  // Only a shown row with its table data counts. The loop does not stop at a match, so with two
  // matching rows the last one would be used.
  AdventureListObject* chapterRow = nullptr;
  if (chapters)
    for (AdventureListObject* row : chapters->gameObject()->GetComponentsInChildren<AdventureListObject>())
      if (IsShown(row) && row->StaticData() && row->StaticData()->ClassID == kChapter) chapterRow = row;
  // The first step whose chest glows: reached and not taken.
  const std::vector<engine::GameObject*> glows =
      stages ? std::vector<engine::GameObject*>{stages->ClassStarStep1_CanOpen.get(), stages->ClassStarStep2_CanOpen.get(),
                                                stages->ClassStarStep3_CanOpen.get()}
             : std::vector<engine::GameObject*>{};
  // Glows stand in step order, and a missing or inactive one is passed over.
  const auto glowing = std::find_if(glows.begin(), glows.end(), [](engine::GameObject* glow) { return glow && glow->activeInHierarchy(); });
  // Turns the index into the step's number, with 0 for no glow. If only the second chest glows,
  // the index is 1 and claimable is 2, the number its button is wired with.
  const int claimable = glowing == glows.end() ? 0 : static_cast<int>(glowing - glows.begin()) + 1;
  Play(sweepRound_, Join({
      {OnToolBar("shop button", "OnShop", "presses the tool bar's shop button", "finds no shop button on the tool bar")},
      BuyShopRow("", [page]() -> engine::Component* { return page; }, std::string(ItemStaticData::MoneyItemID), "the shop page",
                 "the store hub did not open on its shop page", frame, kTicketRow),
      {ShopsHome("shop home", "", "the lobby's main screen did not come back after the shop", frame),
       OnLobby("start button", "OnStartButtonClick", "presses the start button", "finds no start button on the lobby"),
       {.name = "chapter",
        .wait = [&]() -> engine::Component* { return chapterRow; },
        .act =
            [&] {
              // Reading chapterRow here relies on the wait above having returned it in this same
              // call.
              engine::Log::Infof("[Game] chapter {} in the chapter list: '{}', its reminder {}", kChapter,
                                 headless_player::Text(chapterRow->StarText.get()),
                                 chapterRow->RemindObj && chapterRow->RemindObj->activeInHierarchy() ? "shown" : "hidden");
              return Tap(chapterRow, "OnClick", std::string("opens chapter ") + kChapter) ? Went::Next()
                                                                                          : Went::Fail("cannot open the chapter");
            },
        .bound = kAnswerFrames,
        .late = Fails(std::string("the chapter list shows no chapter ") + kChapter)},
       {.name = "star step",
        .wait = [&]() -> engine::Component* {
          // The list may still show another chapter, so its selected chapter is checked as well as
          // the star bar being visible.
          return stages && stages->SelectClassID == kChapter && stages->ClassStarObj &&
                         stages->ClassStarObj->activeInHierarchy()
                     ? stages
                     : nullptr;
        },
        .act =
            [&] {
              // Taken steps and the step number are stored before the press. After the claim the
              // glow may have moved, so claimable could no longer tell which step was paid.
              sweepSteps_ = StepsTaken(kChapter);
              sweepStep_ = claimable;
              const std::string stars = headless_player::Text(stages->ClassStarText.get());
              // Without a glowing chest the round fails at once instead of waiting out the bound,
              // and the message gives the stars and the steps already taken.
              if (sweepStep_ == 0)
                return Went::Fail(fmt::format("chapter {}'s stars {} reach no step to claim (taken: {})", kChapter,
                                              stars, StepList(sweepSteps_)));
              engine::Button* button = WiredWith(stages, "OnClickClassStar", sweepStep_);
              if (!button) return Went::Fail("cannot press the star step");
              engine::Log::Infof("[Player] opens chapter {}'s star step {} with stars {}", kChapter, sweepStep_, stars);
              Press(*button->gameObject());
              return Went::Next();
            },
        .bound = kAnswerFrames,
        .late = Fails("the stage list shows no star steps")},
       {.name = "claim step",
        .wait = [&]() -> engine::Component* { return step && step->GetButton && step->GetButton->activeInHierarchy() ? step : nullptr; },
        .act =
            [&] {
              return Tap(step, "OnClick", fmt::format("claims star step {} ({})", sweepStep_,
                                                      headless_player::Text(step->StarCountText.get())))
                         ? Went::Next()
                         : Went::Fail("cannot press the step's claim");
            },
        .bound = kAnswerFrames,
        .late = Fails("the star step's panel offers no claim")},
       ReadPopup("step paid",
                 [this](const std::string& inItems) {
                   // StepsTaken is read again here, after the payment, and set against the list
                   // stored by the "star step" step.
                   engine::Log::Infof("[Game] chapter {}'s star step {} paid: {}; steps taken {} -> {}", kChapter,
                                      sweepStep_, inItems, StepList(sweepSteps_), StepList(StepsTaken(kChapter)));
                 },
                 "closes the step's rewards")
           .Within(kAnswerFrames, Fails("the star step paid nothing")),
       {.name = "swept row",
        .done = [&] { return team != nullptr; },
        .wait = [&]() -> engine::Component* { return stages; },
        .act =
            [&] {
              // This step takes more than one pass. If stage 101 is not selected, its row is
              // chosen and the step stays; a later pass finds it selected and presses Battle. The
              // step ends only when the team panel for 101 is up.
              const SceneStaticData* selected = stages->SelectStaticData();
              if (selected && selected->ID == kSweptStage)
                return Tap(stages, "OnEnterScene", std::string("presses Battle on stage ") + kSweptStage) ? Went::Stay()
                                                                                                         : Went::Fail("cannot press Battle");
              // Reached only while another stage, or none, is selected. Only shown rows count, and
              // a list without the stage fails straight away.
              for (AdventureSubListObject* row : stages->gameObject()->GetComponentsInChildren<AdventureSubListObject>())
                if (IsShown(row) && row->SceneID() == kSweptStage)
                  return Tap(row, "OnClick", std::string("chooses the row of stage ") + kSweptStage) ? Went::Stay()
                                                                                                     : Went::Fail("cannot choose the row");
              return Went::Fail(std::string("the stage list shows no stage ") + kSweptStage);
            },
        .bound = kAnswerFrames,
        .late = Fails("the team panel did not open")},
       {.name = "sweep",
        .wait = [&]() -> engine::Component* { return team; },
        .act =
            [&] {
              // Tickets and today's entries are read before the press, as the report in the
              // "swept" step needs the amounts from before the sweep.
              const SceneData* record = Record(kSweptStage);
              sweepTickets_ = Held(ItemStaticData::MoppingUpItemID);
              sweepTimes_ = record ? record->ToDayTimes : 0;
              // The 1 picks the button for a single run; other buttons on the panel may share the
              // handler with another number.
              engine::Button* button = WiredWith(team, "OnMoppingUp", 1);
              if (!button) return Went::Fail("cannot press the team panel's sweep");
              engine::Log::Infof("[Player] sweeps stage {} once, holding {} sweep tickets", kSweptStage, sweepTickets_);
              Press(*button->gameObject());
              return Went::Next();
            }},
       ReadPopup("swept",
                 [this](const std::string& inItems) {
                   // The record is looked up anew rather than kept from the step before, so no
                   // pointer into account data is held across frames.
                   const SceneData* record = Record(kSweptStage);
                   engine::Log::Infof("[Game] stage {} swept: {}; sweep tickets {} -> {}, entries today {} -> {}",
                                      kSweptStage, inItems, sweepTickets_, Held(ItemStaticData::MoppingUpItemID),
                                      sweepTimes_, record ? record->ToDayTimes : 0);
                 },
                 "closes the sweep's rewards")
           .Within(kAnswerFrames, Fails("the sweep paid nothing")),
       ShopsHome("home", "[Game] back on the lobby's main screen after the sweep",
                 "the lobby's main screen did not come back after the sweep", frame)},
  }), frame);
}
