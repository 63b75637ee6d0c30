/*
 * Shows one pet in the lobby's 2D viewer and turns drags, holds and clicks on its touch areas into
 * reactions. A reaction goes through React, which stops the running coroutines and starts
 * PlayMotion: motion, face, effect, voice and bubble, then a wait, the idle motion and the hiding
 * of the bubble. IsDrag marks a touch in progress until EndTouch clears it, IsPlayMotion blocks
 * clicks during the first part of a reaction, and LastMotion and LastFaceMotion keep an unforced
 * motion from restarting. The model belongs to the lobby and is looked up for each use.
 */
#include "pets/screens/PetLive2DControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/MessageBoxControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyPetLive2DControl.h"
#include "pets/PetManager.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/viewer/RenderToTextureLive2dModel.h"
#include "quests/screens/TeachingUIPanel.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <boost/algorithm/string/trim.hpp>

#include <memory>

namespace {

using Type = PetBehaviorStaticData::EBehaviorType;

Game::LobbyPetLive2DControl* LobbyViewer() {
  Game::LobbyControl* root = Game::LobbyControl::Instance();
  return root ? root->LobbyPetLive2DControl.get() : nullptr;
}

std::string Trim(const std::string& inText) { return boost::algorithm::trim_copy(inText); }

}  // namespace

// On an inactive control the id is kept but no load starts. OnEnable does not start one either, so
// the caller has to ask again once the control is active.
void PetLive2DControl::LoadLive2D(const std::string& inPetTribeID) {
  PetTribeID = inPetTribeID;
  if (isActiveAndEnabled()) StartCoroutine(CoLoadLive2D());
}

// Waits in stages: for the lobby's viewer, for the game to be ready, for the viewer to hold this
// pet, and for its model to be initialised. Each loop looks the viewer up anew, because it may be
// gone or replaced after a frame has passed.
engine::Task PetLive2DControl::CoLoadLive2D() {
  SetBubbleShown(false);
  EngineHelper::SetActivity(Live2D.get(), false);
  while (!LobbyViewer()) co_yield engine::WaitForEndOfFrame{};
  LobbyViewer()->SetPetID(PetTribeID, Live2D.get());
  while (true) {
    const GameControl* game = GameControl::Existing();
    if (game && game->GameReady) break;
    co_yield engine::WaitForEndOfFrame{};
  }
  // While the viewer still holds another pet, that pet's model may already be initialised and
  // would pass the next check, so the id is compared first.
  while (true) {
    Game::LobbyPetLive2DControl* viewer = LobbyViewer();
    if (viewer && viewer->NowPetID() == PetTribeID) break;
    co_yield engine::WaitForEndOfFrame{};
  }
  while (true) {
    Game::LobbyPetLive2DControl* viewer = LobbyViewer();
    RenderToTextureLive2dModel* model = viewer ? viewer->Model() : nullptr;
    if (model && model->IsInit) break;
    co_yield engine::WaitForEndOfFrame{};
  }
  // Shown only now, so that neither the former pet nor an unfinished model is seen during the
  // load.
  EngineHelper::SetActivity(Live2D.get(), true);
  engine::Log::Infof("[PetLive2DControl] pet {} shown", PetTribeID);
  GameControl* game = GameControl::Existing();
  if (engine::SceneManager::GetActiveScene().name() == "login") {
    // The greeting goes through React, which stops this control's coroutines, the present one
    // included. It therefore has to stay the last step; a wait placed after it would not be
    // resumed.
    LoginHello();
  } else if (game && game->IsShowLoginHello) {
    // Cleared before the greeting, so it is given once and later loads go straight to the idle
    // motion.
    game->IsShowLoginHello = false;
    LoginHello();
  } else {
    // Forced, because LastMotion may still name the idle motion from the former model, and an
    // unforced call would then leave the new one without it.
    Idle(true);
  }
}

