/*
 * Drives the login screen from its start to the first scene of play. Start picks one of two
 * coroutines by IsReEnter; both wait until GameControl reports GameReady and then start
 * CoEnterGame, which waits for the terms and chooses the scene. Update runs beside them and draws
 * the start-up's progress from the same application object. Scene changes and music go through
 * hooks in LoginServices, and the code here checks that a hook is set before it calls it.
 */
#include "startup/screens/LoginUIControl.h"

#include "app/GameControl.h"
#include "app/LoginServices.h"
#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "startup/AccountManager.h"
#include "startup/screens/ContractUIControl.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

LoginServices& Services() { return LoginServices::Current(); }

// Every scene change goes through the stage controller, which releases the
// old scene's resources and shows the loading screen.
void EnterLobby() {
  if (auto& back = Services().StageControl.BackLobbyScene) return back();
  engine::Log::Error("[LoginUIControl] to the lobby: no stage controller to change the scene");
}

void EnterFirstStage(const std::string& inStageID) {
  if (auto& load = Services().StageControl.LoadLevelAsync) return load(inStageID);
  engine::Log::Errorf("[LoginUIControl] first stage {}: no stage controller to change the scene", inStageID);
}

}  // namespace

// Starts one second in the past, so the first press is not held back by the cool-down.
LoginUIControl::LoginUIControl() : _ReloginCD(TimeHelper::NowTime() - std::chrono::seconds(1)) {}

// On a first entry Start calls this before the application object exists, and CoStart calls it
// again after the start-up, so a sound hook set in between still gets the music. With an empty BGM
// or no hook nothing happens.
void LoginUIControl::PlayBGM() const {
  if (BGM.empty()) return;
  if (auto& play = Services().SoundControl.PlayBGM) play(BGM);
}

void LoginUIControl::Start() {
  PlayBGM();
  EngineHelper::SetActivity(OPButton.get(), false);
  EngineHelper::SetActivity(StartButton.get(), false);
  StartCoroutine(IsReEnter ? CoReStart() : CoStart());
}

engine::Task LoginUIControl::CoStart() {
  EngineHelper::SetActivity(ReloginButton.get(), true);
  EngineHelper::SetActivity(LoadingObject.get(), true);
  // The first access: the application object is made here and starts its
  // start-up.
  GameControl* game = GameControl::Instance();
  game->SetCurrentGameState(GameControl::GameState::LoginState);
  game->IsEnterLobbyByLogin = true;
  while (!game->GameReady) co_yield engine::WaitForSeconds{kPollSeconds};

  PlayBGM();
  EngineHelper::SetActivity(ReloginButton.get(), false);
  EngineHelper::SetActivity(LoadingObject.get(), false);
  StartCoroutine(CoEnterGame());
}

engine::Task LoginUIControl::CoReStart() {
  engine::Log::Info("[LoginUIControl] back at the login: signing in again");
  NewLoadingPanel::Show(NewLoadingPanel::LoadingType::None, true, [] {});
  // Raised before Hide is called, so a callback that comes at once still ends the wait below.
  waitFlag_ = true;
  engine::Ref<LoginUIControl> self(this);
  // The callback may come after the login scene is gone; the Ref then tests false and the screen
  // is not touched.
  NewLoadingPanel::Hide([self] {
    if (self) self->waitFlag_ = false;
  });
  while (waitFlag_) co_yield engine::WaitForEndOfFrame{};

  EngineHelper::SetActivity(LoadingObject.get(), false);
  GameControl* game = GameControl::Instance();
  // Lowered before the login stage starts: left true from the earlier sign-in, it would meet its
  // half of the last wait below too soon.
  game->GameReady = false;
  // Every manager and cache of the old login goes with its root.
  game->AccountManager = std::make_unique<::AccountManager>();
  std::weak_ptr<engine::TaskState> login = game->StartCoroutine(game->CoInitLogin());
  // The weak pointer does not keep the task's state alive, so a state already released counts as
  // ended, just like one marked finished.
  engine::WaitUntil loginEnded{[login] {
    const std::shared_ptr<engine::TaskState> state = login.lock();
    return !state || state->finished;
  }};
  co_yield std::move(loginEnded);

  while (!game->AccountData() || !game->GameReady) co_yield engine::WaitForEndOfFrame{};
  StartCoroutine(CoEnterGame());
}

engine::Task LoginUIControl::CoEnterGame() {
  GameControl* game = GameControl::Instance();
  game->OnStartTime("LoginEnterGame");
  co_yield PrcoessNormalContractUI();

  const std::string& firstStage = MiscSetting::Instance().InitScene;
  // Stays null without an account or without an entry for firstStage, and both cases lead to the
  // first stage. It points into data->Scenes, so it has to be used before this coroutine yields
  // again.
  const SceneData* record = nullptr;
  if (const ::AccountData* data = game->AccountData()) {
    auto it = std::find_if(data->Scenes.begin(), data->Scenes.end(),
                           [&](const SceneData& scene) { return scene.SceneID == firstStage; });
    if (it != data->Scenes.end()) record = &*it;
  }
  if (record && record->Star() != 0)
    EnterLobby();
  else
    EnterFirstStage(firstStage);
  gameObject()->SetActive(false);
}

// Shows the panel once and then polls, and since CoEnterGame yields on this task it goes no
// further until the terms are accepted. With terms accepted earlier, neither the panel nor the
// wait happens.
engine::Task LoginUIControl::PrcoessNormalContractUI() {
  if (MiscSetting::Instance().GameArea == GameArea::Korea) co_return;
  if (!ContractUIControl::IsAccepted()) ContractUIControl::ShowPanel();
  while (!ContractUIControl::IsAccepted()) co_yield engine::WaitForSeconds{kPollSeconds};
}

void LoginUIControl::OnStartButtonClick() { StartCoroutine(CoEnterGame()); }

void LoginUIControl::OnExitButtonClick() { GameControl::Instance()->QuitGame(); }

void LoginUIControl::OnRelogin() {
  if (MiscSetting::Instance().GameArea != GameArea::Taskel) return;
  const DateTime now = TimeHelper::NowTime();
  // A press at 10.0 s moves the limit to 11.0 s: one at 10.5 s returns here, one at exactly 11.0 s
  // passes.
  if (now < _ReloginCD) return;
  _ReloginCD = now + std::chrono::seconds(1);
}

void LoginUIControl::Update() {
  // Never the first access: that is the start's.
  if (GameControl::IsNotInit_ForBot()) return;
  const GameControl* game = GameControl::Instance();
  EngineHelper::SetTextValue(VersionText.get(), game->Version);
  engine::GameObject* loading = LoadingObject.get();
  if (!ProgressBar || !loading || !loading->activeSelf()) return;
  // The step is a share of the remaining gap: at Speed 5 a frame of 0.02 s closes a tenth of it,
  // so the bar slows as it nears the target.
  LoadProgress = engine::Mathf::Lerp(LoadProgress, game->InitLoadProgress, engine::Time::deltaTime() * Speed);
  ProgressBar->fillAmount = LoadProgress;
  transform()->SetAsLastSibling();
  // Decided by the real progress and not by the smoothed LoadProgress, so the group can go while
  // the bar is still short of full. Once it is inactive, the check above ends later updates early.
  loading->SetActive(game->InitLoadProgress < 1);
}
