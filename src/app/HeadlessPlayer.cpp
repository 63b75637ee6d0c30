#include "app/HeadlessPlayer.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/AutoFightControl.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/hud/results/EndGameRewardUIControl.h"
#include "battle/hud/results/EndGameStarUIControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "hero/model/CharacterData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/InputBox.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/TextToggle.h"
#include "startup/AccountInfoListPanel.h"
#include "startup/AccountSelectPanel.h"
#include "startup/ContractUIControl.h"
#include "startup/LoginBulletinUIControl.h"
#include "startup/ServerSelectPanel.h"
#include "sdk/HaldenContractPanel.h"
#include "sdk/HaldenLoginPanel.h"
#include "sdk/VerrinLoginPanel.h"

namespace {

bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

}  // namespace

template <class Answer>
void HeadlessPlayer::Visit(const engine::Component* shown, int frame, Answer answer) {
  if (!Shown(shown)) return;
  const std::uint64_t id = shown->GetInstanceID();
  auto seen = seen_.find(id);
  int& since = shown_[id];
  since = seen == seen_.end() ? frame : seen->second;
  if (frame - since < kDelayFrames) return;
  since = frame;
  answer();
}

void HeadlessPlayer::Frame(int frame) {
  shown_.clear();
  for (auto* box : engine::GameObject::FindObjectsOfType<LoginBulletinUIControl>())
    Visit(box, frame, [&] { Tap(box, "OnClose", "closes the bulletin"); });
  for (auto* terms : engine::GameObject::FindObjectsOfType<ContractUIControl>())
    Visit(terms, frame, [&] { Tap(terms, "OnOK", "accepts the terms"); });
  for (auto* picker : engine::GameObject::FindObjectsOfType<ServerSelectPanel>())
    Visit(picker, frame, [&] { Tap(picker, "OnConfirm", "confirms the server"); });
  for (auto* choice : engine::GameObject::FindObjectsOfType<AccountSelectPanel>())
    Visit(choice, frame, [&] { Tap(choice, "OnNormal", "starts a new game"); });
  for (auto* list : engine::GameObject::FindObjectsOfType<AccountInfoListPanel>())
    Visit(list, frame, [&] { Tap(list, "OnConfirm", "confirms the account"); });
  for (auto* terms : engine::GameObject::FindObjectsOfType<HaldenContractPanel>())
    Visit(terms, frame, [&] { AcceptTerms(*terms); });
  for (auto* choice : engine::GameObject::FindObjectsOfType<HaldenLoginPanel>())
    Visit(choice, frame, [&] { ChooseLogin(*choice); });
  for (auto* confirm : engine::GameObject::FindObjectsOfType<VerrinLoginPanel>())
    Visit(confirm, frame, [&] { Tap(confirm, "OnOK", "signs in as the publisher's user"); });
  for (auto* box : engine::GameObject::FindObjectsOfType<InputBox>())
    Visit(box, frame, [&] { Name(*box); });
  const MessageBoxControl* quitQuestion =
      GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->QuitGameMsgBox.get();
  for (auto* box : engine::GameObject::FindObjectsOfType<MessageBoxControl>()) {
    if (box == quitQuestion || !box->IsOpen()) continue;
    Visit(box, frame, [&] {
      const std::string what = box->ContentText ? box->ContentText->text : std::string();
      if (!Tap(box, "OnOKButtonClick", "answers OK to '" + what + "'"))
        Tap(box, "OnReSetButtonClick", "answers the box '" + what + "'");
    });
  }
  Battle(frame);
  seen_ = std::move(shown_);
  shown_.clear();
}

void HeadlessPlayer::Battle(int frame) {
  TraceBattle();
  // The auto fight, with the toggle a player would press, once the HUD has
  // set it up; a player's stored choice may have it on already.
  const BattleStageControl* battle = BattleStageControl::Instance();
  const AutoFightControl* autoFight = battle ? battle->AutoFightControl.get() : nullptr;
  for (auto* hud : engine::GameObject::FindObjectsOfType<BattleHUDControl>()) {
    TextToggle* toggle = hud->AIButton.get();
    if (!Shown(hud) || !BattleStageControl::IsBattleGameing() || !autoFight || autoFight->enabled() || !toggle ||
        toggle->IsOn())
      continue;
    Visit(toggle, frame, [&] {
      engine::Log::Info("[Player] switches the auto fight on");
      Press(*toggle->gameObject());
    });
  }
  // The end screens wait for their buttons: the star screen shows its
  // continue button once the stars are counted, the reward screen its
  // button row once the report is answered.
  for (auto* stars : engine::GameObject::FindObjectsOfType<EndGameStarUIControl>())
    if (Shown(stars))
      if (engine::Button* button = ButtonFor(stars, "OnContinue"))
        Visit(button, frame, [&] { Tap(stars, "OnContinue", "passes the star screen"); });
  for (auto* reward : engine::GameObject::FindObjectsOfType<EndGameRewardUIControl>())
    if (Shown(reward))
      if (engine::Button* button = ButtonFor(reward, "OnClickLobby"))
        Visit(button, frame, [&] { Tap(reward, "OnClickLobby", "leaves the reward screen for the lobby"); });
  for (auto* fail : engine::GameObject::FindObjectsOfType<EndGameFailUIControl>()) {
    if (!Shown(fail)) continue;
    if (!defeated_) engine::Log::Error("[Player] the stage is lost");
    defeated_ = true;
    if (engine::Button* button = ButtonFor(fail, "OnClickLobby"))
      Visit(button, frame, [&] { Tap(fail, "OnClickLobby", "leaves the defeat for the lobby"); });
  }
}