// An empty name keeps the motion set before, so body and face can be changed separately. Without
// PlayMotion the new names take effect the next time the pet goes idle.
void PetLive2DControl::SetIdleMotion(const std::string& inMotion, const std::string& inFaceMotion, bool PlayMotion) {
  if (!inMotion.empty()) IdleMotion = inMotion;
  if (!inFaceMotion.empty()) IdleFaceMotion = inFaceMotion;
  if (PlayMotion) Idle(true);
}

void PetLive2DControl::Idle(bool IsForce) { ShowLive2DMotion(IdleMotion, IdleFaceMotion, IsForce); }

void PetLive2DControl::Laugh() { ShowLive2DMotion("Laugh_Body.mtn", "Laugh.mtn", false); }

// Body and face are remembered separately, and an unforced call skips the part that is already the
// last one played. Dragging over the head calls Laugh for each drag event, yet the laugh starts
// once. With no model nothing is remembered, so the same motion can be asked for again later.
void PetLive2DControl::ShowLive2DMotion(const std::string& inMotion, const std::string& inFaceMotion, bool IsForce) {
  Game::LobbyPetLive2DControl* viewer = LobbyViewer();
  RenderToTextureLive2dModel* model = viewer ? viewer->Model() : nullptr;
  if (!model) return;
  if (IsForce || inMotion != LastMotion) {
    model->SetMotion("", inMotion, false);
    LastMotion = inMotion;
  }
  if (IsForce || inFaceMotion != LastFaceMotion) {
    model->SetMotion("", inFaceMotion, true);
    LastFaceMotion = inFaceMotion;
  }
}

// Stopping the coroutines first keeps two reactions from overlapping: the old one's waiting steps
// are dropped and the new one brings its own. An inactive control plays nothing but still ends the
// touch, or IsDrag would stay set.
void PetLive2DControl::React(const PetBehaviorStaticData* inBehaviorData, float inWaitTime, bool PlayVoice) {
  StopAllCoroutines();
  if (!isActiveAndEnabled()) {
    EndTouch();
    return;
  }
  StartCoroutine(PlayMotion(inBehaviorData, inWaitTime, PlayVoice));
}

void PetLive2DControl::LoginHello() {
  engine::Log::Infof("[PetLive2DControl] pet {} greets", PetTribeID);
  React(PetBehaviorStaticData::GetRandomStaticData(PetTribeID, static_cast<int32_t>(Type::Hello)), kReactionWait,
        true);
}

// Reached by holding, through TouchUpdate, and not by a click. The callback, the hidden prompt and
// the success effect follow even if the pet has no row for this touch.
void PetLive2DControl::OnTouchHead() {
  React(PetBehaviorStaticData::GetRandomStaticData(PetTribeID, static_cast<int32_t>(Type::TouchHead)), kReactionWait,
        true);
  if (OnTouchHeadSuccess) OnTouchHeadSuccess();
  EngineHelper::SetActivity(TouchHeadPromat.get(), false);
  OnUpdateFeelSuccess();
}

void PetLive2DControl::OnTouchChest() {
  React(PetBehaviorStaticData::GetRandomStaticData(PetTribeID, static_cast<int32_t>(Type::TouchChest)),
        kReactionWait, true);
}

void PetLive2DControl::OnTouchOther() {
  React(PetBehaviorStaticData::GetRandomStaticData(PetTribeID, static_cast<int32_t>(Type::TouchOther)),
        kReactionWait, true);
}

void PetLive2DControl::OnPlayPetChronopher(const PetBehaviorStaticData& inBehaviorData, float inWaitTime) {
  if (!gameObject()->activeInHierarchy()) return;
  // The lobby plays the row's voice itself.
  React(&inBehaviorData, inWaitTime, false);
}