void HeadlessPlayer::TraceBattle() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) {
    killed_.clear();
    victory_ = false;
    return;
  }
  for (const auto& [name, entry] : battle->CharacterMap) {
    const CharacterControl* character = entry.get();
    if (!character || character->Camp == CampEnum::PLAYER_CAMP || !character->IsDead()) continue;
    if (!killed_.insert(character->GetInstanceID()).second) continue;
    engine::Log::Infof("[Game] kill: {} ({}), {} so far", name,
                       character->CharacterData ? character->CharacterData->StaticID : std::string("?"),
                       killed_.size());
  }
  if (!victory_ && battle->IsEndGame && !battle->IsAllPlayerDead()) {
    victory_ = true;
    const StageControl* stage = StageControl::Current();
    const std::string id = stage && stage->CurrentLevelInfo ? stage->CurrentLevelInfo->SceneStaticID : std::string();
    engine::Log::Infof("[Game] victory: stage {}, {} kills, {:.1f} s after the start", id, killed_.size(),
                       engine::Time::time() - battle->GameStartTime);
  }
}

engine::Button* HeadlessPlayer::ButtonFor(engine::Component* screen, std::string_view method,
                                          std::optional<bool> argument) {
  for (engine::Button* button : screen->gameObject()->GetComponentsInChildren<engine::Button>()) {
    if (!button->IsInteractable() || !button->gameObject()->activeInHierarchy()) continue;
    for (const engine::PersistentCall& call : button->onClick.calls)
      if (call.method == method && (!argument || call.boolArgument == *argument)) return button;
  }
  return nullptr;
}

void HeadlessPlayer::Press(engine::GameObject& target) {
  if (engine::EventSystem* events = engine::EventSystem::current())
    events->Click(target);
  else if (auto* button = target.GetComponent<engine::Button>())
    button->Press();
}

bool HeadlessPlayer::Tap(engine::Component* screen, std::string_view method, const std::string& what,
                         std::optional<bool> argument) {
  engine::Button* button = ButtonFor(screen, method, argument);
  if (!button) return false;
  engine::Log::Info("[Player] " + what);
  Press(*button->gameObject());
  return true;
}

void HeadlessPlayer::Name(InputBox& box) {
  if (name_.empty()) {
    if (!asked_) engine::Log::Warning("[Player] the game asks for a name; run with --name NAME to type one");
    asked_ = true;
    return;
  }
  if (engine::InputField* field = box.Input.get()) field->SetText(name_);
  Tap(&box, "OnConfirm", "types the name '" + name_ + "'", true);
}

void HeadlessPlayer::AcceptTerms(HaldenContractPanel& terms) {
  int number = 0;
  for (engine::Toggle* toggle : {terms.Toggle1.get(), terms.Toggle2.get()}) {
    ++number;
    if (!toggle || toggle->isOn() || !toggle->IsInteractable()) continue;
    engine::Log::Infof("[Player] agrees to terms {}", number);
    Press(*toggle->gameObject());
  }
  Tap(&terms, "OnConfirm", "confirms the terms");
}

void HeadlessPlayer::ChooseLogin(HaldenLoginPanel& choice) {
  // A guest's question, or a failed sign-in's box, is answered first.
  if (MessageBoxControl::IsShow()) return;
  switch (choice_) {
    case LoginChoice::Google:
      Tap(&choice, "OnGoogleSignIn", "signs in with Google");
      break;
    case LoginChoice::Facebook:
      Tap(&choice, "OnFacebookLogin", "signs in with Facebook");
      break;
    case LoginChoice::Guest:
      Tap(&choice, "OnGuestLogin", "plays as a guest");
      break;
  }
}