engine::Task PetLive2DControl::PlayMotion(const PetBehaviorStaticData* inBehaviorData, float inWaitTime,
                                          bool PlayVoice) {
  // Ends the touch before the null check, so a pet without a matching row also leaves the drag.
  // Otherwise TouchUpdate would find the hold time passed on each frame and fire again.
  EndTouch();
  if (!inBehaviorData) co_return;
  // Rows live in the table, which stays loaded; the copy keeps the task safe
  // from a reload all the same.
  const PetBehaviorStaticData row = *inBehaviorData;
  IsPlayMotion = true;
  ShowLive2DMotion(Trim(row.BehaviorFile), Trim(row.FaceFile), true);
  ShowEffect(row.UIEffectFile);
  // Shared with the sound callback, which may run after this coroutine has been stopped and its
  // locals are gone. The wait becomes the longer of the two times: 2 s asked for and a voice of
  // 3.5 s give 3.5 s, and a dialog adds its 0.5 s before that.
  auto waitTime = std::make_shared<float>(inWaitTime);
  const std::string voice = Trim(row.VoiceFile);
  if (PlayVoice && !voice.empty()) {
    auto started = std::make_shared<bool>(false);
    SoundControl::Instance()->PlayDialogSound(voice, 0, [waitTime, started](float inLength, engine::AudioSource*) {
      if (inLength > *waitTime) *waitTime = inLength;
      *started = true;
    });
    while (!*started) co_yield engine::NextFrame{};
  }
  if (!Trim(row.Dialog).empty()) {
    ShowDialog(row.DialogText());
    co_yield engine::WaitForSeconds{0.5f};
  }
  // Cleared before the long wait, so a click during the rest of the voice is accepted and starts a
  // new reaction in place of this one.
  IsPlayMotion = false;
  co_yield engine::WaitForSeconds{*waitTime};
  Idle(false);
  StartCoroutine(CoHideDialog());
}

void PetLive2DControl::ShowEffect(const std::string& inEffectName) {
  // "Effect/" alone names no template: nothing to load.
  if (inEffectName.empty()) return;
  // The template may arrive after the control or its view is gone, so both are checked again in
  // the callback before the copy is attached.
  engine::Ref<PetLive2DControl> self = this;
  FileSystem::Instance().LoadGameObjectAsync("Effect/" + inEffectName, [self](engine::GameObject* inEffect) {
    if (!self || !inEffect || !self->Live2D) return;
    engine::GameObject* copy = FileSystem::InstantiateObject(inEffect);
    if (copy) copy->transform()->SetParent(self->Live2D->transform(), false);
  });
}

void PetLive2DControl::OnUpdateFeelSuccess() {
  if (!TouchHeadSuccessEffect) return;
  engine::GameObject* copy = FileSystem::InstantiateObject(TouchHeadSuccessEffect.get());
  if (copy) copy->transform()->SetParent(transform(), false);
}

// The text's parent is the bubble, so the frame is switched together with the text; a text without
// a parent is switched alone.
void PetLive2DControl::SetBubbleShown(bool inShown) {
  if (engine::Text* text = Dialog.get()) {
    engine::Transform* parent = text->transform()->parent();
    EngineHelper::SetActivity(parent ? parent->gameObject() : text->gameObject(), inShown);
  }
}

void PetLive2DControl::ShowDialog(const std::string& inDialog) {
  if (!Dialog || inDialog.empty()) return;
  // Hidden and shown again, so the bubble's entry animation restarts.
  SetBubbleShown(false);
  SetBubbleShown(true);
  // Set whole: a markup tag is never shown split.
  Dialog->text = inDialog;
}

// The text is taken by value because a coroutine keeps a reference parameter as a reference, which
// the caller's string might not outlive. After the wait the control may be destroyed or switched
// off, hence the check before it starts another coroutine.
engine::Task PetLive2DControl::ShowPetDialog(std::string inDialog, float inSec) {
  engine::Ref<PetLive2DControl> self = this;
  ShowDialog(inDialog);
  co_yield engine::WaitForSeconds{inSec};
  if (self && self->isActiveAndEnabled()) self->StartCoroutine(self->CoHideDialog());
}

void PetLive2DControl::HideDialog() {
  if (isActiveAndEnabled()) StartCoroutine(CoHideDialog());
}

// Plays the bubble's exit animation and switches the bubble off when the animator reaches its
// hidden state. The time limit does the same if that state is not reached, and a missing animator
// skips the animation, so the bubble does not stay on screen.
engine::Task PetLive2DControl::CoHideDialog() {
  if (!Dialog) co_return;
  _TimeOut = 0;
  if (!DialogAnimator) {
    SetBubbleShown(false);
    co_return;
  }
  DialogAnimator->SetTrigger("Out");
  while (true) {
    engine::Animator* animator = DialogAnimator.get();
    if (!animator || animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Hide") ||
        _TimeOut >= kDialogHideTimeOut) {
      SetBubbleShown(false);
      co_return;
    }
    co_yield engine::WaitForEndOfFrame{};
    _TimeOut += engine::Time::deltaTime();
  }
}

void PetLive2DControl::OnResetPetTouchHead() {
  if (PetManager::ResetCount >= PublicVariableStaticData::PetResetTimes()) return;
  GameControl* game = GameControl::Existing();
  ::AccountData* account = game ? game->AccountData() : nullptr;
  // A missing account counts as zero gold, so any positive price ends in the message about too
  // little gold. Gold equal to the price is enough.
  const double gold = account && account->Info ? static_cast<double>(account->Info->Gold()) : 0.0;
  const double price = static_cast<double>(PublicVariableStaticData::PetResetPrice());
  if (gold < price) {
    MessageBoxControl::CheckMessage(LocalizationText::Get("UI_MsgBox_Confirm"),
                                    LocalizationText::Get("UI_MsgBox_GoldNotEnoughConfirmBuy"), {}, false);
    return;
  }
  MessageBoxControl::CheckMessage(
      LocalizationText::Get("UI_MsgBox_Confirm"),
      LocalizationText::GetFormat("UI_Pet_ResetTouchHead_Check", PublicVariableStaticData::PetResetPrice()),
      [](MessageBoxResult inResult) {
        if (inResult != MessageBoxResult::Yes) return;
        // The answer comes later, so the manager is looked up again here and nothing of this
        // control is captured; the box may outlast it.
        GameControl* now = GameControl::Existing();
        ::AccountManager* root = now ? now->AccountManager.get() : nullptr;
        if (!root || !root->PetManager) return;
        root->PetManager->ResetTouchHead([](bool inSuccess) {
          MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"),
                                         LocalizationText::Get(inSuccess ? "UI_Pet_ResetTouchHead_Success"
                                                                         : "UI_Pet_ResetTouchHead_Fail"));
        });
      },
      true);
}

bool PetLive2DControl::CheckIsDrag(const engine::GameObject* go) const {
  if (!IsCanTouch || !go) return false;
  return go == TouchHead.get() || go == TouchChest.get() || go == TouchOther.get();
}

// The start time set here is what TouchUpdate measures the hold from. The progress bar is switched
// through the fill's parent, and only if ShowTouchProgressBar asks for it.
void PetLive2DControl::BeginTouch() {
  IsDrag = true;
  EngineHelper::SetActivity(HandRectTrans.get(), true);
  if (engine::Image* fill = TouchProgressBar.get()) {
    engine::Transform* bar = fill->transform()->parent();
    EngineHelper::SetActivity(bar ? bar->gameObject() : fill->gameObject(), ShowTouchProgressBar);
  }
  BeginDragTime = engine::Time::time();
}

// May be called with no touch in progress, as OnEnable and PlayMotion do. The idle call is
// unforced, so repeating it does not restart a pet that is already idle.
void PetLive2DControl::EndTouch() {
  IsDrag = false;
  EngineHelper::SetActivity(HandRectTrans.get(), false);
  if (engine::Image* fill = TouchProgressBar.get()) {
    engine::Transform* bar = fill->transform()->parent();
    EngineHelper::SetActivity(bar ? bar->gameObject() : fill->gameObject(), false);
  }
  Idle(false);
}

// Runs each frame during a touch. Dragging onto the chest or the other area starts a reaction that
// clears IsDrag, so the count ends there; over the head it goes on to the head reaction. With a
// hold time of 2 s, the bar stands at 0.5 / 2 = 0.25 after half a second, and a hold time of zero
// shows it full instead of dividing.
void PetLive2DControl::TouchUpdate() {
  if (!IsDrag) return;
  const float now = engine::Time::time();
  if (now > BeginDragTime + TouchHeadTime) {
    OnTouchHead();
    return;
  }
  if (engine::Image* fill = TouchProgressBar.get())
    fill->fillAmount = TouchHeadTime > 0 ? (now - BeginDragTime) / TouchHeadTime : 1.0f;
}

void PetLive2DControl::Update() { TouchUpdate(); }

void PetLive2DControl::OnBeginDrag(engine::PointerEventData& eventData) {
  if (CheckIsDrag(eventData.pointerCurrentRaycast.get())) BeginTouch();
}

// Drag events can still come after a reaction has ended the touch; the IsDrag check drops them, so
// one drag over the chest does not start its reaction again and again. Leaving everything under
// the pointer ends the touch.
void PetLive2DControl::OnDrag(engine::PointerEventData& eventData) {
  if (!IsDrag) return;
  engine::GameObject* over = eventData.pointerCurrentRaycast.get();
  if (!over) {
    EndTouch();
    return;
  }
  if (engine::RectTransform* hand = HandRectTrans.get()) {
    engine::Vector3 world;
    if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*hand, eventData.position, world))
      hand->transform()->SetPosition(world);
  }
  if (over == TouchHead.get()) {
    Laugh();
  } else if (over == TouchChest.get()) {
    OnTouchChest();
  } else if (over == TouchOther.get()) {
    OnTouchOther();
  }
}

// Letting go after a reaction has begun must not end the touch a second time, since the idle call
// in EndTouch would cut off the reaction's motion.
void PetLive2DControl::OnEndDrag(engine::PointerEventData&) {
  if (IsDrag) EndTouch();
}

// Moving from one object onto another also counts as an exit, so the touch ends only when nothing
// is left under the pointer.
void PetLive2DControl::OnPointerExit(engine::PointerEventData& eventData) {
  if (IsDrag && !eventData.pointerCurrentRaycast) EndTouch();
}

// The head has no reaction to a click, as it needs the hold. The teaching bubble is closed before
// the areas are compared, so a click on another object closes it too.
void PetLive2DControl::OnPointerClick(engine::PointerEventData& eventData) {
  if (IsPlayMotion) return;
  engine::GameObject* over = eventData.pointerCurrentRaycast.get();
  if (!over) return;
  if (TeachingUIPanel* teaching = TeachingUIPanel::Instance();
      teaching && teaching->PetDilaog && teaching->PetDilaog->activeSelf())
    EngineHelper::SetActivity(teaching->PetDilaog.get(), false);
  if (over == TouchChest.get()) {
    OnTouchChest();
  } else if (over == TouchOther.get()) {
    OnTouchOther();
  }
}

void PetLive2DControl::OnEnable() {
  // OnDisable may have stopped PlayMotion before it cleared this flag; left set, it would make
  // OnPointerClick ignore the clicks that follow.
  IsPlayMotion = false;
  EndTouch();
  SetBubbleShown(false);
}

void PetLive2DControl::OnDisable() {
  EndTouch();
  StopAllCoroutines();
  // Hidden at once, because the coroutine that would play the exit animation has just been
  // stopped.
  SetBubbleShown(false);
}

void PetLive2DControl::OnDestroy() { OnTouchHeadSuccess = nullptr; }
